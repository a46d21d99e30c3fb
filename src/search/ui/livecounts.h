#pragma once
// Gives the field-mark windows their live counts. The windows sit below the search and cannot
// call it; the shell hands this to the table that opens them, and so do tests that open a
// window with counts.
#include "fieldmarks/ui/fieldmarkwindow.h"

namespace featherly {

// The live line and every entry's count for `vocabulary`'s window, for appState().
LiveCounts countLive(const GroupVocabulary& vocabulary);

}  // namespace featherly
