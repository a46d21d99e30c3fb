#include "search/ui/livecounts.h"

#include "core/state.h"
#include "core/text.h"
#include "core/ui/widgets.h"
#include "fieldmarks/ui/fieldmarkwindow.h"
#include "search/catalogue.h"
#include "search/choicecounts.h"
#include "search/rankedmatches.h"

namespace featherly {

void installLiveCounts() {
    FieldMarkWindow::setLiveCounter([](const GroupVocabulary& vocabulary) {
        const AppState& state = appState();
        LiveCounts live;
        // The line is the engine's own count; the entries' counts come from the one pass.
        std::string line = liveCountText(state, liveCount(state));
        // Once a mark is chosen, the bird that fits best: the first of the Best matches tab.
        if (anyMarkChosen(state, vocabulary))
            if (const NearEntries* near = programNearEntries(state.programDirectory, nullptr)) {
                const auto ranked = rankedMatches(state, vocabulary, *near, optionSeasons(state));
                if (!ranked.empty())
                    line += "; best match: " + trimmed(indexName(state, ranked.front().species));
            }
        live.line = toQString(line);
        live.counts = choiceCounts(state, vocabulary);
        return live;
    });
}

}  // namespace featherly
