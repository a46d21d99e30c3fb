#pragma once
// How likely a birder is to meet a species in the current region and the chosen seasons,
// read from the status entries that the search's season tests accept. The result list draws
// its names by it and the close matches are ranked by it.
#include <cstdint>
#include <string_view>

#include "core/state.h"

namespace featherly {

// The status string says the species occurs in the region: after trimming blanks it holds
// one, two or three whole entries (3, 6 or 9 characters), the rule the status lines use.
bool occursInRegion(std::string_view status);

// The five options that decide which status entries a search accepts.
struct SeasonOptions {
    bool summer = true, migrating = true, winter = true, vagrants = false, veryRare = false;
};
// The state's options as the search reads them: on only when stored as 1.
SeasonOptions seasonOptions(const AppState& state);

// Bit n (0..2) is set when status entry n + 1 passes one of the season tests under `options`:
// its status letter is in a chosen season, the very-rare rule allows its abundance, and in the
// migration test no vagrant entry before it ended the test. A species is listed by the search
// exactly when this is not 0.
uint8_t acceptedEntries(const SeasonOptions& options, std::string_view status);

// Abundance letters as a rank, higher is commoner: C 5, F 4, U 3, R 2, X 1, anything else 0.
int abundanceRank(char letter);

enum class Likelihood {
    None,               // no entry passes: the species is not listed
    VeryRareOrVagrant,  // every passing entry is very rare or a vagrant
    Rare,
    Uncommon,
    Common,  // abundant or common
};

struct Occurrence {
    int rank = 0;  // abundanceRank of the commonest passing entry, 0 when none passes
    Likelihood likelihood = Likelihood::None;
};

// The commonest of the entries that pass the season tests under `options`.
Occurrence occurrence(const SeasonOptions& options, std::string_view status);
inline Occurrence occurrence(const AppState& state, std::string_view status) {
    return occurrence(seasonOptions(state), status);
}
// The same for a species in the state's region and seasons.
inline Occurrence occurrence(const AppState& state, SpeciesId species) {
    return occurrence(state, state.statusOf(species));
}

}  // namespace featherly
