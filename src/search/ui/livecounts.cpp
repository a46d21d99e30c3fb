#include "search/ui/livecounts.h"

#include "core/state.h"
#include "core/ui/widgets.h"
#include "search/choicecounts.h"
#include "search/rankedmatches.h"

namespace featherly {

LiveCounts countLive(const GroupVocabulary& vocabulary) {
    const AppState& state = appState();
    LiveCounts live;
    // The line is the engine's own count and, once a mark is chosen, the bird that fits best
    // (the first of the Best matches tab); the entries' counts come from the one pass.
    live.line = toQString(
        liveCountLine(state, vocabulary, programNearEntries(state.programDirectory, nullptr)));
    live.counts = choiceCounts(state, vocabulary);
    return live;
}

}  // namespace featherly
