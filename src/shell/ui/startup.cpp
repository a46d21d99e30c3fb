#include "shell/ui/startup.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstdlib>
#include <cstring>

#include "core/ui/twips.h"
#include "core/ui/windows.h"
#include "map/ui/mapview.h"
#include "search/ui/livecounts.h"
#include "search/ui/searchwindow.h"
#include "shell/ui/helpviewer.h"
#include "shell/ui/mainwindow.h"

namespace featherly {

void openWorkWindows(MainWindow& frame) {
    WindowContext& context = frame.context();
    frame.groupWindows().setLiveCounter(countLive);
    qApp->installEventFilter(new HelpKeyFilter(context, &frame));

    auto* search = new SearchWindow(context);
    context.search = search;
    auto* map = new MapView(context, search);
    search->setSideView(map);
    QWidget* shown = showChildWindow(context, search);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(shown)) {
        // The work window stays for the whole run: a sizable border, but no control menu and
        // no minimise, maximise or close button.
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    centreWindow(shown, 8750, 6255, 350);
    search->Form_Load();
    search->activate();
}

bool visitEveryWindowWanted() {
    const char* wanted = std::getenv("FEATHERLY_STARTUP_REPORT");
    return wanted && std::strcmp(wanted, "every-window") == 0;
}

void visitEveryWindow(WindowContext& context) {
    GroupWindows& groups = context.groupWindows();
    for (int type = 2; type <= 14; ++type) {
        groups.showGroupWindow(type);
        if (QWidget* window = groups.groupWindow(type)) window->repaint();
        QApplication::processEvents();
        groups.unloadGroupWindow(type);
        // A closed window is deleted once its close returns to the event loop, as between a
        // user's clicks; this visit runs inside one event, where that moment never comes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A species on display: its pictures, texts and range map.
    context.search->displaySpecies(SpeciesId(1));
    context.search->widget()->repaint();
    QApplication::processEvents();
}

}  // namespace featherly
