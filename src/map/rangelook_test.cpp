/*
 * Checks the path from status string to look to style without painting anything. A table of
 * strings pins down how lookOf() weighs seasons, abundances and qualifiers, further tests compare
 * the fills and patterns of styleOf() and the field each region is read from, and the last one
 * covers a data file that cannot be opened.
 */
#include "map/rangelook.h"

#include <gtest/gtest.h>

#include <set>

namespace featherly {
namespace {

struct LookCase {
    const char* status;
    RegionLook look;
};

TEST(RangeLook, ReadsTheStrongestSeasonOfAStatus) {
    using S = RangeSeason;
    using A = RangeAbundance;
    const LookCase cases[] = {
        {"         ", {}},
        {"", {}},
        {"FP-      ", {S::AllYear, A::Common, false, false}},
        {"Up-      ", {S::AllYear, A::Uncommon, false, false}},
        {"CSL      ", {S::Summer, A::Common, true, false}},
        {"RW-UT-   ", {S::Winter, A::Rare, false, false}},
        {"FS-UW-   ", {S::AllYear, A::Common, false, false}},  // summer and winter: all year
        {"UT-RSI   ", {S::Summer, A::Rare, false, true}},
        {"XV-      ", {S::Vagrant, A::Rare, false, false}},
        {"XR-      ", {S::Sighting, A::Rare, false, false}},
        {"CT-XV-   ", {S::Transient, A::Common, false, false}},
        {"RWLCW-   ", {S::Winter, A::Common, false, false}},  // the commonest entry decides
        {"FS-XV-RT-", {S::Summer, A::Common, false, false}},
        {"FP       ", {}},  // an entry must keep its qualifier place: "FP" does not occur
        {"F?-      ", {}},
    };
    // The quotes in the message make blank and empty strings visible when a case fails.
    for (const LookCase& c : cases) EXPECT_EQ(lookOf(c.status), c.look) << '"' << c.status << '"';
}

// Collects the fills in a set, so two looks sharing a colour leave it smaller than the count. Four
// seasons with three abundances and three seasons with one make 15 looks.
TEST(RangeLook, EverySeasonAndAbundanceLooksDifferent) {
    std::set<uint32_t> fills;
    int looks = 0;
    for (int s = 0; s <= static_cast<int>(RangeSeason::AllYear); ++s)
        for (int a = 0; a < 3; ++a) {
            const auto season = static_cast<RangeSeason>(s);
            if (season == RangeSeason::Absent || season == RangeSeason::Vagrant ||
                season == RangeSeason::Sighting) {
                // styleOf() ignores abundance for these seasons, so a second pass would add a look
                // but no new fill.
                if (a) continue;
            }
            fills.insert(styleOf({season, static_cast<RangeAbundance>(a), false, false}).fill);
            ++looks;
        }
    EXPECT_EQ(fills.size(), static_cast<size_t>(looks));
    EXPECT_EQ(styleOf({RangeSeason::Summer, RangeAbundance::Common, true, false}).pattern,
              RangePattern::Hatch);
    EXPECT_EQ(styleOf({RangeSeason::Winter, RangeAbundance::Common, false, true}).pattern,
              RangePattern::Dots);
}

TEST(RangeLook, TakesEachRegionFromItsOwnFieldOfTheRecord) {
    for (int code = 0; code < MapRegionCount; ++code) {
        RegionStatusRecord record;
        record.fields[static_cast<size_t>(findRegion(code)->field)] = "CP-      ";
        const SpeciesRange range = rangeOf(record);
        // Checking the other regions as well shows that no two codes read the same field.
        for (int other = 0; other < MapRegionCount; ++other)
            EXPECT_EQ(range.look(other).season,
                      other == code ? RangeSeason::AllYear : RangeSeason::Absent)
                << code << " " << other;
    }
}

TEST(RangeLook, ReportsAMissingOrShortStatusFile) {
    SpeciesRange range;
    FileError error;
    EXPECT_FALSE(readSpeciesRange("/nonexistent", 1, range, &error));
    // The message has to name the file, so that a user can tell which one is absent.
    EXPECT_NE(error.message().find("winstat.dat"), std::string::npos);
}

}  // namespace
}  // namespace featherly
