#include "core/namelist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace featherly {
namespace {

// A list handed on by copy or move (the start-up list, a search's list kept for later) must
// still read its own names, blank and empty ones included.
TEST(NameList, CopiesAndMovesKeepEveryNameWhole) {
    NameList list;
    list.reserve(2, 30);
    for (const char* name : {"Mallard                       ", "", "Loon, Common", " "})
        list.push_back(name);
    NameList copy = list;
    list.push_back("Wren, Carolina");
    NameList moved = std::move(list);
    const std::vector<std::string> expected = {"Mallard                       ", "", "Loon, Common",
                                               " "};
    EXPECT_EQ(copy, expected);
    ASSERT_EQ(moved.size(), 5u);
    EXPECT_EQ(moved.back(), "Wren, Carolina");
    EXPECT_EQ(moved[2], "Loon, Common");
    EXPECT_NE(std::find(moved.begin(), moved.end(), "Loon, Common"), moved.end());
    EXPECT_EQ(std::find(moved.begin(), moved.end(), "Loon"), moved.end());
    EXPECT_TRUE(NameList{}.empty());
}

}  // namespace
}  // namespace featherly
