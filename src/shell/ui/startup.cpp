#include "shell/ui/startup.h"

#include <QAction>
#include <QMdiArea>

#include "core/ui/windows.h"
#include "regions/ui/regioncommands.h"
#include "search/ui/searchwindow.h"
#include "shell/ui/mainwindow.h"

namespace featherly {

void openWorkWindows(MainWindow& frame) {
    Windows& w = windows();
    w.frame = &frame;
    w.mdi = frame.mdiArea();
    QAction* showAll = frame.showAllAction();
    w.enableShowAll = [showAll] { showAll->setEnabled(true); };
    w.showOptions = [&frame] { showOptionsDialog(&frame); };

    auto* search = new SearchWindow;
    w.search = search;
    search->Form_Load();
    showChildWindow(search);
}

}  // namespace featherly
