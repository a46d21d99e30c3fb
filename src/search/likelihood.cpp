#include "search/likelihood.h"

#include <algorithm>

#include "core/text.h"

namespace featherly {

namespace {

char letterAt(std::string_view status, size_t n) { return n < status.size() ? status[n] : ' '; }

// The entries one season test accepts. It walks the entries as the search does but goes on
// past an accepted entry, so every entry the test would take is found, and it stops where the
// search's test stops for good: at a vagrant entry when vagrants are not wanted.
uint8_t entriesOfTest(const SeasonOptions& options, std::string_view status,
                      std::string_view letters, bool migration) {
    uint8_t accepted = 0;
    for (size_t entry = 0; entry < 3; ++entry) {
        const char abundance = letterAt(status, 3 * entry);
        const char letter = letterAt(status, 3 * entry + 1);
        if (migration && letter == 'V' && !options.vagrants) break;
        if (letters.find(letter) == std::string_view::npos) continue;
        if (options.veryRare || abundance != 'X')
            accepted = static_cast<uint8_t>(accepted | (1u << entry));
    }
    return accepted;
}

}  // namespace

bool occursInRegion(std::string_view status) {
    const size_t n = trimmed(status).size();
    return n == 3 || n == 6 || n == 9;
}

SeasonOptions seasonOptions(const AppState& state) {
    return {state.includeSummer, state.includeMigrating, state.includeWinter, state.includeVagrants,
            state.includeVeryRare};
}

uint8_t acceptedEntries(const SeasonOptions& options, std::string_view status) {
    uint8_t accepted = 0;
    if (options.summer) accepted |= entriesOfTest(options, status, "SsRPp", false);
    if (options.winter) accepted |= entriesOfTest(options, status, "WwRPp", false);
    if (options.migrating) accepted |= entriesOfTest(options, status, "TV", true);
    return accepted;
}

int abundanceRank(char letter) {
    switch (letter) {
        case 'C':
            return 5;
        case 'F':
            return 4;
        case 'U':
            return 3;
        case 'R':
            return 2;
        case 'X':
            return 1;
        default:
            return 0;
    }
}

Occurrence occurrence(const SeasonOptions& options, std::string_view status) {
    const uint8_t accepted = acceptedEntries(options, status);
    Occurrence best;
    for (size_t entry = 0; entry < 3; ++entry) {
        if (!(accepted & (1u << entry))) continue;
        const int rank = abundanceRank(letterAt(status, 3 * entry));
        best.rank = std::max(best.rank, rank);
        // A vagrant is a stray however many came; an abundance letter outside the table says
        // nothing either way and is drawn plain.
        Likelihood likelihood = Likelihood::Uncommon;
        if (letterAt(status, 3 * entry + 1) == 'V' || rank == 1)
            likelihood = Likelihood::VeryRareOrVagrant;
        else if (rank == 2)
            likelihood = Likelihood::Rare;
        else if (rank >= 4)
            likelihood = Likelihood::Common;
        best.likelihood = std::max(best.likelihood, likelihood);
    }
    return best;
}

}  // namespace featherly
