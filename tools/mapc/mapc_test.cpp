// The map compiler's parts on small made-up outlines: ring splitting as the gmt-dcw file
// stores rings, and neighbours that share their border exactly after simplification.
#include <gtest/gtest.h>

#include <map>

#include "mapc/dcw.h"
#include "mapc/topology.h"

namespace featherly::mapc {
namespace {

TEST(SplitRings, OpensARingAtEachMarkerAndDequantises) {
    const unsigned short M = 65535;
    const std::vector<unsigned short> lon = {M, 0, 100, 100, M, 10, 20, 30, 40};
    const std::vector<unsigned short> lat = {0, 0, 0, 50, 0, 5, 5, 6, 7};
    const auto rings = splitRings(lon, lat, 250.0, 100.0, 40.0, 10.0);
    ASSERT_EQ(rings.size(), 2u);
    ASSERT_EQ(rings[0].size(), 3u);
    EXPECT_DOUBLE_EQ(rings[0][1].lon, 251.0);  // min + value / scale
    EXPECT_DOUBLE_EQ(rings[0][2].lat, 45.0);
    EXPECT_EQ(rings[1].size(), 4u);
    // A stray pair of points is no ring.
    EXPECT_TRUE(splitRings({M, 1, 2}, {0, 1, 2}, 0, 1, 0, 1).empty());
}

std::vector<MapPoint> square(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Two neighbours digitised apart, leaving a sliver between them narrower than a cell: after
// the grid and the tracing they meet along the same points, with the sliver gone.
TEST(TraceRegions, NeighboursShareOneSimplifiedBorder) {
    LabelGrid grid({0, 0, 100000, 50000}, 1000);
    Outline west{1, {square(0, 0, 49700, 50000)}};
    Outline east{2, {square(50200, 0, 100000, 50000)}};
    // A wavy east coast, so that the simplification has something to take out.
    std::vector<MapPoint> wavy;
    for (int i = 0; i <= 50; ++i) wavy.push_back({100000.f + (i % 2) * 400.f, i * 1000.f});
    east.rings[0] = {{50200, 0}};
    east.rings[0].insert(east.rings[0].end(), wavy.begin(), wavy.end());
    east.rings[0].push_back({50200, 50000});
    grid.fill(west);
    grid.fill(east);
    grid.closeSlivers();
    const auto rings = traceRegions(grid, 1500);
    ASSERT_EQ(rings[1].size(), 1u);
    ASSERT_EQ(rings[2].size(), 1u);
    std::map<std::pair<float, float>, int> points;
    for (int label : {1, 2})
        for (MapPoint p : rings[static_cast<size_t>(label)][0]) ++points[{p.x, p.y}];
    int shared = 0;
    for (const auto& [p, n] : points) shared += n == 2;
    EXPECT_EQ(shared, 2);  // the border's two ends: one straight line kept once for both
    EXPECT_LE(rings[2][0].size(), 6u);  // the waves, under the tolerance, are gone
    RegionShape w, e;
    w.rings = rings[1];
    e.rings = rings[2];
    w.bounds = {-1e9f, -1e9f, 1e9f, 1e9f};
    e.bounds = w.bounds;
    // No point between them belongs to neither or to both.
    for (float y = 500; y < 50000; y += 1000)
        for (float x = 45000; x < 55000; x += 250)
            EXPECT_EQ(contains(w, {x, y}) + contains(e, {x, y}), 1) << x << ", " << y;
}

TEST(TraceRegions, SmallIslandsGoButARegionKeepsItsLargestPart) {
    LabelGrid grid({0, 0, 60000, 20000}, 1000);
    Outline big{1, {square(0, 0, 20000, 20000), square(30000, 5000, 32000, 7000)}};
    Outline tiny{2, {square(45000, 5000, 48000, 8000)}};
    grid.fill(big);
    grid.fill(tiny);
    grid.dropSmallPieces(50);
    const auto rings = traceRegions(grid, 500);
    EXPECT_EQ(rings[1].size(), 1u);  // the 4-cell island is gone
    EXPECT_EQ(rings[2].size(), 1u);  // 9 cells, but all there is of region 2
}

TEST(SimplifyLine, KeepsEndsAndPointsBeyondTheTolerance) {
    const std::vector<MapPoint> line = {{0, 0}, {1, 0.1f}, {2, 0}, {3, 5}, {4, 0}};
    const auto kept = simplifyLine(line, 0.5);
    EXPECT_EQ(kept, (std::vector<MapPoint>{{0, 0}, {2, 0}, {3, 5}, {4, 0}}));
}

}  // namespace
}  // namespace featherly::mapc
