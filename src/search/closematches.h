#pragma once
// Close matches: when a field-mark search lists only a few species, the species the birder may
// have seen after all. A close match occurs in the region, is not in the exact list, and has a
// record that either fails exactly one chosen mark (a size class counts only when it is one
// class off), or passes every chosen mark and is left out only by the season choice or by the
// vagrant or very-rare options. The exact search and its list stay as they are.
#include <cstddef>
#include <string>
#include <vector>

#include "core/species.h"
#include "core/state.h"
#include "fieldmarks/vocabulary.h"

namespace featherly {

// Close matches are offered only below this many exact entries, and at most this many.
inline constexpr size_t CloseMatchLimit = 5;

enum class CloseReason { Season, Option, Mark };

// "season", "option" or "mark".
const char* closeReasonName(CloseReason reason);

// One thing the record says otherwise than the choice: the mark's label (as the window shows
// it; "Frame/Label" where a label repeats in the window), what was chosen, what the record
// holds. Seasons and options name themselves the same way ("Seasons", "Vagrants").
struct Difference {
    std::string label;
    std::string chosen;
    std::string record;
};

struct CloseMatch {
    SpeciesId species;
    CloseReason reason = CloseReason::Mark;
    std::vector<Difference> differs;
    std::string why;    // one line for the list: "Bill Colour: Red with Black Tip", "in winter"
    int abundance = 0;  // abundanceRank used for the order
};

// The close matches of the loaded group for `vocabulary`'s window, given the exact list the
// search produced from the same state: none when that list has CloseMatchLimit entries or
// more, otherwise up to CloseMatchLimit, season and option reasons first, then one-mark
// reasons, each by abundance in the region (commonest first) and then in search order.
// A one-mark close match must pass the season tests as the options stand; a season or option
// close match is ranked by the entries that the changed season or option would accept.
std::vector<CloseMatch> closeMatches(const AppState& state, const GroupVocabulary& vocabulary,
                                     const std::vector<SpeciesId>& exact);
std::vector<CloseMatch> closeMatches(const AppState& state, const GroupVocabulary& vocabulary);

// The label a mark goes by in reasons and on the command line: its label, or "Frame/Label"
// where the label repeats within the group.
std::string markLabel(const GroupVocabulary& vocabulary, const Mark& mark);

// What a record's code means for `mark` as reasons and comparisons word it: the entry's text
// (an option's first sentence), "yes"/"no" for a tick box or a yes/no pair, "none given" for a
// code no entry has. Not for a frame of habitat options, whose entries each hold a flag.
std::string markCodeText(const Mark& mark, int code);

}  // namespace featherly
