#include "log/ui/sightingsmenu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "core/ui/windows.h"
#include "log/ui/logcommands.h"
#include "log/ui/logsession.h"
#include "log/ui/sightingswindow.h"

namespace featherly {

void connectSightingsLog() {
    Windows& w = windows();
    w.logSighting = [] {
        logSightingOfDisplayed(windows().frame    ? static_cast<QWidget*>(windows().frame)
                               : windows().search ? windows().search->widget()
                                                  : nullptr);
    };
    w.isLogged = [](SpeciesId species) {
        return LogSession::instance().isLogged(species.dataRecord());
    };
    w.anyLogged = [] { return LogSession::instance().anyLogged(); };
    static bool connected = false;
    if (!connected) {
        connected = true;
        QObject::connect(&LogSession::instance(), &LogSession::changed, [] {
            if (windows().search) windows().search->refreshLoggedMarks();
        });
    }
}

QMenu* addSightingsMenu(QMainWindow* frame) {
    connectSightingsLog();
    QMenu* menu = frame->menuBar()->addMenu(QStringLiteral("&Sightings"));
    menu->setObjectName(QStringLiteral("mnuSightings"));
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
        [frame] { logChecklist(frame); });
    add("miSightingsWindow", QStringLiteral("&Sightings window"),
        [] { SightingsWindow::showWindow(); });
    menu->addSeparator();
    add("miImportEbird", QStringLiteral("&Import eBird CSV\u2026"),
        [frame] { importEbird(frame); });
    add("miExportEbird", QStringLiteral("&Export eBird CSV\u2026"),
        [frame] { exportEbird(frame); });
    return menu;
}

}  // namespace featherly
