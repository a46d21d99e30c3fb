/*
 * Runs a table of placements through placeBeside and compares each result with a rectangle worked
 * out by hand. The rows take each side in its order of preference, then the cases with no free
 * side, an oversized window and no anchor.
 */
#include "core/geometry.h"

#include <gtest/gtest.h>

namespace featherly {
namespace {

struct PlaceCase {
    const char* what;
    AreaRect anchor;
    int width, height;
    AreaRect placed;
};

// An area of 1000 x 700 at (0, 0).
TEST(PlaceBeside, InsideTheAreaAndBesideTheAnchorWhereThereIsRoom) {
    const AreaRect area{0, 0, 1000, 700};
    // In the "no room anywhere" row, right and left each hide 500 x 500 of the anchor, below and
    // above 600 x 500; right is tried first and wins the tie at left 400.
    const PlaceCase cases[] = {
        {"to the right", {50, 40, 500, 400}, 400, 300, {550, 40, 400, 300}},
        {"to the left", {480, 40, 500, 400}, 400, 300, {80, 40, 400, 300}},
        {"below", {200, 20, 600, 300}, 500, 350, {200, 320, 500, 350}},
        {"above", {200, 400, 600, 300}, 500, 350, {200, 50, 500, 350}},
        {"below, where the sides have no room", {50, 400, 100, 100}, 900, 200, {50, 500, 900, 200}},
        {"no room anywhere: covers the anchor least",
         {100, 100, 800, 500},
         600,
         600,
         {400, 100, 600, 600}},
        {"larger than the area: the area", {100, 100, 200, 200}, 1600, 900, {0, 0, 1000, 700}},
        {"no anchor: centred", {0, 0, 0, 0}, 400, 300, {300, 200, 400, 300}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        const AreaRect r = placeBeside(area, c.width, c.height, c.anchor);
        EXPECT_EQ(r, c.placed) << r.left << "," << r.top << " " << r.width << "x" << r.height;
        // Checked apart from the table, so an expected rectangle mistakenly written outside the
        // area fails too.
        EXPECT_GE(r.left, area.left);
        EXPECT_GE(r.top, area.top);
        EXPECT_LE(r.left + r.width, area.left + area.width);
        EXPECT_LE(r.top + r.height, area.top + area.height);
    }
}

}  // namespace
}  // namespace featherly
