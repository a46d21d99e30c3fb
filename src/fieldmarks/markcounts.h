#pragma once
// The counts a field-mark window shows while the user chooses: how many species Search would
// list as the choices stand, and for every entry of every mark how many it would list if that
// entry were chosen, the other choices as they stand. The search computes them
// (search/choicecounts.h); the windows only show them.
#include <vector>

namespace featherly {

struct MarkCounts {
    int cleared = 0;           // the mark left open (its blank entry, no box ticked)
    std::vector<int> entries;  // one per entry of the mark, in the vocabulary's order
};

struct ChoiceCounts {
    int current = 0;                // what Search would list now
    std::vector<MarkCounts> marks;  // one per mark of the vocabulary, in its order
};

}  // namespace featherly
