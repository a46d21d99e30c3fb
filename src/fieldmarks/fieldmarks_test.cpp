/*
 * Checks loading, family texts and stored choices against small files written for each test. The
 * fixture supplies a temporary program directory and an AppState pointing at it; tests write a
 * file there, call the loader and look at the state directly. Old records and criteria are planted
 * beforehand, so that a passing check shows they were replaced or, for the other kind, left alone.
 * The last test needs no files and runs chooseMark on the real vocabulary tables.
 */
#include "fieldmarks/fieldmarks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/paths.h"
#include "core/recordfile.h"

namespace featherly {
namespace {

// GoogleTest builds a new fixture for every test, so no records or criteria carry over from one
// test to the next.
class FieldMarksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("featherly-fieldmarks-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name, since a stray file
        // would spoil the missing-file checks.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        state_.programDirectory = dir_.string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // ASSERT_TRUE leaves only this helper when it fails: the failure is recorded, but the calling
    // test carries on.
    void write(const char* name, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(writeFileAtomically(dataPath(dir_.string(), name), bytes, nullptr));
    }
    // Gives the nine marks consecutive values, so a mark read from the wrong position shows up:
    // duck(7, 20) has 20 in mark 1 and 28 in mark 9.
    static FieldMarkRecord duck(int16_t species, int16_t firstMark) {
        FieldMarkRecord r;
        r.speciesNumber = species;
        for (size_t k = 1; k <= FieldMarkRecord::MarkCount; ++k)
            r.marks[k] = static_cast<int16_t>(firstMark + k - 1);
        return r;
    }

    std::filesystem::path dir_;
    AppState state_;
};

TEST_F(FieldMarksTest, LoadsEveryRecordInFileOrderAndResetsTheCriteria) {
    // Species 40 appears twice and the numbers are not sorted, so dropping duplicates or
    // reordering would fail the checks below.
    write("ducks.dat",
          encodeAll(std::vector<FieldMarkRecord>{duck(40, 1), duck(7, 20), duck(40, 3)}));
    // One old criterion for each kind: the group's must be reset by the load, the songbirds' must
    // survive it.
    state_.groupCriteria[3] = 5;
    state_.songbirdCriteria[2] = 4;
    SongbirdMarkRecord bird;
    bird.speciesNumber = 600;
    state_.songbirdRecords = {bird};

    // Passing nullptr for the error is allowed. The file is found through the table entry for
    // search type 3, so this also ties that entry to ducks.dat.
    EXPECT_TRUE(loadGroup(state_, *groupBySearchType(3), nullptr));
    EXPECT_EQ(state_.recordCount, 3);
    EXPECT_EQ(state_.criteriaCount, 9);
    ASSERT_EQ(state_.groupRecords.size(), 3u);
    EXPECT_EQ(state_.groupRecords[1].speciesNumber, 7);
    EXPECT_EQ(state_.groupRecords[1].marks[1], 20);
    EXPECT_EQ(state_.groupRecords[1].marks[9], 28);
    for (size_t k = 1; k <= 9; ++k) EXPECT_EQ(state_.groupCriteria[k], AnyMark);
    // The other kind keeps its contents.
    EXPECT_EQ(state_.songbirdCriteria[2], 4);
    EXPECT_EQ(state_.songbirdRecords.size(), 1u);
}

TEST_F(FieldMarksTest, SongbirdFileSwitchesToThirtyFourCriteria) {
    SongbirdMarkRecord a, b;
    a.speciesNumber = 11;
    // Mark 34 is the last of a songbird record, so reading it back shows that the whole record was
    // decoded.
    a.marks[34] = 46;
    b.speciesNumber = 12;
    write("Song.dat", encodeAll(std::vector<SongbirdMarkRecord>{a, b}));
    // A group record that loading the songbirds must leave in place.
    state_.groupRecords = {duck(1, 1)};
    state_.songbirdCriteria[34] = 11;

    EXPECT_TRUE(loadGroup(state_, *groupBySearchType(12), nullptr));
    EXPECT_EQ(state_.criteriaCount, 34);
    EXPECT_EQ(state_.recordCount, 2);
    EXPECT_EQ(state_.songbirdRecords[0].marks[34], 46);
    EXPECT_EQ(state_.songbirdCriteria[34], AnyMark);
    EXPECT_EQ(state_.groupRecords.size(), 1u);
}

// A bad group file opens the group with what it holds and names the file once.
TEST_F(FieldMarksTest, MissingEmptyOrTornFilesOpenWithTheirWholeRecords) {
    // One damaged form of the same file, with the number of whole records that must still be
    // loaded from it.
    struct Case {
        const char* name;
        std::optional<std::vector<uint8_t>> bytes;  // nullopt: no file at all
        int16_t records;
    };
    // Two records of 20 bytes and 7 stray bytes make 47 bytes: both records are kept and the tail
    // is reported.
    std::vector<uint8_t> torn = encodeAll(std::vector<FieldMarkRecord>{duck(5, 1), duck(6, 2)});
    torn.resize(torn.size() + 7, 1);
    const Case cases[] = {
        {"missing", std::nullopt, 0},
        {"empty", std::vector<uint8_t>{}, 0},
        {"torn tail", torn, 2},
        {"shorter than one record", std::vector<uint8_t>(19, 2), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's file, so that a case without bytes really finds none,
        // wherever it stands in the table.
        std::filesystem::remove(dir_ / "gull.dat");
        if (c.bytes) write("gull.dat", *c.bytes);
        // Four old records, more than any case loads, so records or a count left from before
        // cannot pass for a result.
        state_.groupRecords = {duck(1, 1), duck(2, 1), duck(3, 1), duck(4, 1)};  // stale group
        state_.recordCount = 4;
        state_.groupCriteria[1] = 2;

        FileError error;
        // The load must report failure, yet the checks below expect a usable state: matching
        // counts, nine criteria and a cleared choice.
        ASSERT_FALSE(loadGroupFile(state_, "gull.dat", RecordKind::Group, &error));
        EXPECT_NE(error.message().find("gull.dat"), std::string::npos);
        EXPECT_EQ(state_.recordCount, c.records);
        EXPECT_EQ(state_.groupRecords.size(), static_cast<size_t>(c.records));
        EXPECT_EQ(state_.criteriaCount, 9);
        EXPECT_EQ(state_.groupCriteria[1], AnyMark);
    }
}

TEST_F(FieldMarksTest, FamilyTextIsTheWholeRecordAsStored) {
    // Eleven records of 700 blanks, 7700 bytes in all; readFamilyText derives the eleven from the
    // group table, so this number must follow that table.
    std::vector<uint8_t> bytes(11 * 700, ' ');  // one text for each record a window shows
    const std::string second = "Ducks, geese and swans.";
    // Record numbers start at 1, so record 2 begins at byte 700.
    std::copy(second.begin(), second.end(), bytes.begin() + 700);
    write("family.dat", bytes);

    std::string text;
    EXPECT_TRUE(readFamilyText(dir_.string(), 2, text, nullptr));
    EXPECT_EQ(text.size(), 700u);
    EXPECT_EQ(text.substr(0, second.size()), second);
    EXPECT_EQ(text.back(), ' ');

    FileError beyond;
    // Record 12 is one past the end. `text` still holds record 2 from the call above, so finding
    // it empty shows that a failed call clears it.
    ASSERT_FALSE(readFamilyText(dir_.string(), 12, text, &beyond));
    EXPECT_TRUE(text.empty());
    EXPECT_NE(beyond.message().find("family.dat"), std::string::npos);

    // A file of another length, or a text with control characters, is damage.
    bytes.resize(3 * 700);
    // Record 2 lies within these three records but is still refused, because the length of the
    // whole file is checked against the expected eleven.
    write("family.dat", bytes);
    FileError shortFile;
    ASSERT_FALSE(readFamilyText(dir_.string(), 2, text, &shortFile));
    EXPECT_NE(shortFile.reason.find("it should hold 11 records"), std::string::npos);
    bytes.assign(11 * 700, ' ');
    // Puts an escape character at the sixth position of record 2, in a file whose length is right,
    // so that only the text check can refuse it.
    bytes[700 + 5] = 0x1b;
    write("family.dat", bytes);
    FileError garbage;
    ASSERT_FALSE(readFamilyText(dir_.string(), 2, text, &garbage));
    EXPECT_NE(garbage.reason.find("record 2 holds control characters"), std::string::npos);
    EXPECT_TRUE(text.empty());

    std::filesystem::remove(dir_ / "family.dat");
    EXPECT_FALSE(readFamilyText(dir_.string(), 1, text, nullptr));
    EXPECT_TRUE(text.empty());
}

TEST_F(FieldMarksTest, ListChoicesStoreThePositionAndBlankOrNoChoiceStoresAnyMark) {
    // `k` is the criterion, `p` the list position chosen and `expected` what must be read back
    // afterwards.
    struct Case {
        const char* name;
        RecordKind kind;
        int k, p, expected;
    };
    const Case cases[] = {
        {"first entry", RecordKind::Group, 1, 1, 1},
        {"later entry", RecordKind::Group, 7, 17, 17},
        {"blank entry", RecordKind::Group, 3, 0, AnyMark},
        {"no choice", RecordKind::Group, 3, -1, AnyMark},
        {"songbird colour", RecordKind::Songbird, 3, 7, 7},
        {"songbird family list blank", RecordKind::Songbird, 34, 0, AnyMark},
        {"songbird nothing chosen", RecordKind::Songbird, 33, -1, AnyMark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without an earlier value, a setter that did nothing could pass the AnyMark cases.
        setFlagCriterion(state_, c.kind, c.k, 42);  // a previous choice
        setListCriterion(state_, c.kind, c.k, c.p);
        EXPECT_EQ(criterion(state_, c.kind, c.k), c.expected);
    }
    // Positions outside the table change nothing and read as AnyMark.
    const auto before = state_.groupCriteria;
    // 10 and 0 lie just outside the group positions 1..9; the whole array is compared, so a write
    // to any neighbouring slot would show.
    setListCriterion(state_, RecordKind::Group, 10, 3);
    setListCriterion(state_, RecordKind::Group, 0, 3);
    EXPECT_EQ(state_.groupCriteria, before);
    EXPECT_EQ(criterion(state_, RecordKind::Group, 10), AnyMark);
}

TEST_F(FieldMarksTest, FlagsStoreZeroForASongbirdNoAndResetTouchesOnlyTheLoadedKind) {
    // 0 must be kept as an answer of its own, distinct from AnyMark.
    setFlagCriterion(state_, RecordKind::Songbird, 21, 0);
    EXPECT_EQ(state_.songbirdCriteria[21], 0);
    setFlagCriterion(state_, RecordKind::Group, 2, 1);

    // Set by hand in place of a load, since resetCriteria(state) looks only at this count to
    // choose the kind.
    state_.criteriaCount = 9;
    resetCriteria(state_);
    EXPECT_EQ(state_.groupCriteria[2], AnyMark);
    EXPECT_EQ(state_.songbirdCriteria[21], 0);

    // With the count at 34, the same call now clears the songbird answer that the first reset left
    // alone.
    state_.criteriaCount = 34;
    resetCriteria(state_);
    EXPECT_EQ(state_.songbirdCriteria[21], AnyMark);
}

// A choice stored as the windows store it, one row per kind of mark.
TEST(ChooseMark, StoresEachKindOfMarkAsItsWindowDoes) {
    AppState state;
    // Both arrays start at AnyMark because chooseMark writes only the criteria of the mark it is
    // given, and the checks below also look at others.
    state.groupCriteria.fill(AnyMark);
    state.songbirdCriteria.fill(AnyMark);
    const GroupVocabulary& prey = *vocabulary(searchtype::Prey);
    const GroupVocabulary& owl = *vocabulary(searchtype::Owl);
    const GroupVocabulary& shore = *vocabulary(searchtype::Shorebird);
    const GroupVocabulary& song = *vocabulary(searchtype::Songbird);

    const Mark& size = *findMark(prey, "Size");
    // The entry is looked up by its text, but its code, 2, is what gets stored.
    chooseMark(state, RecordKind::Group, size, findEntry(size, "Medium (15-30 in)"));
    EXPECT_EQ(state.groupCriteria[1], 2);
    chooseMark(state, RecordKind::Group, size, nullptr);  // the blank entry
    EXPECT_EQ(state.groupCriteria[1], AnyMark);

    const Mark& tufts = *findMark(owl, "Ear Tufts");
    chooseMark(state, RecordKind::Group, tufts, nullptr, true);
    EXPECT_EQ(state.groupCriteria[3], 1);
    chooseMark(state, RecordKind::Group, tufts, nullptr, false);  // unticked: any, never 0
    EXPECT_EQ(state.groupCriteria[3], AnyMark);

    const Mark& habitat = *findMark(shore, "Shorebird Habitat");
    // Two habitats in a row: the second choice must clear the first one's criterion and set its
    // own, number 3.
    chooseMark(state, RecordKind::Group, habitat, findEntry(habitat, "Rocky Shores"));
    chooseMark(state, RecordKind::Group, habitat, findEntry(habitat, "Sandy Beaches"));
    // Starts at 2 because criterion 1 belongs to the characteristics, which are chosen next.
    for (int k = 2; k <= 9; ++k) EXPECT_EQ(state.groupCriteria[k], k == 3 ? 1 : AnyMark) << k;
    const Mark& kindOf = *findMark(shore, "Shorebird Characteristics");
    // The second entry stores its code 2 in criterion 1; being a different mark, it must not clear
    // the habitat.
    chooseMark(state, RecordKind::Group, kindOf, &kindOf.entries[1]);
    EXPECT_EQ(state.groupCriteria[1], 2);
    EXPECT_EQ(state.groupCriteria[3], 1);  // the habitat stays

    const Mark& crest = *findMark(song, "Crest");
    // The same false that gave AnyMark for the ear tufts gives 0 here, because the crest is a
    // yes/no pair and not a single tick box.
    chooseMark(state, RecordKind::Songbird, crest, nullptr, false);  // "N": does not show it
    EXPECT_EQ(state.songbirdCriteria[21], 0);
    const Mark& family = *findMark(song, "Family");
    chooseMark(state, RecordKind::Songbird, family, findEntry(family, "Warblers"));
    EXPECT_EQ(state.songbirdCriteria[34], 11);  // the family code, not the list position
}

}  // namespace
}  // namespace featherly
