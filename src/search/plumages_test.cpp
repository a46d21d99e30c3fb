// plumages.txt: the checked reader, and the shipped file against the group files and the
// pictures of each species.
#include "search/plumages.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/paths.h"
#include "core/records.h"
#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/groups.h"
#include "search/catalogue.h"

namespace featherly {
namespace {

TEST(PlumagePictures, ReadsThePictureOfEachRecord) {
    std::string reason;
    const auto table =
        parsePlumagePictures("# comment\n3 1 1\n\n3 2 2  # winter\r\n12 7 0\n", &reason);
    ASSERT_TRUE(table) << reason;
    EXPECT_EQ(table->pictureOf(3, 1), 1);
    EXPECT_EQ(table->pictureOf(3, 2), 2);
    EXPECT_EQ(table->pictureOf(12, 7), 0);
    EXPECT_TRUE(table->has(12, 7));
    EXPECT_EQ(table->pictureOf(3, 3), 0);  // not listed: shown as any other way in shows it
    EXPECT_FALSE(table->has(3, 3));
}

TEST(PlumagePictures, RefusesADamagedLineNamingIt) {
    const struct {
        std::string_view text;
        const char* reason;
    } cases[] = {
        {"3 1\n", "line 1: not three numbers"},
        {"3 1 1 1\n", "line 1: not three numbers"},
        {"3 x 1\n", "line 1: not three numbers"},
        {"3 1 1x\n", "line 1: not three numbers"},
        {"3 1 1\n1 1 1\n", "line 2: no bird group"},
        {"15 1 1\n", "line 1: no bird group"},
        {"3 0 1\n", "line 1: record out of range"},
        {"3 1 4\n", "line 1: a picture is 1 to 3"},
        {"3 1 -1\n", "line 1: a picture is 1 to 3"},
        {"3 1 1\n3 1 2\n", "line 2: the record is named twice"},
        {std::string_view("3 1\0 1\n", 7), "line 1: not three numbers"},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_FALSE(parsePlumagePictures(c.text, &reason)) << c.text;
        EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << c.text << " -> " << reason;
    }
}

TEST(PlumagePictures, AMissingFileIsNamed) {
    FileError error;
    EXPECT_FALSE(readPlumagePictures("/nonexistent/plumages.txt", &error));
    EXPECT_EQ(error.path, "/nonexistent/plumages.txt");
}

// Every record of every group file has its line, and the picture it names is one its species
// has: a record leads to a picture of its own species or, explicitly, to none.
TEST(PlumagePictures, ShippedFileNamesAPictureOfEachRecordsSpeciesOrNone) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    ASSERT_TRUE(dir) << "FEATHERLY_PROGRAM_DIR is not set";
    AppState state;
    state.programDirectory = dir;
    FileError error;
    ASSERT_TRUE(loadSpeciesIndex(state, &error)) << error.message();
    const auto table = readPlumagePictures(dataPath(dir, files::PlumagePictures), &error);
    ASSERT_TRUE(table) << error.message();
    const auto pictures =
        readAllRecords<PictureSoundRecord>(dataPath(dir, files::PictureSound), &error);
    ASSERT_TRUE(pictures) << error.message();

    size_t records = 0, shownOtherThanFirst = 0;
    for (const GroupInfo& g : groups()) {
        ASSERT_TRUE(loadGroup(state, g, nullptr)) << g.file;
        const size_t count = g.kind == RecordKind::Songbird ? state.songbirdRecords.size()
                                                            : state.groupRecords.size();
        for (size_t i = 0; i < count; ++i) {
            const int record = static_cast<int>(i) + 1;
            const int speciesNumber = g.kind == RecordKind::Songbird
                                          ? state.songbirdRecords[i].speciesNumber
                                          : state.groupRecords[i].speciesNumber;
            ASSERT_TRUE(table->has(g.searchType, record)) << g.file << " record " << record;
            const int picture = table->pictureOf(g.searchType, record);
            if (picture == 0) continue;
            const SpeciesIndexRecord* entry = indexEntry(state, speciesNumber);
            ASSERT_TRUE(entry) << g.file << " record " << record;
            const auto& r = pictures->records.at(static_cast<size_t>(entry->dataRecord - 1));
            EXPECT_LE(picture, r.pictureCount) << g.file << " record " << record;
            ++records;
            if (picture > 1) ++shownOtherThanFirst;
        }
        EXPECT_FALSE(table->has(g.searchType, static_cast<int>(count) + 1)) << g.file;
    }
    // The plumages are named: most records lead to a picture, hundreds to a later one.
    EXPECT_GT(records, 1000u);
    EXPECT_GT(shownOtherThanFirst, 300u);
}

}  // namespace
}  // namespace featherly
