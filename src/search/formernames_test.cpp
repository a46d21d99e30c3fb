// Former names: the reader of taxa.txt's F lines, the look-up by a former name, and the
// shipped file.
#include "search/formernames.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "search/catalogue.h"

namespace featherly {
namespace {

// The F lines carry a code and no record, so 446 can only come from the WEFL species line. One
// line ends in CRLF to show that both line endings are read.
const char* const Good =
    "# a comment\n"
    "S\tWEFL\tEmpidonax difficilis\tWestern Flycatcher\t446\t401\n"
    "S\tBLJA\tCyanocitta cristata\tBlue Jay\t470\t430\r\n"
    "F\tWEFL\tPacific-slope Flycatcher\n"
    "F\tWEFL\tEmpidonax occidentalis\n";

// Both F lines share one code, so a species may have several former names, and they come back in
// file order.
TEST(FormerNames, ParsesTheFormerNamesWithTheirRecords) {
    std::string error;
    const auto names = parseFormerNames(Good, "taxa.txt", &error);
    ASSERT_TRUE(names) << error;
    ASSERT_EQ(names->size(), 2u);
    EXPECT_EQ((*names)[0].name, "Pacific-slope Flycatcher");
    EXPECT_EQ((*names)[0].code, "WEFL");
    EXPECT_EQ((*names)[0].dataRecord, 446);
    EXPECT_EQ((*names)[1].name, "Empidonax occidentalis");
}

// The F line stands before its S line and writes the code as bLja, so codes must be matched
// without regard to case and only once the species lines are known.
TEST(FormerNames, AFormerNameFindsItsSpeciesWhateverTheCodesLetterCase) {
    std::string error;
    const auto names = parseFormerNames("F\tbLja\tOld Jay\nS\tBLJA\tC c\tBlue Jay\t470\t430\n",
                                        "taxa.txt", &error);
    ASSERT_TRUE(names) << error;
    ASSERT_EQ(names->size(), 1u);
    EXPECT_EQ((*names)[0].dataRecord, 470);
}

// Covers both ends of the record range (0 and 728), a number with trailing letters, wrong field
// counts, a blank former name and a code repeated in another letter case. Cases with a comment or
// a good line first show that the count includes every line, from 1.
TEST(FormerNames, RefusesADamagedFileNamingTheLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"F\tXXXX\tOld name\n", "taxa.txt: line 1: former name of an unknown code XXXX"},
        {"S\tWEFL\tE d\tW F\t0\t1\n", "taxa.txt: line 1: data record 0 is out of range"},
        {"S\tWEFL\tE d\tW F\t728\t1\n", "taxa.txt: line 1: data record 728 is out of range"},
        {"S\tWEFL\tE d\tW F\t4x\t1\n", "taxa.txt: line 1: bad data record \"4x\""},
        {"#\nS\tWEF\tE d\tW F\t4\t1\n", "taxa.txt: line 2: a species line has 6 fields"},
        {"S\tWEFL\tE d\tW F\t4\t1\nF\tWEFL\t  \n", "taxa.txt: line 2: a former-name line"},
        {"S\tWEFL\tE d\tW F\t4\t1\nF\tWEFL\n", "taxa.txt: line 2: a former-name line"},
        {"X\tWEFL\n", "taxa.txt: line 1: a line starts with S"},
        {"S\tWEFL\tE d\tW F\t4\t1\nS\twefl\tE e\tW G\t5\t2\n",
         "taxa.txt: line 2: code wefl appears twice"},
        // A longer code that ends in a species' code is not that species'.
        {"S\tWEFL\tE d\tW F\t4\t1\nF\tXWEFL\tOld name\n",
         "taxa.txt: line 2: former name of an unknown code XWEFL"},
        {"S\tWEFL\tE d\tW F\t4\t1\nF\tWEF\tOld name\n",
         "taxa.txt: line 2: former name of an unknown code WEF"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left by the one before can't satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(parseFormerNames(c.text, "taxa.txt", &error)) << c.text;
        // rfind from position 0 matches only at the start, so a case may give just the beginning
        // of a longer message.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

// findSpecies returns a position in the species index counted from 1, not a data record: record
// 446 is the first entry and gives 1, and 0 means not found.
TEST(FormerNames, FindSpeciesTakesAFormerNameOnlyAfterTheCurrentOnes) {
    AppState state;
    state.speciesIndex.resize(2);
    state.speciesIndex[0].indexName = "Flycatcher, Western";
    state.speciesIndex[0].dataRecord = 446;
    state.speciesIndex[1].indexName = "Gull, Common";
    state.speciesIndex[1].dataRecord = 240;
    // "Common Gull" is set up as a former name of record 446 while also being the natural order of
    // the index name "Gull, Common", so the two look-ups compete for it.
    state.formerNames = {{"Pacific-slope Flycatcher", 446}, {"Common Gull", 446}};
    EXPECT_EQ(findSpecies(state, "  pacific-slope FLYCATCHER "), 1);
    EXPECT_EQ(findSpecies(state, "Common Gull"), 2);  // a current name wins
    EXPECT_EQ(findSpecies(state, "Cordilleran Flycatcher"), 0);
    // Blank text must not match anything.
    EXPECT_EQ(formerNameRecord(state, ""), 0);
}

TEST(FormerNames, WithoutTheFileThereAreNoneAndADamagedOneIsNamed) {
    // The process id keeps test runs at the same time out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("featherly-former-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    AppState state;
    state.programDirectory = dir.string();
    // A stale entry is planted before each load, so an empty list afterwards proves that the load
    // cleared it, both when the file is absent and when it is damaged.
    state.formerNames = {{"stale", 1}};
    FileError error;
    EXPECT_TRUE(loadFormerNames(state, &error));
    EXPECT_TRUE(state.formerNames.empty());

    std::ofstream(dir / "taxa.txt") << "F\tXXXX\tOld name\n";
    state.formerNames = {{"stale", 1}};
    EXPECT_FALSE(loadFormerNames(state, &error));
    // The message carries the full path here, where parseFormerNames puts whatever name it is
    // handed.
    EXPECT_EQ(error.message(),
              (dir / "taxa.txt").string() + ": line 1: former name of an unknown code XXXX");
    EXPECT_TRUE(state.formerNames.empty());
    std::filesystem::remove_all(dir);
}

// Runs on the real data directory named by the environment, and fails rather than skips when the
// variable is not set.
TEST(FormerNames, ShippedNamesFindTheCurrentSpecies) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    ASSERT_TRUE(dir) << "FEATHERLY_PROGRAM_DIR is not set";
    AppState state;
    state.programDirectory = dir;
    FileError error;
    // The index is needed as well: a former name gives only a data record, which findSpecies turns
    // into an index position.
    ASSERT_TRUE(loadSpeciesIndex(state, &error)) << error.message();
    ASSERT_TRUE(loadFormerNames(state, &error)) << error.message();
    const struct {
        const char* former;
        const char* now;
    } cases[] = {
        {"Pacific-slope Flycatcher", "Flycatcher, Western"},
        {"Cordilleran Flycatcher", "Flycatcher, Western"},
        {"Hoary Redpoll", "Redpoll"},
        {"Common Redpoll", "Redpoll"},
        {"Northern Goshawk", "Goshawk, American"},
        {"Accipiter gentilis", "Goshawk, American"},
        {"Purple Swamphen", "Swamphen, Gray-headed"},
        {"Lesser Sand-Plover", "Sand-Plover, Siberian"},
        {"Gray Jay", "Jay, Canada"},
    };
    for (const auto& c : cases) {
        const int n = findSpecies(state, c.former);
        // Ends the test at a name that is not found, so speciesName is never asked for position 0.
        ASSERT_NE(n, 0) << c.former;
        // Only the beginning is compared, so blanks that pad an index name don't matter.
        EXPECT_EQ(speciesName(state, n).substr(0, std::string(c.now).size()), c.now) << c.former;
    }
}

}  // namespace
}  // namespace featherly
