/*
 * Builds the Sightings menu and lets the search window reach the log through LogSightings. Menu
 * commands and the search window's own requests end in the same log commands, working on one
 * shared LogSession. When that session reports a change, LogSightings has the search window redraw
 * its marks.
 */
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

LogSightings::LogSightings(WindowContext& context, LogSession& session)
    : context_(context), session_(session) {
    // The search window is looked up when the signal arrives, since there may be none at that
    // moment.
    QObject::connect(&session, &LogSession::changed, this, [this] {
        if (context_.search) context_.search->refreshLoggedMarks();
    });
}

void LogSightings::logSighting() {
    // The dialog's parent is the frame if there is one, else the search window, else none.
    logSightingOfDisplayed(context_, session_,
                           context_.frame    ? static_cast<QWidget*>(context_.frame)
                           : context_.search ? context_.search->widget()
                                             : nullptr);
}

bool LogSightings::isLogged(SpeciesId species) { return session_.isLogged(species.dataRecord()); }

bool LogSightings::anyLogged() { return session_.anyLogged(); }

// The handlers run long after this function returns, so they capture copies of the pointers. With
// the frame as receiver, the connections end when it is destroyed.
QMenu* addSightingsMenu(QMainWindow* frame, WindowContext& context, LogSession& session) {
    LogSession* log = &session;
    WindowContext* windows = &context;
    QMenu* menu = frame->menuBar()->addMenu(QStringLiteral("Sighti&ngs"));
    menu->setObjectName(QStringLiteral("mnuSightings"));
    menu->setProperty("helpContext", help::Log);
    auto add = [&](const char* name, const QString& caption, auto handler) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        QObject::connect(action, &QAction::triggered, frame, handler);
        return action;
    };
    add("miLogSighting", QStringLiteral("&Log sighting\u2026"), [windows] {
        windows->sightings().logSighting();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    add("miLogChecklist", QStringLiteral("Log a &checklist\u2026"),
        [frame, log] { logChecklist(*log, frame); });
    add("miSightingsWindow", QStringLiteral("&Sightings window"),
        [windows, log] { SightingsWindow::showWindow(*windows, *log); });
    menu->addSeparator();
    // Import and export set a help context of their own, in place of the menu's general one.
    add("miImportEbird", QStringLiteral("&Import eBird CSV\u2026"), [frame, log] {
        importEbird(*log, frame);
    })->setProperty("helpContext", help::Ebird);
    add("miExportEbird", QStringLiteral("&Export eBird CSV\u2026"), [frame, log] {
        exportEbird(*log, frame);
    })->setProperty("helpContext", help::Ebird);
    return menu;
}

}  // namespace featherly
