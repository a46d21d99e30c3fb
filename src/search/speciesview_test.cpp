// The species description on the shipped data set, and on a program directory without data.
#include "search/speciesview.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/paths.h"
#include "regions/regionstatus.h"
#include "search/catalogue.h"

namespace featherly {
namespace {

// Loads the species index and the statuses of region 62 from the directory that the environment
// names. No settings are restored, so the tests start with AppState's default units, which
// BlueJayInBothUnits takes to be inches.
class ShippedSpecies : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
        // Fatal, because a null pointer must not be assigned to the string below; GoogleTest then
        // skips the test body.
        ASSERT_TRUE(dir) << "FEATHERLY_PROGRAM_DIR is not set";
        state_.programDirectory = dir;
        FileError error;
        ASSERT_TRUE(loadSpeciesIndex(state_, &error)) << error.message();
        ASSERT_TRUE(loadRegionStatus(state_, 62, &error)) << error.message();
    }
    AppState state_;
};

TEST_F(ShippedSpecies, EveryEntryIsDescribedWithoutErrorsAndItsFilesExist) {
    for (int n = 1; n <= SpeciesCount; ++n) {
        const auto view = describeEntry(state_, n);
        // Fatal, as the checks below dereference the view.
        ASSERT_TRUE(view) << n;
        EXPECT_TRUE(view->errors().empty()) << view->indexName;
        EXPECT_EQ(view->speciesNumber, n);
        EXPECT_FALSE(view->name.empty());
        EXPECT_FALSE(view->family.empty()) << view->indexName;
        EXPECT_TRUE(view->size) << view->indexName;
        EXPECT_FALSE(view->status[0].empty()) << view->indexName;
        // Holds for a species without pictures too, since its path is then that of the "no
        // picture" note.
        EXPECT_TRUE(std::filesystem::exists(view->firstPicturePath)) << view->firstPicturePath;
        for (const SpeciesPicture& p : view->pictures) {
            EXPECT_TRUE(std::filesystem::exists(p.path)) << p.path;
            EXPECT_TRUE(p.caption) << p.baseName;
        }
        if (view->hasRecording) {
            EXPECT_TRUE(std::filesystem::exists(view->recordingPath)) << view->recordingPath;
        }
        // The same species through its data record.
        const auto same = describeSpecies(state_, view->species);
        ASSERT_TRUE(same);
        // describeSpecies goes through the first entry for a record, so this also fails if two
        // entries share one data record.
        EXPECT_EQ(same->speciesNumber, n);
    }
}

TEST_F(ShippedSpecies, BlueJayInBothUnits) {
    const int n = findSpecies(state_, "Blue Jay");
    ASSERT_NE(n, 0);
    auto view = describeEntry(state_, n);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->indexName, "Jay, Blue");
    EXPECT_EQ(view->name, "Blue Jay");
    ASSERT_TRUE(view->size);
    EXPECT_NE(view->size->find("Inches"), std::string::npos) << *view->size;
    // The last character that is not a blank must be the last of all, which shows that the
    // trailing blanks were trimmed.
    EXPECT_EQ(view->account.find_last_not_of(' '), view->account.size() - 1);
    state_.useInches = SizeUnit::Centimetres;
    // The size text is made when the view is built, so a change of units needs a new description.
    view = describeEntry(state_, n);
    EXPECT_NE(view->size->find("Centimetres"), std::string::npos) << *view->size;
    state_.useInches = SizeUnit::Other;  // neither: the window keeps its label
    EXPECT_FALSE(describeEntry(state_, n)->size);
}

TEST_F(ShippedSpecies, OneNameLookUpForListsAndTypedNames) {
    const int n = findSpecies(state_, "Jay, Blue");
    ASSERT_NE(n, 0);
    // The padded field as a list shows it, a typed name in any case, the English name.
    for (const char* name :
         {"Jay, Blue                     ", "jay, blue", "  BLUE JAY ", "Blue Jay"})
        EXPECT_EQ(findSpecies(state_, name), n) << name;
    // Two swapped letters find nothing: the look-up does not offer the nearest name.
    EXPECT_EQ(findSpecies(state_, "Jay, Bleu"), 0);
    EXPECT_EQ(findSpecies(state_, ""), 0);
}

// Needs no files: the look-up works on an index filled in by hand.
TEST(SpeciesView, FirstOfTwoEqualNamesWinsAndAnExactNameBeatsAFoldedOne) {
    AppState state;
    state.speciesIndex.resize(3);
    state.speciesIndex[0].indexName = "Goose, snow";
    state.speciesIndex[1].indexName = "Goose, Snow";
    state.speciesIndex[2].indexName = "Goose, Snow";
    // Results count from 1. Entries 2 and 3 both match exactly and the first of them wins,
    // although entry 1 matches when case is ignored.
    EXPECT_EQ(findSpecies(state, "Goose, Snow"), 2);
    // No entry has these capitals, so the first match without regard to case is expected.
    EXPECT_EQ(findSpecies(state, "goose, SNOW"), 1);
    // In English word order the preference for exact capitals is not expected to apply, so entry 1
    // comes first.
    EXPECT_EQ(findSpecies(state, "Snow Goose"), 1);
}

TEST(SpeciesView, MissingFilesLeaveABlankDescriptionThatNamesThem) {
    AppState state;
    state.programDirectory = "/nonexistent-featherly-directory";
    state.speciesIndex.resize(1);
    state.speciesIndex[0].indexName = "Jay, Blue";
    // Differs from the entry number 1, so that a mix-up of the two would show; record 6, asked for
    // at the end, belongs to no entry.
    state.speciesIndex[0].dataRecord = 5;
    const auto view = describeEntry(state, 1);
    ASSERT_TRUE(view);
    const auto errors = view->errors();
    // Fatal, because the next lines index into the list.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].path, dataPath(state.programDirectory, files::PictureSound));
    EXPECT_EQ(errors[1].path, dataPath(state.programDirectory, files::SpeciesInfo));
    EXPECT_EQ(errors[2].path, dataPath(state.programDirectory, files::Pages));
    EXPECT_TRUE(view->pictures.empty());
    EXPECT_EQ(view->firstPicturePath, dataPath(state.programDirectory, files::NoPicture));
    EXPECT_FALSE(view->hasRecording);
    EXPECT_EQ(view->pageText, "  Page  No Reference");  // as the window has always shown it
    EXPECT_EQ(view->account, "");
    // No region was loaded, and a species without a status code gets this line.
    EXPECT_EQ(view->status[0], "Does not occur in this region");
    // With a single entry, 0 and 2 are the numbers just outside the valid range.
    EXPECT_FALSE(describeEntry(state, 0));
    EXPECT_FALSE(describeEntry(state, 2));
    EXPECT_FALSE(describeSpecies(state, SpeciesId(6)));
}

}  // namespace
}  // namespace featherly
