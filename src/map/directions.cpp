/*
 * Picks the neighbouring region for an arrow key by splitting the way to each place into a part
 * along the arrow and a part across it, then taking the lowest score.
 */
#include "map/directions.h"

#include <cmath>
#include <limits>

namespace featherly {

int regionInDirection(const std::vector<RegionPlace>& places, int from, int dx, int dy) {
    const RegionPlace* start = nullptr;
    for (const RegionPlace& p : places)
        if (p.code == from) start = &p;
    if (!start || (dx == 0 && dy == 0)) return -1;
    const double length = std::hypot(dx, dy);
    const double ux = dx / length, uy = dy / length;
    // tan 60 degrees: wide enough that a region up and to one side is still found.
    const double widest = std::sqrt(3.0);
    int best = -1;
    double bestScore = std::numeric_limits<double>::infinity();
    for (const RegionPlace& p : places) {
        if (p.code == from) continue;
        const double vx = p.x - start->x, vy = p.y - start->y;
        const double along = vx * ux + vy * uy;
        const double across = std::fabs(vx * uy - vy * ux);
        // Places behind or level with the start are dropped. With 30 along, up to about 51.9
        // across is allowed.
        if (along <= 0 || across > widest * along) continue;
        const double score = along + 2 * across;
        // The strict comparison lets the earlier place in the list win a tie.
        if (score < bestScore) {
            bestScore = score;
            best = p.code;
        }
    }
    return best;
}

}  // namespace featherly
