#include "search/engine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/settings.h"
#include "core/bytes.h"
#include "core/paths.h"
#include "search/catalogue.h"

namespace featherly {
namespace {

// The list functions return names with their trailing blanks, so expected names need the same
// width. The name must not be longer than NameWidth: the subtraction is unsigned and would wrap to
// a huge length.
std::string padded(const std::string& name) {
    return name + std::string(SpeciesIndexRecord::NameWidth - name.size(), ' ');
}

// A small catalogue: species n (speciesNumber) is named "Bird n" and lives at dataRecord
// 100 + n, so a mix-up of the two numbers shows.
class EngineTest : public ::testing::Test {
protected:
    // The status "FP" passes both the summer and the winter test, since P is among the letters of
    // each. A record that agrees on its marks is therefore listed while either option is 1, and
    // the mark tests need not set a status.
    void SetUp() override {
        for (int n = 1; n <= 6; ++n) {
            SpeciesIndexRecord r;
            r.indexName = padded("Bird " + std::to_string(n));
            r.dataRecord = static_cast<int16_t>(100 + n);
            state_.speciesIndex.push_back(r);
            state_.regionStatus[static_cast<size_t>(100 + n)] = "FP       ";
        }
        // Nine criteria make runSearch read groupRecords and groupCriteria, the arrays that
        // addRecord and most of the tests fill.
        state_.criteriaCount = 9;
    }

    void addRecord(int16_t species, std::initializer_list<int16_t> marks) {
        FieldMarkRecord r;
        r.speciesNumber = species;
        size_t k = 1;
        for (int16_t m : marks) r.marks[k++] = m;
        state_.groupRecords.push_back(r);
        state_.recordCount = static_cast<int>(state_.groupRecords.size());
    }
    void setStatus(int species, const std::string& status) {
        state_.regionStatus[static_cast<size_t>(100 + species)] = status;
    }
    // The species of birds n, by their data records.
    std::vector<SpeciesId> names(std::initializer_list<int> species) {
        std::vector<SpeciesId> out;
        for (int n : species) out.push_back(SpeciesId(100 + n));
        return out;
    }

    AppState state_;
};

TEST_F(EngineTest, EveryChosenMarkMustAgreeAndUnchosenMarksNeverTakePart) {
    addRecord(1, {1, 2, 3});
    addRecord(2, {1, 5, 3});
    addRecord(3, {2, 2, 3});
    addRecord(4, {1, 2, 0});
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> criteria;
        std::vector<SpeciesId> expected;
    };
    const Case cases[] = {
        {"nothing chosen", {}, names({1, 2, 3, 4})},
        {"one mark", {{1, 1}}, names({1, 2, 4})},
        {"two marks", {{1, 1}, {2, 2}}, names({1, 4})},
        {"first disagreement rejects", {{1, 2}, {2, 5}}, {}},
        {"code zero is compared", {{3, 0}}, names({4})},
        {"last position", {{9, 0}}, names({1, 2, 3, 4})},
        {"no record combines them", {{2, 5}, {3, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state_.groupCriteria.fill(AnyMark);
        for (auto [k, v] : c.criteria) state_.groupCriteria[static_cast<size_t>(k)] = v;
        EXPECT_EQ(runSearch(state_), c.expected);
    }
}

// Each case: the species' status string and the options; whether a search lists it.
TEST_F(EngineTest, SeasonRarityAndVagrantRules) {
    struct Case {
        const char* name;
        const char* status;
        int summer, winter, migrating, vagrants, veryRare;
        bool listed;
    };
    const Case cases[] = {
        {"blank status", "         ", 1, 1, 1, 1, 1, false},
        {"empty status", "", 1, 1, 1, 1, 1, false},
        {"all seasons off", "FP FW FT ", 0, 0, 0, 1, 1, false},
        {"summer breeder", "FS       ", 1, 0, 0, 0, 0, true},
        {"summer non-breeder", "Fs       ", 1, 0, 0, 0, 0, true},
        {"summer breeder, summer off", "FS       ", 0, 1, 1, 1, 1, false},
        {"winter resident", "FW       ", 0, 1, 0, 0, 0, true},
        {"winter non-breeder", "Uw       ", 0, 1, 0, 0, 0, true},
        {"permanent in summer", "FP       ", 1, 0, 0, 0, 0, true},
        {"permanent in winter", "Fp       ", 0, 1, 0, 0, 0, true},
        {"sighting in summer", "RR       ", 1, 0, 0, 0, 0, true},
        {"sighting in winter", "RR       ", 0, 1, 0, 0, 0, true},
        {"sighting never migrates", "RR       ", 0, 0, 1, 1, 1, false},
        {"transient", "FT       ", 0, 0, 1, 0, 0, true},
        {"transient not in summer or winter", "FT       ", 1, 1, 0, 1, 1, false},
        {"only very rare, option off", "XS XW XT ", 1, 1, 1, 1, 0, false},
        {"only very rare, option on", "XS       ", 1, 0, 0, 0, 1, true},
        {"very rare refusal goes on to entry 2", "XW FW    ", 0, 1, 0, 0, 0, true},
        {"third entry", "      FW ", 0, 1, 0, 0, 0, true},
        {"vagrant then transient, vagrants off", "FV FT    ", 1, 1, 1, 0, 1, false},
        {"vagrant then transient, vagrants on", "FV FT    ", 0, 0, 1, 1, 0, true},
        {"transient then vagrant, vagrants off", "FT FV    ", 0, 0, 1, 0, 0, true},
        {"very rare vagrant still ends the test", "XV FT    ", 0, 0, 1, 0, 0, false},
        {"very rare vagrant refused, then transient", "XV FT    ", 0, 0, 1, 1, 0, true},
        {"vagrant alone, vagrants on", "UV       ", 0, 0, 1, 1, 0, true},
        {"vagrant ends only migration", "FV FW    ", 0, 1, 1, 0, 0, true},
        {"lower-case t is no status", "Ft       ", 1, 1, 1, 1, 1, false},
        {"lower-case x is not very rare", "xS       ", 1, 0, 0, 0, 0, true},
        {"qualifier plays no part", "FSI      ", 1, 0, 0, 0, 0, true},
        {"only 1 means on", "FS       ", 2, 0, 0, 0, 0, false},
    };
    addRecord(1, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setStatus(1, c.status);
        // The options as a settings file holding these numbers gives them.
        SettingsRecord options = settingsToSave(state_);
        options.setIntegerAt(settings::Summer, static_cast<int16_t>(c.summer));
        options.setIntegerAt(settings::Winter, static_cast<int16_t>(c.winter));
        options.setIntegerAt(settings::Migrating, static_cast<int16_t>(c.migrating));
        options.setIntegerAt(settings::Vagrants, static_cast<int16_t>(c.vagrants));
        options.setIntegerAt(settings::VeryRare, static_cast<int16_t>(c.veryRare));
        applySettings(state_, options);
        EXPECT_EQ(runSearch(state_).size(), c.listed ? 1u : 0u);
    }
}

// Repeats are judged against the last name added, not against the whole list. The accepted order
// 2, 2, 3, 2, 2 gives 2, 3, 2; the refused species 5 leaves 2 as the last name, so the record
// after it adds nothing.
TEST_F(EngineTest, ASpeciesIsListedOnceWhileItFollowsItselfAndAgainAfterAnother) {
    addRecord(2, {1});
    addRecord(2, {2});  // passes summer and winter too: still one entry
    addRecord(3, {1});
    addRecord(2, {3});
    addRecord(5, {4});
    setStatus(5, "XS       ");  // refused: does not count as added
    addRecord(2, {5});
    EXPECT_EQ(runSearch(state_), names({2, 3, 2}));

    // A rejected record between two of one species does not separate them.
    state_.groupRecords.clear();
    addRecord(4, {1});
    addRecord(1, {9});
    addRecord(4, {1});
    // Species 1 has mark 9 here and fails this criterion, so the two records of species 4 follow
    // each other as far as the list is concerned.
    state_.groupCriteria[1] = 1;
    EXPECT_EQ(runSearch(state_), names({4}));
}

// The record reported for a species is the one that let it in: not a record that failed a
// mark, nor one whose species' status was refused, nor a later record of a species already
// listed.
TEST_F(EngineTest, EachListedSpeciesComesWithTheRecordThatLetItIn) {
    addRecord(2, {9});  // 1: fails the mark
    addRecord(2, {1});  // 2: lets Bird 2 in
    addRecord(2, {1});  // 3: Bird 2 again, not listed twice
    addRecord(5, {1});  // 4: refused by its status
    setStatus(5, "XS       ");
    addRecord(3, {1});  // 5
    state_.groupCriteria[1] = 1;
    const std::vector<SearchMatch> matches = runSearchMatches(state_);
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].species, SpeciesId(102));
    EXPECT_EQ(matches[0].record, 2);
    EXPECT_EQ(matches[1].species, SpeciesId(103));
    EXPECT_EQ(matches[1].record, 5);
    EXPECT_EQ(runSearch(state_), names({2, 3}));
}

TEST_F(EngineTest, CriteriaCountChoosesTheRecordArrayAndItsCriteria) {
    addRecord(1, {5});
    SongbirdMarkRecord song;
    song.speciesNumber = 6;
    song.marks[34] = 46;
    song.marks[1] = 5;
    state_.songbirdRecords = {song};
    song.speciesNumber = 3;
    song.marks[34] = 11;
    // The vector holds its own copies, so the same variable can be changed and added again as
    // species 3.
    state_.songbirdRecords.push_back(song);

    state_.groupCriteria[1] = 5;
    state_.songbirdCriteria[34] = 46;
    // The count is still 9, so the songbird records stay out although the first of them also has 5
    // at position 1.
    EXPECT_EQ(runSearch(state_), names({1}));

    state_.criteriaCount = 34;
    // addRecord left the count at 1, which would hide the second songbird record from the search
    // for both species below.
    state_.recordCount = 2;
    EXPECT_EQ(runSearch(state_), names({6}));
    state_.songbirdCriteria[34] = AnyMark;
    state_.groupCriteria[1] = 7;  // not the loaded kind: no effect
    EXPECT_EQ(runSearch(state_), names({6, 3}));

    state_.criteriaCount = 0;  // nothing opened yet
    EXPECT_TRUE(runSearch(state_).empty());
    state_.criteriaCount = 34;
    // Both songbird records are still loaded; the count alone makes the search empty.
    state_.recordCount = 0;
    EXPECT_TRUE(runSearch(state_).empty());
}

TEST_F(EngineTest, RecordsOutsideTheTablesAreSkipped) {
    addRecord(0, {});
    addRecord(7, {});  // beyond the index
    addRecord(-3, {});
    addRecord(2, {});
    // The index vector counts from 0 and species numbers from 1, so element 2 is species 3.
    state_.speciesIndex[2].dataRecord = 0;      // species 3: no data record
    state_.speciesIndex[3].dataRecord = 30000;  // species 4: beyond the status table
    addRecord(3, {});
    addRecord(4, {});
    // Six records are loaded, so the search must stop at the end of the vector and not at the
    // count.
    state_.recordCount = 50;  // more than loaded
    EXPECT_EQ(runSearch(state_), names({2}));
}

class PictureListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests apart when several run at once, each with its
        // own catalogue file.
        dir_ = std::filesystem::temp_directory_path() /
               ("featherly-engine-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers of an earlier run that had the same process id; the missing-file test
        // depends on starting without a catalogue.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        state_.programDirectory = dir_.string();
        // Index order differs from data-record order: entry n lives at record 6 - n.
        for (int n = 1; n <= 5; ++n) {
            SpeciesIndexRecord r;
            r.indexName = padded("Bird " + std::to_string(n));
            r.dataRecord = static_cast<int16_t>(6 - n);
            state_.speciesIndex.push_back(r);
        }
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Record d (1-based) gets pictureCount counts[d-1] and soundCode sounds[d-1].
    void writePictures(std::vector<int16_t> counts, std::vector<std::string> sounds,
                       size_t records = SpeciesCount) {
        // Records past the given counts keep their initial values, but they still make up the full
        // number that the scan expects; a smaller number is reported as an error.
        std::vector<PictureSoundRecord> all(records);
        for (size_t d = 0; d < counts.size() && d < records; ++d) {
            all[d].pictureCount = counts[d];
            // Pads the code to five characters, so a code must not be longer than that. There must
            // also be a sound for each count.
            all[d].soundCode = sounds[d] + std::string(5 - sounds[d].size(), ' ');
        }
        // A failed ASSERT leaves just this helper; the calling test carries on and fails on its
        // own checks.
        ASSERT_TRUE(writeFileAtomically(dataPath(dir_.string(), files::PictureSound),
                                        encodeAll(all), nullptr));
    }
    std::vector<std::string> names(std::initializer_list<int> species) {
        std::vector<std::string> out;
        for (int n : species) out.push_back(padded("Bird " + std::to_string(n)));
        return out;
    }

    std::filesystem::path dir_;
    AppState state_;
};

TEST_F(PictureListTest, EverySpeciesWithAPictureInIndexOrder) {
    // records 1..5 belong to birds 5..1; the birds with two and three pictures are listed too
    writePictures({1, 0, 1, 3, 2}, {"WAAA", "", "w123", "X", "W"});
    const SpeciesList pictures = pictureList(state_);
    EXPECT_FALSE(pictures.error);
    EXPECT_EQ(indexNames(state_, pictures.species), names({1, 2, 3, 5}));
    const SpeciesList songs = songList(state_);
    EXPECT_FALSE(songs.error);
    EXPECT_EQ(indexNames(state_, songs.species), names({1, 5}));
}

TEST_F(PictureListTest, MissingOrShortFileGivesWhatItCanAndNamesTheFile) {
    auto list = pictureList(state_);
    EXPECT_TRUE(list.species.empty());
    ASSERT_TRUE(list.error);
    EXPECT_NE(list.error->message().find("DemoPic.dat"), std::string::npos);

    writePictures({1, 1, 1}, {"W", "W", "W"}, 3);  // records 4 and 5 are missing
    list = pictureList(state_);
    EXPECT_EQ(indexNames(state_, list.species), names({3, 4, 5}));
    ASSERT_TRUE(list.error);
    EXPECT_NE(list.error->message().find("DemoPic.dat"), std::string::npos);
}

TEST(ShippedPictureList, ReadsTheShippedFilesAlphabetically) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    ASSERT_TRUE(dir) << "FEATHERLY_PROGRAM_DIR is not set";
    AppState state;
    state.programDirectory = dir;
    auto bytes = readWholeFile(dataPath(dir, files::SpeciesIndex), nullptr);
    ASSERT_TRUE(bytes && !bytes->empty()) << "no shipped index";
    for (size_t i = 0; i + SpeciesIndexRecord::Size <= bytes->size(); i += SpeciesIndexRecord::Size)
        state.speciesIndex.push_back(SpeciesIndexRecord::decode(bytes->data() + i));
    const SpeciesList list = pictureList(state);
    const std::vector<std::string> names = indexNames(state, list.species);
    EXPECT_FALSE(list.error) << list.error->message();
    for (size_t i = 1; i < names.size(); ++i) EXPECT_LE(names[i - 1], names[i]);
    // Every shipped species has a picture, and the birds with several are not left out.
    EXPECT_EQ(names.size(), size_t(SpeciesCount));
    for (const char* name : {"Mallard", "Cardinal, Northern", "Loon, Common"})
        EXPECT_NE(std::find(names.begin(), names.end(), padded(name)), names.end()) << name;
}

// "By Song" on the shipped data set: the species whose song is sketched, old rows and new,
// in index order. The issue that widened the sketches asked for 400 species at least.
TEST(ShippedSongList, ListsTheSketchedSpeciesAlphabetically) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    ASSERT_TRUE(dir) << "FEATHERLY_PROGRAM_DIR is not set";
    AppState state;
    state.programDirectory = dir;
    auto bytes = readWholeFile(dataPath(dir, files::SpeciesIndex), nullptr);
    ASSERT_TRUE(bytes && !bytes->empty()) << "no shipped index";
    for (size_t i = 0; i + SpeciesIndexRecord::Size <= bytes->size(); i += SpeciesIndexRecord::Size)
        state.speciesIndex.push_back(SpeciesIndexRecord::decode(bytes->data() + i));
    const SpeciesList list = songList(state);
    const std::vector<std::string> names = indexNames(state, list.species);
    EXPECT_FALSE(list.error) << list.error->message();
    for (size_t i = 1; i < names.size(); ++i) EXPECT_LE(names[i - 1], names[i]);
    EXPECT_GE(names.size(), 400u);
    EXPECT_LT(names.size(), size_t(SpeciesCount));
    for (const char* name : {"Chickadee, Black-capped", "Sparrow, Golden-crowned", "Owl, Snowy",
                             "Sapsucker, Yellow-bellied", "Snipe, Wilson's", "Loon, Pacific"})
        EXPECT_NE(std::find(names.begin(), names.end(), padded(name)), names.end()) << name;
    // Seabirds that are silent away from their colonies have no sketch.
    EXPECT_EQ(std::find(names.begin(), names.end(), padded("Shearwater, Sooty")), names.end());
}

}  // namespace
}  // namespace featherly
