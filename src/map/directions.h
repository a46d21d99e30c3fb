#pragma once
// Moving from region to region with the arrow keys. Regions are irregular and the small ones
// are markers, so "the region to the right" is the nearest place roughly in that direction,
// judged from where each region shows (its marker or a point well inside it) on the screen.
#include <vector>

namespace featherly {

struct RegionPlace {
    int code = -1;
    double x = 0;  // screen coordinates: x to the right, y down
    double y = 0;
};

// The region an arrow (dx, dy: one of (1, 0), (-1, 0), (0, 1), (0, -1); y down) leads to from
// region `from`: among the places within 60 degrees of that direction, the one nearest along
// it, with a step sideways counting twice as far. -1 when nothing lies that way or `from` has
// no place.
int regionInDirection(const std::vector<RegionPlace>& places, int from, int dx, int dy);

}  // namespace featherly
