#pragma once
// Fills the window registry and opens the Search and Display window in the frame.
namespace featherly {

class MainWindow;
void openWorkWindows(MainWindow& frame);

}  // namespace featherly

namespace featherly {

// For the memory row of scripts/bench.sh: FEATHERLY_STARTUP_REPORT=every-window.
bool visitEveryWindowWanted();
// Opens every field-mark window once (each painted, then closed again) and shows one species
// with its range map, as a user who has visited every window would have done.
void visitEveryWindow();

}  // namespace featherly
