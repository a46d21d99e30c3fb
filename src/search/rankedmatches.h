#pragma once
// Best matches: every species of the loaded group that occurs in the region, ranked by how well
// its best-fitting record agrees with the chosen marks times how likely it is in the region and
// the chosen seasons, each with its share of the group's total. A wrong mark lowers a bird's
// rank but never removes it, so the bird seen is found when a mark or two were misjudged, and
// the common bird leads when only a mark or two were given. The exact search and its list
// stay as they are. How the rank is made: README.md beside this file.
#include <string>
#include <vector>

#include "core/species.h"
#include "core/state.h"
#include "fieldmarks/nearentries.h"
#include "fieldmarks/vocabulary.h"
#include "regions/seasondates.h"

namespace featherly {

enum class Agreement { Yes, Near, No };

// "yes", "near" or "no", the words of featherly-query's JSON.
const char* agreementName(Agreement agreement);

// How one chosen mark fares with the record that fits the species best.
struct MarkAgreement {
    std::string label;   // the mark as reasons name it ("Upperpart Colours/Dominant")
    std::string chosen;  // the chosen entry, worded as the close matches word it
    Agreement agreement = Agreement::No;
    // What the record holds for the mark: the entry itself for yes and no, the near entry for
    // near ("Red on Breast" where a songbird colour is on another part of the bird); "none
    // given" when the record holds no entry of the list.
    std::string record;
};

struct RankedMatch {
    SpeciesId species;   // names are looked up for display (catalogue.h)
    double share = 0;    // of the group's total, 0..1; the shares of a ranking sum to 1
    int score = 0;       // the share as a whole-number percentage (rounded to nearest)
    std::string status;  // the species' status lines in the region, joined by "; "
    std::vector<MarkAgreement> marks;  // one per chosen mark, in the window's order of marks
};

// The seasons the windows rank for: the Options dialog's three season options as they stand.
SeasonSet optionSeasons(const AppState& state);

// The ranking of the loaded group (the records and criteria of `state`, as the exact search
// reads them) for `vocabulary`'s window: every species with a record the search would read and
// a status in the region, commonest fit first; ties keep search order. With no mark chosen
// the fit is the same for all and only the likelihood ranks. The Vagrants and Very Rare
// options play no part (such species always weigh least); `seasons` stands for the season
// options. Deterministic: the same state gives the same ranking.
std::vector<RankedMatch> rankedMatches(const AppState& state, const GroupVocabulary& vocabulary,
                                       const NearEntries& near, const SeasonSet& seasons);

// Whether any mark of `vocabulary` has a criterion chosen in the loaded group.
bool anyMarkChosen(const AppState& state, const GroupVocabulary& vocabulary);

// The near entries of `programDirectory`, read at the first call for it and kept for the run
// (the windows rank on every choice); null, with `error` set, when near.txt cannot be read.
const NearEntries* programNearEntries(const std::string& programDirectory, FileError* error);

// The live count line of a field-mark window: liveCountText of the search's count and, once a
// mark is chosen, "; best match: NAME", the first of the Best matches (none without `near`).
std::string liveCountLine(const AppState& state, const GroupVocabulary& vocabulary,
                          const NearEntries* near);

// The five-step bar of a score: 5 from 40%, 4 from 20%, 3 from 10%, 2 from 4%, 1 below that
// down to 1%, and 0 for a score that rounds to 0%.
int scoreSteps(int score);

}  // namespace featherly
