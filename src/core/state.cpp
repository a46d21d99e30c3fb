/*
 * Holds the one shared state, built on the first call.
 */
#include "core/state.h"

namespace featherly {

AppState& appState() {
    static AppState state;
    return state;
}

}  // namespace featherly
