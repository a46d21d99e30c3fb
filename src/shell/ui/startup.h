#pragma once
// Fills the window registry and opens the Search and Display window in the frame.
namespace featherly {

class MainWindow;
void openWorkWindows(MainWindow& frame);

}  // namespace featherly
