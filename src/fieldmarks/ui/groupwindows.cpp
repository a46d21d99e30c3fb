/*
 * Keeps at most one live field-mark window per search type in a map. Showing a type unloads its
 * old window, then creates, registers, shows and loads a new one. Each window's unloaded signal
 * takes its entry out again, and lookups drop entries whose window has gone.
 */
#include "fieldmarks/ui/groupwindows.h"

#include <utility>

#include "fieldmarks/groups.h"
#include "fieldmarks/ui/listgroupwindow.h"
#include "fieldmarks/ui/otherbirdwindow.h"
#include "fieldmarks/ui/owlwindow.h"
#include "fieldmarks/ui/shorebirdwindow.h"
#include "fieldmarks/ui/songbirdwindow.h"

namespace featherly {

GroupWindowTable::GroupWindowTable(WindowContext& context) : context_(context) {}

GroupWindowTable::~GroupWindowTable() {
    // The windows use the context this table was given; none outlives it. A window deleted
    // unloads as it does when the frame goes.
    const auto open = std::exchange(open_, {});
    // The loop walks a local copy because deleting a window can emit unloaded, whose handler
    // searches open_; with open_ already empty, it finds nothing to erase.
    for (const auto& [type, window] : open)
        if (window) deleteChildWindow(window);
}

FieldMarkWindow* GroupWindowTable::openWindow(int t) const {
    const auto it = open_.find(t);
    if (it == open_.end()) return nullptr;
    FieldMarkWindow* w = it->second.data();
    // The QPointer turns null once the window is deleted, but an unloaded window may still await
    // deletion, so both are checked.
    if (!w || w->isUnloaded()) {
        open_.erase(it);
        return nullptr;
    }
    return w;
}

QWidget* GroupWindowTable::groupWindow(int t) const { return openWindow(t); }

void GroupWindowTable::unloadGroupWindow(int t) {
    if (FieldMarkWindow* w = openWindow(t)) w->unload();
}

void GroupWindowTable::showGroupWindow(int t) {
    const GroupInfo* group = groupBySearchType(t);
    if (!group) return;
    // Opening always starts afresh: an open window of the same group goes first.
    unloadGroupWindow(t);
    FieldMarkWindow* w = createGroupWindow(context_, *group);
    w->setLiveCounter(liveCounter_);
    open_[t] = w;
    // The pointer comparison keeps a late signal from an old window from removing a newer one
    // registered under the same type.
    QObject::connect(w, &FieldMarkWindow::unloaded, w, [this, w](int type) {
        const auto it = open_.find(type);
        if (it != open_.end() && it->second == w) open_.erase(it);
    });
    QWidget* outer = showChildWindow(context_, w);
    w->Form_Load();
    // Beside the results it searches for, not over them.
    if (!w->isUnloaded()) placeInFrame(context_, outer);
    if (!w->isUnloaded()) w->bringToFront();
}

// An open window is raised with its choices intact; going through showGroupWindow would replace it
// and reset the criteria.
void GroupWindowTable::activateGroupWindow(int t) {
    if (FieldMarkWindow* w = openWindow(t))
        w->bringToFront();
    else
        showGroupWindow(t);
}

FieldMarkWindow* createGroupWindow(WindowContext& context, const GroupInfo& group) {
    switch (group.searchType) {
        case searchtype::Songbird:
            return new SongbirdWindow(context, group);
        case searchtype::Shorebird:
            return new ShorebirdWindow(context, group);
        case searchtype::Other:
            return new OtherBirdWindow(context, group);
        case searchtype::Owl:
            return new OwlWindow(context, group);
        default:
            return new ListGroupWindow(context, group);
    }
}

}  // namespace featherly
