#pragma once
// Opening, closing and raising the thirteen field-mark windows by search type number; fills
// the window registry's group functions.
namespace featherly {

class FieldMarkWindow;
struct GroupInfo;

// Fills windows().showGroupWindow, unloadGroupWindow, activateGroupWindow and groupWindow.
void installGroupWindows();

// A new, unopened window of `group`: the songbird, shorebird, other-bird or owl window, or
// the list-based window of the other nine groups.
FieldMarkWindow* createGroupWindow(const GroupInfo& group);

}  // namespace featherly
