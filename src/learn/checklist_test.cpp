// The checklist's content: every occurring species once, in taxonomic order under family
// headings, its abundance per season by the search's season tests.
#include "learn/checklist.h"

#include <gtest/gtest.h>

#include "log/testlog.h"
#include "search/texts.h"

namespace featherly {
namespace {

TEST(Checklist, EveryOccurringSpeciesOnceInTaxonomicOrderWithItsSeasons) {
    AppState state;
    state.regionName = "Ontario";
    state.regionCode = 6;
    // The index in alphabetical order, as alpha1.dat keeps it; the Mallard has two entries.
    const struct {
        const char* name;
        int record, family;
        const char* status;
    } species[] = {
        {"Goose, Canada", 10, 16, "UP-"},
        {"Jay, Blue", 30, 40, "RP-"},
        {"Jay, Canada", 31, 40, ""},
        {"Junco, Dark-eyed", 60, 50, "CW-"},
        {"Mallard", 20, 16, "CS-"},
        {"Duck, Mallard", 20, 16, "CS-"},
        {"Robin, American", 40, 45, "CS-FT-"},
        {"Sparrow, LeConte's", 55, 50, "FT-"},
        {"Warbler, Yellow-rumped", 50, 48, "XV-"},
    };
    for (const auto& s : species) {
        SpeciesIndexRecord r;
        r.indexName = s.name;
        r.indexName.resize(SpeciesIndexRecord::NameWidth, ' ');
        r.dataRecord = static_cast<int16_t>(s.record);
        r.familyCode = static_cast<int16_t>(s.family);
        state.speciesIndex.push_back(r);
        state.regionStatus[static_cast<size_t>(s.record)] = s.status;
    }
    const Checklist list =
        checklistOf(state, testing::smallTaxonomy(), {{SpeciesId(40), "2024-05-02"}});
    struct Row {
        int record;
        std::string abundance;  // Summer, Migration, Winter
        std::string seen;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> rows;
    std::vector<std::string> families;
    for (const ChecklistFamily& f : list.families) {
        families.push_back(f.name);
        for (const ChecklistRow& r : f.rows)
            rows.push_back({r.species.dataRecord(),
                            std::string(r.abundance.begin(), r.abundance.end()), r.seen});
    }
    // A permanent resident under Summer and Winter, a transient under Migration, a vagrant
    // too; the Canada Jay does not occur.
    const std::vector<Row> expected = {
        {10, "U U", ""}, {20, "C  ", ""}, {30, "R R", ""}, {40, "CF ", "2024-05-02"},
        {50, " X ", ""}, {55, " F ", ""}, {60, "  C", ""},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(families,
              (std::vector<std::string>{familyName(16, 0), familyName(40, 0), familyName(45, 0),
                                        familyName(48, 0), familyName(50, 0)}));
    EXPECT_EQ(list.speciesCount(), 7u);
    EXPECT_EQ(list.seenCount(), 1u);
    EXPECT_EQ(list.region, "Ontario");
}

}  // namespace
}  // namespace featherly
