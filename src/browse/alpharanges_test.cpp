/*
 * Checks the alphabetical ranges at three levels: the table alone, the table against the shipped
 * alpha1.dat, and loading from a missing or cut-off file. The shipped-data test needs
 * FEATHERLY_PROGRAM_DIR; the others run without it.
 */
#include "browse/alpharanges.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "core/paths.h"
#include "core/records.h"

namespace featherly {
namespace {

TEST(AlphaRanges, CoverEveryRecordOnceInOrder) {
    // Holds the record number the next range must start at, so a gap or an overlap fails at the
    // range where it occurs.
    int next = 1;
    for (const AlphaRange& r : alphaRanges()) {
        EXPECT_EQ(r.firstRecord, next) << r.caption;
        next += r.recordCount;
    }
    EXPECT_EQ(next, SpeciesCount + 1);
    EXPECT_EQ(alphaRangeByCaption("w-z"), 13);
    EXPECT_EQ(alphaRangeByCaption("S"), 11);
    // Captions are matched whole: "Z" lies within "W-Z" but names no range.
    EXPECT_EQ(alphaRangeByCaption("Z"), -1);
}

class ShippedIndex : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
        // Stops here when the variable is unset, since a std::string must not be assigned a null
        // pointer.
        ASSERT_TRUE(dir) << "FEATHERLY_PROGRAM_DIR is not set";
        dir_ = dir;
    }
    std::string dir_;
};

TEST_F(ShippedIndex, EachRangeListsItsLettersAndAllRangesListEveryEntryOnce) {
    std::set<std::string> seen;
    for (int i = 0; i < AlphaRangeCount; ++i) {
        FileError error;
        const auto names = loadAlphaRange(dir_, i, &error);
        const AlphaRange& r = alphaRanges()[static_cast<size_t>(i)];
        ASSERT_EQ(static_cast<int>(names.size()), r.recordCount) << error.message();
        const std::string caption = r.caption;
        // For a one-letter caption such as "S" both ends are the same character, so the bounds
        // below demand exactly that letter.
        const char firstLetter = caption.front(), lastLetter = caption.back();
        for (const auto& name : names) {
            EXPECT_EQ(name.size(), SpeciesIndexRecord::NameWidth);
            EXPECT_GE(name[0], firstLetter) << name << " in " << caption;
            EXPECT_LE(name[0], lastLetter) << name << " in " << caption;
            // insert reports false for a name already seen, which catches a record listed twice,
            // within a range or across two.
            EXPECT_TRUE(seen.insert(std::string(name)).second) << name;
        }
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(SpeciesCount));
    EXPECT_TRUE(loadAlphaRange(dir_, 14, nullptr).empty());
    EXPECT_TRUE(loadAlphaRange(dir_, -1, nullptr).empty());
}

TEST(AlphaRangeFile, ShortOrMissingIndexListsWhatIsThere) {
    const auto dir = std::filesystem::temp_directory_path() / "featherly-alpha-short";
    std::filesystem::create_directories(dir);
    FileError error;
    EXPECT_TRUE(loadAlphaRange(dir.string(), 0, &error).empty());
    EXPECT_NE(error.message().find("alpha1.dat"), std::string::npos);

    // Ten blank records are fewer than the first range asks for, so the load must return those ten
    // and still report an error.
    std::vector<uint8_t> bytes(10 * SpeciesIndexRecord::Size, ' ');
    ASSERT_TRUE(writeFileAtomically(dataPath(dir.string(), files::SpeciesIndex), bytes, nullptr));
    error = {};
    EXPECT_EQ(loadAlphaRange(dir.string(), 0, &error).size(), 10u);
    EXPECT_NE(error.reason.find("missing"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace featherly
