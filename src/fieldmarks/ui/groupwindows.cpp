#include "fieldmarks/ui/groupwindows.h"

#include <QPointer>
#include <map>

#include "core/ui/windows.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/ui/listgroupwindow.h"
#include "fieldmarks/ui/otherbirdwindow.h"
#include "fieldmarks/ui/owlwindow.h"
#include "fieldmarks/ui/shorebirdwindow.h"
#include "fieldmarks/ui/songbirdwindow.h"

namespace featherly {

namespace {

// The open window of each search type. A window leaves the table as soon as it unloads, even
// though Qt deletes it a moment later.
std::map<int, QPointer<FieldMarkWindow>>& openWindows() {
    static std::map<int, QPointer<FieldMarkWindow>> table;
    return table;
}

FieldMarkWindow* openWindow(int t) {
    auto& table = openWindows();
    const auto it = table.find(t);
    if (it == table.end()) return nullptr;
    FieldMarkWindow* w = it->second.data();
    if (!w || w->isUnloaded()) {
        table.erase(it);
        return nullptr;
    }
    return w;
}

void unloadGroupWindow(int t) {
    if (FieldMarkWindow* w = openWindow(t)) w->unload();
}

void showGroupWindow(int t) {
    const GroupInfo* group = groupBySearchType(t);
    if (!group) return;
    // Opening always starts afresh: an open window of the same group goes first.
    unloadGroupWindow(t);
    FieldMarkWindow* w = createGroupWindow(*group);
    openWindows()[t] = w;
    QObject::connect(w, &FieldMarkWindow::unloaded, [w](int type) {
        auto& table = openWindows();
        const auto it = table.find(type);
        if (it != table.end() && it->second == w) table.erase(it);
    });
    QWidget* outer = showChildWindow(w);
    w->Form_Load();
    // Beside the results it searches for, not over them.
    if (!w->isUnloaded()) placeInFrame(outer);
    if (!w->isUnloaded()) w->bringToFront();
}

void activateGroupWindow(int t) {
    if (FieldMarkWindow* w = openWindow(t))
        w->bringToFront();
    else
        showGroupWindow(t);
}

}  // namespace

FieldMarkWindow* createGroupWindow(const GroupInfo& group) {
    switch (group.searchType) {
        case searchtype::Songbird:
            return new SongbirdWindow(group);
        case searchtype::Shorebird:
            return new ShorebirdWindow(group);
        case searchtype::Other:
            return new OtherBirdWindow(group);
        case searchtype::Owl:
            return new OwlWindow(group);
        default:
            return new ListGroupWindow(group);
    }
}

void installGroupWindows() {
    Windows& w = windows();
    w.showGroupWindow = showGroupWindow;
    w.unloadGroupWindow = unloadGroupWindow;
    w.activateGroupWindow = activateGroupWindow;
    w.groupWindow = [](int t) -> QWidget* { return openWindow(t); };
}

}  // namespace featherly
