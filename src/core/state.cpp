#include "core/state.h"

namespace featherly {

const std::string& AppState::statusOf(SpeciesId species) const {
    static const std::string none;
    // regionStatus[0] is never filled: it stands for "no species", which does not occur.
    if (!species || species.slot() >= regionStatus.size()) return none;
    return regionStatus[species.slot()];
}

AppState& appState() {
    static AppState state;
    return state;
}

}  // namespace featherly
