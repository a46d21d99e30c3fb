/*
 * Holds the status-string reading to the search engine's own verdict and to worked cases. The
 * first test runs acceptedEntries beside summerTest, winterTest and migrationTest under every
 * combination of the five options. The second pins the likelihood and rank that occurrence
 * derives, and the third pins occursInRegion at its edges.
 */
#include "search/likelihood.h"

#include <gtest/gtest.h>

#include "search/engine.h"

namespace featherly {
namespace {

// The entry-by-entry reading must list a species exactly when the search's own tests do.
TEST(Likelihood, AcceptedEntriesAgreeWithTheSearchsSeasonTests) {
    // Besides full 9-character strings there are an empty one, a two-character one, lower-case
    // letters and an entry in third place behind blanks, so both readings must agree on irregular
    // input too.
    const char* statuses[] = {"FS-      ", "XS-FW-   ", "FV-FT-   ", "FT-FV-   ", "XV-FT-   ",
                              "RR-      ", "Ft-      ", "      FW-", "UP-XW-CT-", "         ",
                              "",          "FS",        "xS-      ", "UV-      "};
    // The counter's bits 0 to 4 are the five options: 9, which is 1 + 8, turns on summer and
    // vagrants alone.
    for (int options = 0; options < 32; ++options) {
        AppState state;
        state.includeSummer = options & 1;
        state.includeMigrating = (options >> 1) & 1;
        state.includeWinter = (options >> 2) & 1;
        state.includeVagrants = (options >> 3) & 1;
        state.includeVeryRare = (options >> 4) & 1;
        for (const char* s : statuses) {
            SCOPED_TRACE(std::string(s) + " options " + std::to_string(options));
            const bool listed =
                summerTest(state, s) || winterTest(state, s) || migrationTest(state, s);
            // Only zero against nonzero is compared; a wrong bit among several accepted ones would
            // not show here.
            EXPECT_EQ(acceptedEntries(seasonOptions(state), s) != 0, listed);
        }
    }
}

TEST(Likelihood, TheCommonestPassingEntryDecides) {
    struct Case {
        const char* status;
        int winter, vagrants, veryRare;
        Likelihood expected;
        int rank;
    };
    // Summer is never set, so the cases with a passing S entry rely on a new AppState having it
    // on.
    const Case cases[] = {
        {"CP-      ", 1, 0, 0, Likelihood::Common, 5},
        {"FS-      ", 1, 0, 0, Likelihood::Common, 4},
        {"US-      ", 1, 0, 0, Likelihood::Uncommon, 3},
        {"RS-      ", 1, 0, 0, Likelihood::Rare, 2},
        {"XS-      ", 1, 0, 1, Likelihood::VeryRareOrVagrant, 1},
        {"XS-      ", 1, 0, 0, Likelihood::None, 0},
        {"FV-      ", 1, 1, 0, Likelihood::VeryRareOrVagrant, 4},  // a vagrant however many
        {"RS-FW-   ", 1, 0, 0, Likelihood::Common, 4},             // common in winter
        {"RS-FW-   ", 0, 0, 0, Likelihood::Rare, 2},               // winter not chosen
        {"UV-RS-   ", 1, 1, 0, Likelihood::Rare, 3},  // ranked by the vagrant entry, drawn
                                                      // by the summer one
        {"         ", 1, 1, 1, Likelihood::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        AppState state;
        state.includeWinter = c.winter != 0;
        state.includeVagrants = c.vagrants != 0;
        state.includeVeryRare = c.veryRare != 0;
        const Occurrence o = occurrence(state, c.status);
        EXPECT_EQ(o.likelihood, c.expected);
        EXPECT_EQ(o.rank, c.rank);
    }
}

TEST(Likelihood, OccursInRegionAsTheStatusLinesSay) {
    EXPECT_TRUE(occursInRegion("FS-      "));
    EXPECT_TRUE(occursInRegion("FS-UW-XT-"));
    EXPECT_FALSE(occursInRegion("         "));
    EXPECT_FALSE(occursInRegion(""));
    EXPECT_FALSE(occursInRegion("FS       "));  // a lone "FS" reads as no entry
}

}  // namespace
}  // namespace featherly
