#pragma once
// Gives the field-mark windows their live counts. The windows sit below the search and cannot
// call it; the shell installs this once at start-up, and tests that open a window with counts.
namespace featherly {

void installLiveCounts();

}  // namespace featherly
