// The compiled species index and the shipped settings file, read back from the program
// directory the build fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "app/settings.h"
#include "core/bytes.h"
#include "core/paths.h"
#include "core/recordfile.h"
#include "core/text.h"
#include "search/catalogue.h"
#include "search/texts.h"

namespace featherly {
namespace {

class ShippedData : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
        ASSERT_TRUE(dir) << "FEATHERLY_PROGRAM_DIR is not set";
        state_.programDirectory = dir;
    }
    AppState state_;
};

TEST_F(ShippedData, IndexIsAlphabeticalAndMapsOntoEveryDataRecordOnce) {
    FileError error;
    ASSERT_TRUE(loadSpeciesIndex(state_, &error)) << error.message();
    std::set<int> records;
    for (size_t i = 0; i < state_.speciesIndex.size(); ++i) {
        const SpeciesIndexRecord& r = state_.speciesIndex[i];
        EXPECT_TRUE(records.insert(r.dataRecord).second) << r.indexName;
        EXPECT_GE(r.dataRecord, 1);
        EXPECT_LE(r.dataRecord, SpeciesCount);
        // Every family code names a family (67 through its sub-family).
        EXPECT_FALSE(familyName(r.familyCode, r.subfamilyCode).empty()) << r.indexName;
        if (i > 0) {
            EXPECT_LT(lowerCase(trimmed(state_.speciesIndex[i - 1].indexName)),
                      lowerCase(trimmed(r.indexName)));
        }
        EXPECT_NE(r.indexName[0], ' ') << "record " << i + 1;
    }
    EXPECT_EQ(records.size(), static_cast<size_t>(SpeciesCount));
}

TEST_F(ShippedData, OtherCatalogueFilesHoldOneRecordPerSpecies) {
    const struct {
        const char* file;
        size_t recordLength;
    } files[] = {{files::PictureSound, PictureSoundRecord::Size},
                 {files::SpeciesInfo, SpeciesInfoRecord::Size},
                 {files::RegionStatus, RegionStatusRecord::Size},
                 {files::Pages, PageRecord::Size}};
    for (const auto& f : files) {
        FileError error;
        const auto bytes = readWholeFile(dataPath(state_.programDirectory, f.file), &error);
        ASSERT_TRUE(bytes) << error.message();
        EXPECT_EQ(bytes->size(), f.recordLength * SpeciesCount) << f.file;
    }
}

TEST_F(ShippedData, SettingsAreOneWholeRecordOfSensibleValues) {
    FileError error;
    const auto bytes = readWholeFile(dataPath(state_.programDirectory, files::Settings), &error);
    ASSERT_TRUE(bytes) << error.message();
    ASSERT_EQ(bytes->size(), SettingsRecord::Size);
    // The shipped file is the one a fresh installation has; a developer's saved settings in a
    // build tree are left alone by the build, so only their sense is checked here.
    ASSERT_TRUE(restoreSettings(state_, &error)) << error.message();
    for (size_t offset : {settings::Summer, settings::Migrating, settings::Winter,
                          settings::Vagrants, settings::VeryRare, settings::UseInches}) {
        const int16_t flag = state_.settings.integerAt(offset);
        EXPECT_TRUE(flag == 0 || flag == 1) << "offset " << offset << " holds " << flag;
    }
    EXPECT_GE(state_.referenceBook, 1);
    EXPECT_LE(state_.referenceBook, 5);
}

}  // namespace
}  // namespace featherly
