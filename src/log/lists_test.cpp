/*
 * Checks the lists against a small hand-made log whose answers can be worked out by eye, then
 * against a real log on disk, and ends with the region codes and the taxonomy. The list tests
 * share the records of fixtureLog and refer to some by position, so inserting or moving one
 * changes what all[2] means. The test with a log on disk runs in sequence: its later removals
 * depend on the records that earlier steps left.
 */
#include "log/lists.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "log/subnational.h"
#include "log/testlog.h"

namespace featherly {
namespace {

// The counter is shared by all calls in the run, so ids rise in the order of the calls, but their
// values depend on which tests ran before. The scientific name stays empty, which leaves the code
// and the English name to identify the species.
Sighting at(const char* code, const char* english, const char* date, const char* region,
            const char* time = "") {
    Sighting s;
    static int64_t id = 0;
    s.id = ++id;
    s.code = code;
    s.englishName = english;
    s.date = date;
    s.time = time;
    s.region = region;
    return s;
}

// A log over three years and three regions, entered out of order.
std::vector<Sighting> fixtureLog() {
    return {
        at("AMRO", "American Robin", "2023-04-02", "CA-ON", "09:00"),
        at("AMRO", "American Robin", "2021-03-20", "US-NY"),
        at("CANG", "Canada Goose", "2023-04-02", "CA-ON", "08:00"),
        at("AMRO", "American Robin", "2021-03-20", "US-NY", "06:00"),
        at("DEJU", "Dark-eyed Junco", "2022-01-05", "CA-ON"),
        at("GRJA", "Gray Jay", "1999-08-01", "CA-QC"),  // logged before the rename
        at("BLJA", "Blue Jay", "2023-12-31", "CA-NU"),
        at("XXBI", "Mystery Bird", "2020-01-01", ""),  // no name of the catalogue answers
    };
}

// Gives the code each first sighting was logged under, not today's: the Gray Jay of 1999 shows as
// GRJA though its species is now CAJA.
std::vector<std::string> codes(const std::vector<ListEntry>& list) {
    std::vector<std::string> out;
    for (const ListEntry& e : list) out.push_back(e.first.code);
    return out;
}

TEST(Lists, LifeListIsTheFirstOfEachSpeciesInTaxonomicOrder) {
    // The taxonomy outlives the list, whose entries point into it.
    const Taxonomy taxonomy = testing::smallTaxonomy();
    const auto life = speciesList(fixtureLog(), taxonomy);
    EXPECT_EQ(codes(life),
              (std::vector<std::string>{"CANG", "BLJA", "GRJA", "AMRO", "DEJU", "XXBI"}));
    // The Gray Jay of 1999 is today's Canada Jay, in its place and under its name.
    EXPECT_EQ(life[2].name(), "Canada Jay");
    EXPECT_EQ(life[5].name(), "Mystery Bird");
    EXPECT_EQ(life[5].taxon, nullptr);
    // The robin's first is the one with a time that day, before the one without.
    EXPECT_EQ(life[3].first.date, "2021-03-20");
    // Two robins share 2021-03-20, one without a time and one at 06:00; the empty time sorts
    // first, so the untimed one is the first.
    EXPECT_EQ(life[3].first.time, "");
    EXPECT_EQ(life[3].sightings, 3);
}

// Builds each list twice, from the log's tallies and from the same sightings held in memory, and
// expects them to agree; then follows the stored species through deletes, a rename and an undo.
TEST(Lists, TheLogsTalliesMakeTheListsItsSightingsMake) {
    testing::TemporaryHome home{"lists"};
    FileError error;
    auto log = SightingsLog::open(home.dataDirectory() + "/sightings.db", &error);
    ASSERT_TRUE(log) << error.message();
    std::vector<Sighting> all = fixtureLog();
    // Two jays of one date and time (the first logged is the first), and today's code of the
    // species the 1999 record logged under its former one.
    all.push_back(at("BLJA", "Blue Jay", "2023-12-31", "CA-NU"));
    all.back().place = "the second";
    all.push_back(at("CAJA", "Canada Jay", "2001-02-03", "CA-QC"));
    all.push_back(at("CAJA", "Canada Jay", "1998-02-03", "CA-ON"));
    for (Sighting& s : all) {
        const auto id = log->add(s, &error);
        ASSERT_TRUE(id) << error.message();
        // The log's id replaces the one from at, so that ties break the same way on both sides and
        // the later removals reach the right records.
        s.id = *id;
    }
    const Taxonomy taxonomy = testing::smallTaxonomy();
    // Year alone, region alone and both together are tried, with 0 and an empty region as no
    // limit; 1980 matches nothing and must give two empty lists.
    const std::pair<int, std::string> choices[] = {
        {0, ""}, {2023, ""}, {1999, ""}, {0, "CA-ON"}, {0, "CA-QC"}, {2021, "US-NY"}, {1980, ""}};
    for (const auto& [year, region] : choices) {
        SCOPED_TRACE(std::to_string(year) + " " + region);
        SightingFilter filter;
        filter.year = year;
        filter.region = region;
        const auto tallies = log->tallies(filter, &error);
        ASSERT_TRUE(tallies) << error.message();
        const auto fromTallies = speciesList(*tallies, taxonomy);
        const auto fromSightings = speciesList(sightingsIn(all, year, region), taxonomy);
        ASSERT_EQ(codes(fromTallies), codes(fromSightings));
        for (size_t i = 0; i < fromTallies.size(); ++i) {
            EXPECT_EQ(fromTallies[i].first.id, fromSightings[i].first.id);
            EXPECT_EQ(fromTallies[i].first.place, fromSightings[i].first.place);
            EXPECT_EQ(fromTallies[i].sightings, fromSightings[i].sightings);
            EXPECT_EQ(fromTallies[i].name(), fromSightings[i].name());
        }
    }
    const auto life = speciesList(*log->tallies({}, &error), taxonomy);
    // GRJA of 1999 and CAJA of 2001 and 1998 make one entry of 3; its first is the 1998 record,
    // though it was logged last.
    ASSERT_EQ(life[2].name(), "Canada Jay");
    EXPECT_EQ(life[2].first.date, "1998-02-03");
    EXPECT_EQ(life[2].sightings, 3);
    // The place of all[6] is empty, so this fails if the jay marked "the second" is taken.
    EXPECT_EQ(life[1].first.place, all[6].place);
    // Each stored species once, under the names it was logged with.
    std::set<std::tuple<std::string, std::string, std::string>> names, stored;
    for (const Sighting& s : all) names.insert({s.code, s.scientificName, s.englishName});
    const auto species = log->storedSpecies(&error);
    ASSERT_TRUE(species) << error.message();
    // A repeated insert gives false, so this proves that each triple comes once; comparing the
    // sets alone would hide duplicates.
    for (const StoredSpecies& s : *species)
        EXPECT_TRUE(stored.insert({s.code, s.scientificName, s.englishName}).second) << s.code;
    EXPECT_EQ(stored, names);
    EXPECT_EQ(*log->years(&error), yearsOf(all));
    EXPECT_EQ(*log->regions(&error), regionsOf(all));
    // Kept as sightings are deleted and renamed: a species goes with its last sighting.
    auto storedNow = [&] {
        std::set<std::string> codes;
        const auto now = log->storedSpecies(&error);
        for (const StoredSpecies& s : now.value_or(std::vector<StoredSpecies>{}))
            codes.insert(s.code);
        return codes;
    };
    ASSERT_TRUE(log->remove(all[2].id, &error)) << error.message();  // the only goose
    // One robin turns into a Mallard and another is deleted, yet AMRO stays stored because the
    // 06:00 robin, all[3], is left.
    Sighting renamed = all[0];
    renamed.code = "MALL";
    renamed.englishName = "Mallard";
    ASSERT_TRUE(log->update(renamed, &error)) << error.message();
    ASSERT_TRUE(log->remove(all[1].id, &error)) << error.message();  // a robin of three
    EXPECT_EQ(storedNow(),
              (std::set<std::string>{"AMRO", "DEJU", "GRJA", "BLJA", "XXBI", "CAJA", "MALL"}));
    ASSERT_TRUE(log->remove(all[3].id, &error)) << error.message();  // the last robin
    // The undo brings the record back under its own id, which the removal below relies on.
    ASSERT_TRUE(log->undoRemove(&error)) << error.message();
    EXPECT_EQ(storedNow().count("AMRO"), 1u);
    ASSERT_TRUE(log->remove(all[3].id, &error)) << error.message();
    EXPECT_EQ(storedNow().count("AMRO"), 0u);
}

TEST(Lists, YearAndRegionLists) {
    const auto log = fixtureLog();
    EXPECT_EQ(yearsOf(log), (std::vector<int>{2023, 2022, 2021, 2020, 1999}));
    EXPECT_EQ(regionsOf(log), (std::vector<std::string>{"CA-NU", "CA-ON", "CA-QC", "US-NY"}));
    std::vector<Sighting> y2023, ontario;
    for (const Sighting& s : log) {
        if (s.year() == 2023) y2023.push_back(s);
        if (s.region == "CA-ON") ontario.push_back(s);
    }
    const Taxonomy t = testing::smallTaxonomy();
    EXPECT_EQ(codes(speciesList(y2023, t)), (std::vector<std::string>{"CANG", "BLJA", "AMRO"}));
    const auto on = speciesList(ontario, t);
    EXPECT_EQ(codes(on), (std::vector<std::string>{"CANG", "AMRO", "DEJU"}));
    // First means first within the choice: Ontario's robin is that of 2023, though the log holds
    // earlier ones from New York.
    EXPECT_EQ(on[1].first.date, "2023-04-02");
    // The lists' own choice of sightings is the same.
    EXPECT_EQ(codes(speciesList(sightingsIn(log, 2023, ""), t)), codes(speciesList(y2023, t)));
    EXPECT_EQ(codes(speciesList(sightingsIn(log, 0, "CA-ON"), t)), codes(on));
    EXPECT_EQ(sightingsIn(log, 0, "").size(), log.size());
}

TEST(Subnational, CodesFollowTheRegionTable) {
    EXPECT_EQ(subnationalForRegion(6), "CA-ON");
    EXPECT_EQ(subnationalForRegion(11), "CA-NL");
    EXPECT_EQ(subnationalForRegion(20), "US-DC");
    EXPECT_EQ(subnationalForRegion(61), "US-WY");
    EXPECT_EQ(subnationalForRegion(62), "");
    // Takes each region number from 0 to 61 to its code and back, so two regions sharing a code
    // would fail.
    for (int r = 0; r < 62; ++r) EXPECT_EQ(regionForSubnational(subnationalForRegion(r)), r);
    EXPECT_EQ(regionForSubnational("ca-nu"), 0);
    EXPECT_EQ(regionForSubnational("MX-SON"), -1);
    EXPECT_EQ(subnationalName("US-NY"), "New York");
    EXPECT_EQ(subnationalName("CA-NU"), "Nunavut");
    EXPECT_EQ(subnationalName("MX-SON"), "MX-SON");
}

TEST(Taxonomy, FindsByEveryNameABirderTypes) {
    const Taxonomy t = testing::smallTaxonomy();
    for (const char* name : {"CAJA", "caja", "Canada Jay", "Jay, Canada", "Perisoreus canadensis",
                             "gray jay", " Gray  Jay "})
        EXPECT_EQ(t.find(name) ? t.find(name)->code : "", "CAJA") << name;
    // A lookup needs a whole name; a part of one finds nothing, though completion offers species
    // for it.
    EXPECT_EQ(t.find("Jay"), nullptr);
    std::vector<std::string> completions;
    for (const Taxon* x : t.complete("jay", 5)) completions.push_back(x->code);
    EXPECT_EQ(completions, (std::vector<std::string>{"BLJA", "CAJA"}));
    completions.clear();
    // The Canada Jay answers "gra" through its former name, Gray Jay.
    for (const Taxon* x : t.complete("gra", 5)) completions.push_back(x->code);
    EXPECT_EQ(completions, (std::vector<std::string>{"CAJA"}));
    // Where the birder is, the commoner first, after the names that begin with the word.
    const auto commonness = [](const Taxon& x) { return x.code == "CAJA" ? 5 : 1; };
    completions.clear();
    for (const Taxon* x : t.complete("jay", 5, commonness)) completions.push_back(x->code);
    EXPECT_EQ(completions, (std::vector<std::string>{"CAJA", "BLJA"}));
    completions.clear();
    // Both names begin with "canada", so commonness decides: 5 for the jay against 1 for the
    // goose.
    for (const Taxon* x : t.complete("canada", 5, commonness)) completions.push_back(x->code);
    EXPECT_EQ(completions, (std::vector<std::string>{"CAJA", "CANG"}));
    // A name that begins with the word leads a commoner one that only holds it.
    const auto blueCommoner = [](const Taxon& x) { return x.code == "BLJA" ? 5 : 1; };
    completions.clear();
    for (const Taxon* x : t.complete("blue", 5, blueCommoner)) completions.push_back(x->code);
    EXPECT_EQ(completions, (std::vector<std::string>{"BLJA"}));
}

TEST(Taxonomy, ReportsABadFileByLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"S\tAMRO\tTurdus migratorius\tAmerican Robin\t1\n", "names: line 1: a species line has 6"},
        {"S\tAMRO\tT m\tA R\t1\t1\nS\tAMRO\tT n\tA S\t2\t2\n", "line 2: code AMRO appears twice"},
        {"S\tAMRO\tT m\tA R\t1\tx\n", "line 1: data record and taxonomic order are numbers"},
        {"F\tXXXX\tOld name\n", "line 1: former name of an unknown code"},
        {"# only a comment\n", "names: holds no species"},
        {"Q\tfoo\n", "line 1: a line starts with S"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Taxonomy::parse(c.text, "names", &error)) << c.text;
        // Only part of the message is matched, so a case may leave out the file name or the rest
        // of the sentence.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace featherly
