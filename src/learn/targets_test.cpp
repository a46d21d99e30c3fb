// Targets over a hand-made region and a fixture log: which species, in which order, for
// which list.
#include "learn/targets.h"

#include <gtest/gtest.h>

#include "log/testlog.h"
#include "search/texts.h"

namespace featherly {
namespace {

// The small taxonomy's species (data records 10..60) indexed in alphabetical order, with
// statuses in a region: the Mallard and the robin common in summer, the junco a common winter
// visitor, the goose uncommon all year, the Blue Jay rare, the warbler a vagrant.
AppState fixtureState() {
    AppState state;
    const struct {
        const char* name;
        int record;
        const char* status;
    } species[] = {
        {"Goose, Canada", 10, "UP-"},      {"Mallard", 20, "CS-"},
        {"Jay, Blue", 30, "RP-"},          {"Jay, Canada", 31, ""},
        {"Robin, American", 40, "CS-FT-"}, {"Warbler, Yellow-rumped", 50, "XV-"},
        {"Sparrow, LeConte's", 55, "FT-"}, {"Junco, Dark-eyed", 60, "CW-"},
    };
    for (const auto& s : species) {
        SpeciesIndexRecord r;
        r.indexName = s.name;
        r.indexName.resize(SpeciesIndexRecord::NameWidth, ' ');
        r.dataRecord = static_cast<int16_t>(s.record);
        r.familyCode = 1;
        state.speciesIndex.push_back(r);
        state.regionStatus[static_cast<size_t>(s.record)] = s.status;
    }
    state.regionCode = 6;  // Ontario
    return state;
}

std::vector<int> records(const std::vector<Target>& targets) {
    std::vector<int> out;
    for (const Target& t : targets) out.push_back(t.species.dataRecord());
    return out;
}

Sighting sighting(const char* code, const char* date, const char* region) {
    Sighting s;
    s.code = code;
    s.date = date;
    s.region = region;
    return s;
}

TEST(Targets, CommonestFirstThenTaxonomicOrderForTheSeasonsAsked) {
    const AppState state = fixtureState();
    const Taxonomy taxonomy = testing::smallTaxonomy();
    const struct {
        SeasonSet seasons;
        std::vector<int> expected;
    } cases[] = {
        // Summer: common breeders, then the resident goose; the rare jay; no vagrant.
        {{true, false, false}, {20, 40, 10, 30}},
        // The search's migration test takes transients, not residents.
        {{false, true, false}, {40, 55}},
        {{false, false, true}, {60, 10, 30}},
        {{true, true, true}, {20, 40, 60, 55, 10, 30}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(records(targetsOf(state, taxonomy, c.seasons, {})), c.expected)
            << seasonWords(c.seasons);
    const auto summer = targetsOf(state, taxonomy, {true, false, false}, {});
    EXPECT_EQ(summer[1].name, "American Robin");
    EXPECT_EQ(summer[1].status[0], statusLines("CS-FT-")[0]);
    EXPECT_EQ(summer[1].occurrence.likelihood, Likelihood::Common);
}

TEST(Targets, SeenAndGroupSpeciesAreLeftOut) {
    const AppState state = fixtureState();
    const Taxonomy taxonomy = testing::smallTaxonomy();
    const SeenSpecies seen = {{SpeciesId(20), "2024-01-01"}, {SpeciesId(60), "2024-01-02"}};
    const std::set<SpeciesId> group = {SpeciesId(10), SpeciesId(20), SpeciesId(30)};
    EXPECT_EQ(records(targetsOf(state, taxonomy, {true, true, true}, seen)),
              (std::vector<int>{40, 55, 10, 30}));
    EXPECT_EQ(records(targetsOf(state, taxonomy, {true, true, true}, seen, &group)),
              (std::vector<int>{10, 30}));
}

TEST(Targets, TheThreeListsOfAFixtureLog) {
    const Taxonomy taxonomy = testing::smallTaxonomy();
    const std::vector<Sighting> log = {
        sighting("MALL", "2024-05-01", "CA-ON"), sighting("AMRO", "2025-05-01", "US-NY"),
        sighting("DEJU", "2025-01-03", "CA-NU"), sighting("CANG", "2025-06-01", "US-AK"),
        sighting("XXXX", "2025-06-01", "CA-ON"),  // no species of the catalogue
        sighting("GRAJ", "2025-06-01", "US-HI"),  // a former code is not a name; left out
    };
    const auto ids = [](std::initializer_list<int> r) {
        std::set<SpeciesId> s;
        for (int n : r) s.insert(SpeciesId(n));
        return s;
    };
    const struct {
        TargetList list;
        int year, region;
        std::set<SpeciesId> expected;
    } cases[] = {
        {TargetList::Life, 2025, 6, ids({20, 40, 60, 10})},
        {TargetList::Year, 2025, 6, ids({40, 60, 10})},
        {TargetList::Year, 2023, 6, ids({})},
        {TargetList::Region, 2025, 6, ids({20})},       // Ontario
        {TargetList::Region, 2025, 0, ids({60})},       // Nunavut counts in the NWT
        {TargetList::Region, 2025, 63, ids({20, 60})},  // Canada
        {TargetList::Region, 2025, 64, ids({40})},      // Lower 48: not Alaska
        {TargetList::Region, 2025, 62, ids({20, 40, 60, 10})},
        {TargetList::Region, 2025, 100, ids({20, 40, 60, 10})},  // a custom list: life list
    };
    const auto keys = [](const SeenSpecies& seen) {
        std::set<SpeciesId> s;
        for (const auto& [id, date] : seen) s.insert(id);
        return s;
    };
    for (const auto& c : cases)
        EXPECT_EQ(keys(seenSpecies(log, taxonomy, c.list, c.year, c.region)), c.expected)
            << targetListName(c.list) << " " << c.year << " region " << c.region;
    // The date kept is the earliest on the list, whatever the order of the log.
    auto twice = log;
    twice.push_back(sighting("MALL", "2023-12-31", "US-NY"));
    EXPECT_EQ(seenSpecies(twice, taxonomy, TargetList::Life, 0, 6).at(SpeciesId(20)), "2023-12-31");
    EXPECT_EQ(seenSpecies(twice, taxonomy, TargetList::Region, 0, 6).at(SpeciesId(20)),
              "2024-05-01");
    EXPECT_EQ(targetListByName("year"), TargetList::Year);
    EXPECT_FALSE(targetListByName("Life"));
}

}  // namespace
}  // namespace featherly
