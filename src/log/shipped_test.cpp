// The species names the log reads (taxa.txt), checked against the compiled species index of
// the program directory the build fills.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "core/paths.h"
#include "log/ebird.h"
#include "log/sightingslog.h"
#include "log/taxonomy.h"
#include "log/testlog.h"
#include "search/catalogue.h"

namespace featherly {
namespace {

// Distinct counts and the two end values together show that the data records run from 1 to
// SpeciesCount without a gap; the names are then looked up from both sides, taxon to name and
// index entry to taxon.
TEST(ShippedTaxa, NameEverySpeciesOfTheIndexOnceWithItsRecord) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    // Fails, rather than skips, when the variable is missing, and stops before the null pointer
    // reaches dataPath.
    ASSERT_TRUE(dir) << "FEATHERLY_PROGRAM_DIR is not set";
    FileError error;
    const auto taxa = Taxonomy::load(dataPath(dir, files::Taxa), &error);
    ASSERT_TRUE(taxa) << error.message();
    // Must stop the test on a mismatch: the first and last elements of `records` are dereferenced
    // below, which an empty set does not allow.
    ASSERT_EQ(taxa->taxa().size(), static_cast<size_t>(SpeciesCount));

    // loadSpeciesIndex takes its directory from the state and leaves the entries in
    // `state.speciesIndex`, which the last loop walks.
    AppState state;
    state.programDirectory = dir;
    FileError fileError;
    ASSERT_TRUE(loadSpeciesIndex(state, &fileError)) << fileError.message();
    std::set<int> records, orders;
    std::set<std::string> scientific;
    for (const Taxon& t : taxa->taxa()) {
        records.insert(t.dataRecord);
        orders.insert(t.taxonOrder);
        // insert() gives false for a name already in the set, so a repeat is reported by name;
        // repeated records and orders show only in the set sizes after the loop.
        EXPECT_TRUE(scientific.insert(t.scientificName).second) << t.scientificName;
        // The first and last space must be the same one: "Passer domesticus" gives 6 for both,
        // while a third word would move the last.
        EXPECT_EQ(t.scientificName.find(' '), t.scientificName.rfind(' '))
            << t.code << ": a scientific name is a binomial";
        // Compares addresses, so `t` has to stay a reference into the list; a copy would never
        // match. Two taxa sharing a code or an English name fail here too.
        EXPECT_EQ(taxa->find(t.code), &t) << t.code;
        EXPECT_EQ(taxa->find(t.englishName), &t) << t.englishName;
    }
    // With no repeats, a lowest of 1 and a highest of SpeciesCount, no number can be absent: three
    // different whole numbers from 1 to 3 are 1, 2 and 3.
    EXPECT_EQ(records.size(), taxa->taxa().size());
    EXPECT_EQ(*records.begin(), 1);
    EXPECT_EQ(*records.rbegin(), SpeciesCount);
    EXPECT_EQ(orders.size(), taxa->taxa().size());
    // Each index entry's name is the English name of the taxon with its data record (but
    // for the few shortened to fit the index, "Woodpecker, Am. Three-toed").
    for (const SpeciesIndexRecord& r : state.speciesIndex) {
        const Taxon* t = taxa->byDataRecord(r.dataRecord);
        ASSERT_TRUE(t) << r.dataRecord;
        // A shortened name skips only the name look-up; its data record must still lead to a
        // taxon.
        if (r.indexName.find('.') == std::string::npos) {
            EXPECT_EQ(taxa->find(naturalName(r.indexName)), t) << r.indexName;
        }
    }
}

// Names of older eBird downloads reach today's species through the former-name table.
TEST(ShippedTaxa, OldEbirdNamesFindTodaysSpecies) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    ASSERT_TRUE(dir) << "FEATHERLY_PROGRAM_DIR is not set";
    FileError error;
    const auto taxa = Taxonomy::load(dataPath(dir, files::Taxa), &error);
    ASSERT_TRUE(taxa) << error.message();
    // Several old names may lead to one code, as both flycatchers do to WEFL, and a subspecies
    // group in brackets still has to reach its species.
    const struct {
        const char* english;
        const char* scientific;
        const char* code;
    } cases[] = {
        {"Hoary Redpoll", "Acanthis hornemanni", "REDP"},
        {"Cordilleran Flycatcher", "Empidonax occidentalis", "WEFL"},
        {"Pacific-slope Flycatcher", "Empidonax difficilis", "WEFL"},
        {"Northwestern Crow", "Corvus caurinus", "AMCR"},
        {"Gray Jay", "", "CAJA"},
        {"Dark-eyed Junco (Oregon)", "Junco hyemalis [oreganus Group]", "DEJU"},
    };
    for (const auto& c : cases) {
        std::string reason;
        const Taxon* t = matchEbirdSpecies(c.english, c.scientific, *taxa, &reason);
        ASSERT_TRUE(t) << c.english << ": " << reason;
        EXPECT_EQ(t->code, c.code) << c.english;
    }
}

// Every species of the catalogue leaves in the eBird Record Format and comes back as itself,
// the House Sparrow (Passer domesticus) too.
TEST(ShippedTaxa, EverySpeciesSurvivesAnExportAndAnImport) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    ASSERT_TRUE(dir) << "FEATHERLY_PROGRAM_DIR is not set";
    FileError error;
    const auto taxa = Taxonomy::load(dataPath(dir, files::Taxa), &error);
    ASSERT_TRUE(taxa) << error.message();
    std::vector<Sighting> logged;
    // Date, region, place and count are the same throughout, so the species alone tells the
    // sightings apart, also in the import's duplicate test.
    for (const Taxon& t : taxa->taxa()) {
        Sighting s;
        s.code = t.code;
        s.scientificName = t.scientificName;
        s.englishName = t.englishName;
        s.date = "2024-05-01";
        s.region = "CA-ON";
        s.place = "Point Pelee";
        s.count = 1;
        logged.push_back(s);
    }
    std::string reason;
    const auto plan = parseEbird(exportEbird(logged), *taxa, &reason);
    ASSERT_TRUE(plan) << reason;
    // Names each refused line before the size check below ends the test.
    for (const SkippedLine& l : plan->skipped) ADD_FAILURE() << l.name << ": " << l.reason;
    ASSERT_EQ(plan->sightings.size(), logged.size());
    // Pairs by position, so the parser must keep the order of the export.
    for (size_t i = 0; i < logged.size(); ++i)
        EXPECT_EQ(plan->sightings[i].code, logged[i].code) << logged[i].englishName;

    testing::TemporaryHome home("roundtrip");
    FileError logError;
    auto log = SightingsLog::open(home.dataDirectory() + "/sightings.db", &logError);
    ASSERT_TRUE(log) << logError.message();
    const auto outcome = log->importSightings(plan->sightings, nullptr, &logError);
    ASSERT_TRUE(outcome) << logError.message();
    // A sighting matching an earlier one would count under `duplicates` instead, leaving this
    // short.
    EXPECT_EQ(outcome->added, SpeciesCount);
    // Read back from the stored rows as distinct codes, not from the import's own tally.
    EXPECT_EQ(log->loggedCodes(&logError)->size(), static_cast<size_t>(SpeciesCount));
}

}  // namespace
}  // namespace featherly
