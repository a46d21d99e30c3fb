#include "log/ui/sightingsmenu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "core/ui/helpcontexts.h"
#include "core/ui/windows.h"
#include "log/ui/logcommands.h"
#include "log/ui/logsession.h"
#include "log/ui/sightingswindow.h"

namespace featherly {

void connectSightingsLog(LogSession& session) {
    Windows& w = windows();
    LogSession* log = &session;
    w.logSighting = [log] {
        logSightingOfDisplayed(*log, windows().frame    ? static_cast<QWidget*>(windows().frame)
                                     : windows().search ? windows().search->widget()
                                                        : nullptr);
    };
    w.isLogged = [log](SpeciesId species) { return log->isLogged(species.dataRecord()); };
    w.anyLogged = [log] { return log->anyLogged(); };
    // Once for each session, however often the hooks are filled.
    if (!session.property("marksConnected").toBool()) {
        session.setProperty("marksConnected", true);
        QObject::connect(&session, &LogSession::changed, &session, [] {
            if (windows().search) windows().search->refreshLoggedMarks();
        });
    }
}

QMenu* addSightingsMenu(QMainWindow* frame, LogSession& session) {
    connectSightingsLog(session);
    LogSession* log = &session;
    QMenu* menu = frame->menuBar()->addMenu(QStringLiteral("Sighti&ngs"));
    menu->setObjectName(QStringLiteral("mnuSightings"));
    menu->setProperty("helpContext", help::Log);
    auto add = [&](const char* name, const QString& caption, auto handler) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        QObject::connect(action, &QAction::triggered, frame, handler);
        return action;
    };
    add("miLogSighting", QStringLiteral("&Log sighting\u2026"), [] {
        if (windows().logSighting) windows().logSighting();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    add("miLogChecklist", QStringLiteral("Log a &checklist\u2026"),
        [frame, log] { logChecklist(*log, frame); });
    add("miSightingsWindow", QStringLiteral("&Sightings window"),
        [log] { SightingsWindow::showWindow(*log); });
    menu->addSeparator();
    add("miImportEbird", QStringLiteral("&Import eBird CSV\u2026"), [frame, log] {
        importEbird(*log, frame);
    })->setProperty("helpContext", help::Ebird);
    add("miExportEbird", QStringLiteral("&Export eBird CSV\u2026"), [frame, log] {
        exportEbird(*log, frame);
    })->setProperty("helpContext", help::Ebird);
    return menu;
}

}  // namespace featherly
