/*
 * Checks the path from status string to look to colour, first on hand-written strings and records,
 * then on the shipped table. The table test needs FEATHERLY_PROGRAM_DIR to point at the program's
 * data and fails without it; the others run without that data. Expected looks are compared as
 * whole values, so a stray flag or abundance fails a case as surely as a wrong season.
 */
#include "map/rangelook.h"

#include <gtest/gtest.h>

#include <cstdlib>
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
    // Absent cases expect {}, whose abundance is Common, so lookOf must return an untouched look
    // for them and not one marked Rare.
    const LookCase cases[] = {
        {"         ", {}},
        {"", {}},
        {"FP-      ", {S::AllYear, A::Common, false, false}},
        {"Up-      ", {S::AllYear, A::Uncommon, false, false}},
        {"CSL      ", {S::Summer, A::Common, true, false}},
        {"RW-UT-   ", {S::Transient, A::Uncommon, false, false}},  // never lighter
        {"FS-UW-   ", {S::AllYear, A::Common, false, false}},      // summer and winter: all year
        {"UT-RSI   ", {S::Transient, A::Uncommon, false, false}},
        {"CT-RW-   ", {S::Transient, A::Common, false, false}},
        {"UW-US-RT-", {S::AllYear, A::Uncommon, false, false}},
        {"CS-RW-   ", {S::AllYear, A::Common, false, false}},
        {"RS-RW-   ", {S::AllYear, A::Rare, false, false}},
        {"XV-      ", {S::Vagrant, A::Rare, false, false}},
        {"XR-      ", {S::Sighting, A::Rare, false, false}},
        {"CT-XV-   ", {S::Transient, A::Common, false, false}},
        {"RWLCW-   ", {S::Winter, A::Common, false, false}},  // the commonest entry decides
        {"FS-XV-RT-", {S::Summer, A::Common, false, false}},
        {"FP       ", {}},  // an entry must keep its qualifier place: "FP" does not occur
        {"F?-      ", {}},
    };
    for (const LookCase& c : cases) EXPECT_EQ(lookOf(c.status), c.look) << '"' << c.status << '"';
}

// Over the shipped statuses: no region is painted lighter than its commonest entry (such as a
// warbler common on passage and rare in winter, once painted as the rare winter visitor).
TEST(RangeLook, NoShippedRegionIsDrawnLighterThanItsCommonestEntry) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    ASSERT_TRUE(dir && *dir) << "FEATHERLY_PROGRAM_DIR is not set";
    int checked = 0;
    for (int record = 1; record <= 727; ++record) {
        SpeciesRange range;
        FileError error;
        ASSERT_TRUE(readSpeciesRange(dir, record, range, &error)) << error.message();
        for (int code = 0; code < MapRegionCount; ++code) {
            const std::string& status = range.status[static_cast<size_t>(code)];
            const RegionLook whole = lookOf(status);
            // Written as i + 3 <= size() because size() - 3 would wrap round for a string shorter
            // than three characters.
            for (size_t i = 0; i + 3 <= status.size(); i += 3) {
                const RegionLook one = lookOf(status.substr(i, 3));
                // Vagrants and sightings have fills that ignore abundance, and they give way to
                // any stronger season, so they set no bound on the region's look.
                if (one.season < RangeSeason::Transient) continue;
                ++checked;
                EXPECT_GE(whole.season, RangeSeason::Transient) << record << " " << code;
                // Less or equal means at least as common, since Common is the lowest value. For
                // "RW-UT-" the whole is Uncommon, which passes against both Rare and Uncommon.
                EXPECT_LE(whole.abundance, one.abundance)
                    << "record " << record << ", region " << code << ": \"" << status << '"';
            }
        }
    }
    // Keeps the test from passing emptily, as it would if every status were read as blank and
    // skipped above.
    EXPECT_GT(checked, 10000);
}

TEST(RangeLook, EverySeasonAndAbundanceLooksDifferent) {
    std::set<uint32_t> fills;
    int looks = 0;
    for (int s = 0; s <= static_cast<int>(RangeSeason::AllYear); ++s)
        for (int a = 0; a < 3; ++a) {
            const auto season = static_cast<RangeSeason>(s);
            if (season == RangeSeason::Absent || season == RangeSeason::Vagrant ||
                season == RangeSeason::Sighting) {
                // These three seasons have one fill whatever the abundance, so they are counted
                // once. That makes 3 + 4 * 3 = 15 looks.
                if (a) continue;
            }
            fills.insert(styleOf({season, static_cast<RangeAbundance>(a), false, false}).fill);
            ++looks;
        }
    // A set drops duplicates, so two looks sharing a fill would leave it smaller than the count.
    EXPECT_EQ(fills.size(), static_cast<size_t>(looks));
    EXPECT_EQ(styleOf({RangeSeason::Summer, RangeAbundance::Common, true, false}).pattern,
              RangePattern::Hatch);
    EXPECT_EQ(styleOf({RangeSeason::Winter, RangeAbundance::Common, false, true}).pattern,
              RangePattern::Dots);
}

TEST(RangeLook, TakesEachRegionFromItsOwnFieldOfTheRecord) {
    for (int code = 0; code < MapRegionCount; ++code) {
        RegionStatusRecord record;
        // One field is set per pass and every region is then looked at, so two regions with
        // swapped fields fail even though each would still find some status.
        record.fields[static_cast<size_t>(findRegion(code)->field)] = "CP-      ";
        const SpeciesRange range = rangeOf(record);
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
    // The message has to name the file, so that a user can tell which one could not be read.
    EXPECT_NE(error.message().find("winstat.dat"), std::string::npos);
}

}  // namespace
}  // namespace featherly
