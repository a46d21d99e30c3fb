#include "search/ui/livecounts.h"

#include "core/state.h"
#include "core/ui/widgets.h"
#include "fieldmarks/ui/fieldmarkwindow.h"
#include "search/choicecounts.h"

namespace featherly {

void installLiveCounts() {
    FieldMarkWindow::setLiveCounter([](const GroupVocabulary& vocabulary) {
        const AppState& state = appState();
        LiveCounts live;
        // The line is the engine's own count; the entries' counts come from the one pass.
        live.line = toQString(liveCountText(state, liveCount(state)));
        live.counts = choiceCounts(state, vocabulary);
        return live;
    });
}

}  // namespace featherly
