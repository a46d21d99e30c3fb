/*
 * Pins down the group table that the windows and the search share. One test ties row order,
 * search-type numbers and list positions together, one covers lookup by text, and the last
 * compares whole columns with the expected sets. A row that is added, moved or mistyped should
 * fail here before it misleads a window.
 */
#include "fieldmarks/groups.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace featherly {
namespace {

TEST(Groups, ThirteenInSearchTypeOrderAndListedBetweenTheThreeListTypes) {
    const auto& all = groups();
    ASSERT_EQ(all.size(), 13u);
    const auto& texts = searchTypeTexts();
    ASSERT_EQ(texts.size(), 16u);
    EXPECT_EQ(texts[0], "Alphabetical");
    EXPECT_EQ(texts[1], "By Song");
    EXPECT_EQ(texts[15], "Show all Pictures");
    for (size_t i = 0; i < all.size(); ++i) {
        // Row 0 must be search type 2 and row 12 search type 14; the same shift of 2 leads to the
        // row's text in the list.
        EXPECT_EQ(all[i].searchType, static_cast<int>(i) + 2);
        EXPECT_EQ(texts[i + 2], all[i].listText);
        // Compares addresses, so the lookup has to return the table's own row and not an equal
        // copy.
        EXPECT_EQ(groupBySearchType(all[i].searchType), &all[i]);
    }
    // 0, 1 and 15 are valid list positions that stand for no group, while -1 and 16 lie outside
    // the list.
    for (int t : {-1, 0, 1, 15, 16}) EXPECT_EQ(groupBySearchType(t), nullptr) << t;
}

TEST(Groups, LookUpByListTextIgnoresCaseOnly) {
    ASSERT_NE(groupByListText("duck-like birds"), nullptr);
    EXPECT_STREQ(groupByListText("duck-like birds")->windowName, "frmDuck");
    EXPECT_STREQ(groupByListText("GEESE, SWANS")->file, "goose.dat");
    EXPECT_EQ(groupByListText("Geese"), nullptr);
    EXPECT_EQ(groupByListText("By Song"), nullptr);
    EXPECT_EQ(groupByListText(""), nullptr);
}

// The facts the windows and the search rely on, checked as sets so that a slip in one row
// of the table shows.
TEST(Groups, TableFactsThatOtherWindowsDependOn) {
    std::set<int> resets, familyRecords, songbird;
    std::set<std::string> files, windows;
    for (const GroupInfo& g : groups()) {
        if (g.closing == Closing::ResetsSearchType) resets.insert(g.searchType);
        if (g.familyRecord != 0) {
            // The insert reports false for a number already present, which would mean two windows
            // showing the same family text.
            EXPECT_TRUE(familyRecords.insert(g.familyRecord).second) << g.windowName;
            EXPECT_STRNE(g.familyPanel, "") << g.windowName;
        } else {
            // A window without a family record must not name a panel either, and one with a record
            // must, so the two fields change together.
            EXPECT_STREQ(g.familyPanel, "") << g.windowName;
        }
        if (g.kind == RecordKind::Songbird) songbird.insert(g.searchType);
        files.insert(g.file);
        windows.insert(g.windowName);
    }
    EXPECT_EQ(resets, (std::set<int>{2, 6, 7, 9, 12, 13}));
    // Ten groups show a text. Record 6 is used by no row, so the gap is expected.
    EXPECT_EQ(familyRecords, (std::set<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11}));
    EXPECT_EQ(songbird, std::set<int>{12});
    EXPECT_EQ(files,
              (std::set<std::string>{"prey.dat", "ducks.dat", "goose.dat", "ground.dat", "gull.dat",
                                     "Hummer.dat", "other.dat", "Owl.dat", "perch.dat", "shore.dat",
                                     "Song.dat", "wood.dat", "waders.dat"}));
    // A set drops duplicates, so a size of 13 proves that no two groups share a window name.
    EXPECT_EQ(windows.size(), 13u);

    // The rows checked from here on are the ones that depart from their neighbours, in panel name,
    // button name or lettering, and so are easily "corrected" by mistake.
    const GroupInfo* goose = groupBySearchType(4);
    EXPECT_STREQ(goose->familyPanel, "txtGoose");
    EXPECT_FALSE(goose->familyScrollBar);
    const GroupInfo* song = groupBySearchType(12);
    EXPECT_STREQ(song->clearButton, "cmbreset");
    EXPECT_EQ(song->heightTwips, 6100);
    EXPECT_EQ(song->widthTwips, 9045);
    EXPECT_STREQ(groupBySearchType(9)->windowName, "frmOwl");
    EXPECT_STREQ(groupBySearchType(13)->title, "Tree Clinging Birds Field marks");
}

}  // namespace
}  // namespace featherly
