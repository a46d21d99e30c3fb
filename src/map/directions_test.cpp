/*
 * Checks direction choices on one small layout of seven places, including starts and directions
 * that must give -1.
 */
#include "map/directions.h"

#include <gtest/gtest.h>

namespace featherly {
namespace {

TEST(RegionInDirection, NearestRoughlyThatWayWithSidewaysStepsCountingDouble) {
    const std::vector<RegionPlace> places = {
        {0, 100, 100}, {1, 160, 100}, {2, 130, 150}, {3, 100, 40},
        {4, 300, 102}, {5, 125, 70},  {6, 40, 200},
    };
    struct Case {
        int from, dx, dy, expected;
        const char* why;
    };
    // In the first case region 1 scores 60. Region 5 lies 25 along and 30 across, so it scores 25
    // + 2 * 30 = 85 and loses although it is nearer in a straight line.
    const Case cases[] = {
        {0, 1, 0, 1, "on the axis beats nearer ones off it"},
        {0, 0, 1, 2, "down and a little to the side"},
        {0, 0, -1, 3, "straight up"},
        {0, -1, 0, 6, "far off the axis but within 60 degrees"},
        {1, 1, 0, 4, "the only one that way"},
        {4, 1, 0, -1, "nothing further right"},
        {4, -1, 0, 1, "the nearest back along the row"},
        {3, 0, 1, 0, "region 5 is nearer but to the side"},
        {9, 1, 0, -1, "an unknown start"},
        {0, 0, 0, -1, "no direction"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(regionInDirection(places, c.from, c.dx, c.dy), c.expected) << c.why;
}

}  // namespace
}  // namespace featherly
