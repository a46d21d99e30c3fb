#pragma once
// The live counts of a field-mark window: how many species Search would list as the choices
// stand, and for every entry of every mark how many it would list if that entry were chosen
// with the other choices as they stand. The counts are those of the search itself (duplicate
// suppression, region, seasons and rarity options included), never an estimate.
#include <string>
#include <vector>

#include "core/state.h"
#include "fieldmarks/markcounts.h"
#include "fieldmarks/vocabulary.h"

namespace featherly {

// The number of names Search would put in the list now: the real engine's count.
int liveCount(const AppState& state);

// Every count of `vocabulary`'s window in one pass over the loaded records. An entry of a
// mark that sets several criteria (the shorebird habitats) counts as its window stores it:
// its own criterion at 1, the mark's others open.
ChoiceCounts choiceCounts(const AppState& state, const GroupVocabulary& vocabulary);

// "12 species match in Ontario", with the seasons when not all three are chosen ("... in
// summer and winter"); "1 species matches" for one.
std::string liveCountText(const AppState& state, int count);

// The chosen seasons in words, "summer", "migration", "winter", joined by "and"; empty when
// all three are chosen, "no season" when none is.
std::string chosenSeasonsText(const AppState& state);

}  // namespace featherly
