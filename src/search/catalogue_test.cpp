#include "search/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/paths.h"
#include "search/engine.h"

namespace featherly {
namespace {

namespace fs = std::filesystem;

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "featherly-catalogue-XXXXXX").string();
        // mkdtemp replaces the trailing X's in place, so dir_ can take the name only after the
        // call.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        state_.programDirectory = dir_;
        // Species number and data record are equal in each entry, so an entry that moved to
        // another position would show at once.
        for (int n = 1; n <= SpeciesCount; ++n) {
            index_[static_cast<size_t>(n - 1)].indexName = "Bird " + std::to_string(n);
            index_[static_cast<size_t>(n - 1)].dataRecord = static_cast<int16_t>(n);
        }
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Writes index_ as it stands, so a test changes the entries first and loads after this call.
    void writeIndex() {
        ASSERT_TRUE(
            writeFileAtomically(dataPath(dir_, files::SpeciesIndex), encodeAll(index_), nullptr));
    }

    std::string dir_;
    AppState state_;
    std::vector<SpeciesIndexRecord> index_ = std::vector<SpeciesIndexRecord>(SpeciesCount);
};

// A list's names, looked up all at once, are the names each look-up gives: a species listed
// twice in the index goes by its first entry, one not in it (or no species) by none.
TEST_F(CatalogueTest, ListNamesAreEachSpeciesFirstIndexEntry) {
    // Entry n names "Bird (728 - n)", species 728 - n, but for two changes: entry 3 stands
    // for species 600 (whose own entry, 128, comes later), so species 725 has none; and entry
    // 726 stands for species 5 too, after species 5's own entry 723.
    std::vector<SpeciesIndexRecord> index = index_;
    std::reverse(index.begin(), index.end());
    index[2].dataRecord = 600;
    index[725].dataRecord = 5;
    state_.speciesIndex = index;
    std::vector<SpeciesId> species;
    for (int n : {5, 725, 600, 2, 1, 727, 0, 5, 300, 301, 302, 303})
        species.push_back(SpeciesId(n));
    const std::vector<std::string> names = indexNames(state_, species);
    ASSERT_EQ(names.size(), species.size());
    for (size_t i = 0; i < species.size(); ++i) {
        SCOPED_TRACE(species[i]);
        EXPECT_EQ(names[i], indexName(state_, species[i]));
    }
    const std::vector<std::string> expected = {"Bird 5",   "",         "Bird 725", "",
                                               "Bird 1",   "Bird 727", "",         "Bird 5",
                                               "Bird 300", "Bird 301", "Bird 302", "Bird 303"};
    EXPECT_EQ(names, expected);
}

// Before the mend an entry naming data record 728 sent every reader of regionStatus, DemoPic.dat
// and Info.dat past the end of its table.
TEST_F(CatalogueTest, AnEntryOutsideTheTablesIsRefusedOnceAtLoadNamingTheFile) {
    // Just below the range, just above it, negative, and the largest value the 16-bit field holds.
    // Each round overwrites the same entry, so nothing needs restoring in between.
    for (int16_t bad : {int16_t{0}, int16_t{728}, int16_t{-1}, int16_t{32767}}) {
        SCOPED_TRACE(bad);
        index_[41].dataRecord = bad;  // speciesNumber 42
        writeIndex();
        FileError error;
        EXPECT_FALSE(loadSpeciesIndex(state_, &error));
        EXPECT_EQ(error.path, dataPath(dir_, files::SpeciesIndex));
        EXPECT_NE(error.reason.find("record 42"), std::string::npos) << error.reason;
        EXPECT_NE(error.reason.find(std::to_string(bad)), std::string::npos) << error.reason;
        // The others keep their numbers; the refused one is never handed out.
        ASSERT_EQ(state_.speciesIndex.size(), 727u);
        // The refused entry is blanked, not erased: it still occupies place 42, but its data
        // record is now 0, which indexEntry turns into nullptr and speciesName into an empty
        // string.
        EXPECT_EQ(indexEntry(state_, 42), nullptr);
        EXPECT_EQ(speciesName(state_, 42), "");
        ASSERT_NE(indexEntry(state_, 43), nullptr);
        EXPECT_EQ(indexEntry(state_, 43)->dataRecord, 43);
        EXPECT_EQ(findSpecies(state_, "Bird 43"), 43);
    }
}

TEST_F(CatalogueTest, AFileOfAnyOtherLengthIsNamedWithItsLength) {
    writeIndex();
    auto bytes = *readWholeFile(dataPath(dir_, files::SpeciesIndex), nullptr);
    // The full file is 727 records of 38 bytes, 27,626 in all. One more byte makes no further
    // whole record, so the 727 entries are kept and the length alone is the fault.
    bytes.push_back(' ');
    ASSERT_TRUE(writeFileAtomically(dataPath(dir_, files::SpeciesIndex), bytes, nullptr));
    FileError error;
    EXPECT_FALSE(loadSpeciesIndex(state_, &error));
    EXPECT_NE(error.reason.find("27,627 bytes long"), std::string::npos) << error.reason;
    EXPECT_EQ(state_.speciesIndex.size(), 727u);

    ASSERT_TRUE(writeFileAtomically(dataPath(dir_, files::SpeciesIndex), {'x'}, nullptr));
    EXPECT_FALSE(loadSpeciesIndex(state_, &error));
    EXPECT_NE(error.reason.find("the file is 1 bytes long (0 whole records"), std::string::npos)
        << error.reason;
    // The 727 entries of the load before are gone too, since loading clears the index before it
    // reads.
    EXPECT_TRUE(state_.speciesIndex.empty());
}

TEST_F(CatalogueTest, APictureCountNoRecordCanHoldIsDamageNamingDemoPic) {
    writeIndex();
    ASSERT_TRUE(loadSpeciesIndex(state_, nullptr));
    std::vector<PictureSoundRecord> pictures(SpeciesCount);
    pictures[9].pictureCount = 1;
    pictures[99].pictureCount = 250;
    ASSERT_TRUE(
        writeFileAtomically(dataPath(dir_, files::PictureSound), encodeAll(pictures), nullptr));
    const SpeciesList list = pictureList(state_);
    ASSERT_TRUE(list.error);
    EXPECT_NE(list.error->message().find("DemoPic.dat: record 100 gives 250 pictures"),
              std::string::npos)
        << list.error->message();
    EXPECT_EQ(list.species.size(), 1u);
}

}  // namespace
}  // namespace featherly
