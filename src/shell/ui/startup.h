#pragma once
// Opens the Search and Display window in the frame, with the frame's context, and gives the
// program its F1 key and the field-mark windows their live counts.
namespace featherly {

class MainWindow;
class WindowContext;
void openWorkWindows(MainWindow& frame);

}  // namespace featherly

namespace featherly {

// For the memory row of scripts/bench.sh: FEATHERLY_STARTUP_REPORT=every-window.
bool visitEveryWindowWanted();
// Opens every field-mark window once (each painted, then closed again) and shows one species
// with its range map, as a user who has visited every window would have done.
void visitEveryWindow(WindowContext& context);

}  // namespace featherly
