// The shipped map file, and the map file reader against damaged files.
#include "map/regionmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "core/paths.h"
#include "regions/regiontable.h"

namespace featherly {
namespace {

// The file is read once, on the first call, and shared by the ShippedMap tests. A failed read is
// reported in the test that happens to call first; after that an empty map stands in, so the
// return value is valid either way.
const RegionMap& shippedMap() {
    static const RegionMap map = [] {
        const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
        FileError error;
        // Without the environment variable the map is looked for in the working directory.
        auto m = readMapFile(dataPath(dir ? dir : ".", MapFileName), &error);
        if (!m) ADD_FAILURE() << error.message();
        return m.value_or(RegionMap{});
    }();
    return map;
}

// Comparing whole sets catches both a missing code and a foreign one. A repeated code would vanish
// in a set, but decodeMap already refuses such a file.
TEST(ShippedMap, HoldsEveryProvinceAndStateAndNothingElse) {
    std::set<int> codes;
    for (const RegionShape& r : shippedMap().regions) codes.insert(r.code);
    std::set<int> expected;
    for (int c = 0; c < ProvinceCount + StateCount; ++c) expected.insert(c);
    EXPECT_EQ(codes, expected);
}

TEST(ShippedMap, IsSmallEnoughToDrawInMilliseconds) {
    EXPECT_LT(shippedMap().pointCount(), 60000u);
}

// Every point of a region, taken back to longitude and latitude, lies within its country:
// a mix-up of region codes or a projection fault puts a province in the United States.
TEST(ShippedMap, EachRegionLiesWithinItsCountry) {
    const RegionMap& map = shippedMap();
    const AlbersConic projection = map.projection();
    for (const RegionShape& r : map.regions) {
        // Codes below ProvinceCount are Canadian and the states follow. Alaska, code 13, needs
        // bounds of its own.
        const bool canada = r.code < ProvinceCount;
        const bool alaska = r.code == 13;
        for (const auto& ring : r.rings)
            for (MapPoint p : ring) {
                const GeoPoint g = projection.inverse(p.x, p.y);
                // The ASSERTs below end the test at the first bad point, so the trace has to name
                // the region and the position.
                SCOPED_TRACE(std::string(findRegion(r.code)->name) + " at " +
                             std::to_string(g.lon) + ", " + std::to_string(g.lat));
                if (canada) {
                    // The Canadian and southern bounds overlap: 45 north, 100 west fits both. A
                    // mix-up therefore shows only through points outside the overlap, such as 60
                    // north in a state or 30 north in a province.
                    ASSERT_TRUE(g.lat > 41.6 && g.lat < 83.2 && g.lon > -141.1 && g.lon < -52.5);
                } else if (alaska) {
                    // Alaska lies on both sides of the 180 degree meridian, so its longitudes form
                    // two ranges: 179.5 passes by the first and -150 by the second.
                    ASSERT_TRUE(g.lat > 51.0 && g.lat < 71.5 && (g.lon > 172.0 || g.lon < -129.9));
                } else {
                    ASSERT_TRUE(g.lat > 24.4 && g.lat < 49.4 && g.lon > -124.9 && g.lon < -66.8);
                }
            }
    }
}

// A place well inside each region, and the region the map finds there.
struct Place {
    // Latitude comes first here, while AlbersConic::forward takes longitude first.
    double lat, lon;
    int code;
};
// There are 64 places for 62 codes, since codes 0 and 11 have two each.
const Place Places[] = {
    {64.0, -120.0, 0},  {64.3, -96.0, 0},   {63.0, -136.0, 1},  {54.0, -124.0, 2},
    {54.0, -114.0, 3},  {54.0, -106.0, 4},  {56.0, -97.0, 5},   {50.0, -86.0, 6},
    {52.0, -72.0, 7},   {46.5, -66.5, 8},   {46.3, -63.25, 9},  {45.2, -63.0, 10},
    {48.5, -56.0, 11},  {53.5, -62.0, 11},  {32.8, -86.8, 12},  {64.0, -150.0, 13},
    {34.3, -111.7, 14}, {34.8, -92.4, 15},  {37.0, -119.5, 16}, {39.0, -105.5, 17},
    {41.6, -72.7, 18},  {39.0, -75.5, 19},  {38.9, -77.02, 20}, {28.5, -81.7, 21},
    {32.7, -83.4, 22},  {44.0, -114.7, 23}, {40.0, -89.2, 24},  {40.0, -86.2, 25},
    {42.0, -93.5, 26},  {38.5, -98.4, 27},  {37.5, -85.3, 28},  {31.0, -92.0, 29},
    {45.3, -69.2, 30},  {39.4, -77.3, 31},  {42.35, -71.9, 32}, {43.5, -84.6, 33},
    {46.0, -94.3, 34},  {32.7, -89.7, 35},  {38.4, -92.4, 36},  {47.0, -109.6, 37},
    {41.5, -99.8, 38},  {39.3, -116.6, 39}, {43.7, -71.6, 40},  {40.1, -74.6, 41},
    {34.4, -106.1, 42}, {42.9, -75.5, 43},  {35.6, -79.4, 44},  {47.5, -100.5, 45},
    {40.3, -82.8, 46},  {35.5, -97.5, 47},  {44.0, -120.5, 48}, {40.9, -77.8, 49},
    {41.7, -71.55, 50}, {33.9, -80.9, 51},  {44.4, -100.2, 52}, {35.8, -86.4, 53},
    {31.5, -99.3, 54},  {39.3, -111.7, 55}, {44.0, -72.7, 56},  {37.5, -78.8, 57},
    {47.4, -120.5, 58}, {38.6, -80.6, 59},  {44.6, -89.9, 60},  {43.0, -107.5, 61},
};

TEST(ShippedMap, FindsEachRegionAtAPlaceInsideIt) {
    const RegionMap& map = shippedMap();
    const AlbersConic projection = map.projection();
    std::set<int> seen;
    for (const Place& place : Places) {
        const ProjectedPoint q = projection.forward(place.lon, place.lat);
        const int found = regionAt(map, {static_cast<float>(q.x), static_cast<float>(q.y)});
        EXPECT_EQ(found, place.code)
            << place.lat << ", " << place.lon << " should be in " << findRegion(place.code)->name;
        EXPECT_EQ(regionAtGeo(map, place.lon, place.lat), place.code);
        seen.insert(place.code);
        // The point the map keeps inside each region is inside it.
        if (const RegionShape* r = map.find(place.code)) {
            EXPECT_EQ(regionAt(map, r->inside), place.code);
        }
    }
    EXPECT_EQ(seen.size(), 62u);
}

TEST(ShippedMap, TheAleutiansRunOnAcrossTheDateLine) {
    const RegionMap& map = shippedMap();
    const AlbersConic projection = map.projection();
    // Either side of 180 degrees the projected coast moves on, not across the map.
    const ProjectedPoint west = projection.forward(179.5, 51.8);
    // The two points are one degree of longitude apart, about 69 km at this latitude, so the 100
    // km limit leaves room for distortion. A jump across the map would be thousands of kilometres.
    const ProjectedPoint east = projection.forward(-179.5, 51.8);
    EXPECT_LT(std::hypot(west.x - east.x, west.y - east.y), 100000.0);
    // 179.5 east lies west of 179.5 west, so its x must be the smaller.
    EXPECT_LT(west.x, east.x);
}

// Neighbours share their borders point for point: an edge of the map belongs to one region
// (a coast) or to exactly two (a border drawn once for both), never to three.
TEST(ShippedMap, NeighboursShareTheirBordersExactly) {
    const RegionMap& map = shippedMap();
    // The keys compare floats exactly, so two regions share an edge only if both end points are
    // identical, not merely close.
    std::map<std::tuple<float, float, float, float>, int> edges;
    for (const RegionShape& r : map.regions)
        for (const auto& ring : r.rings)
            for (size_t i = 0; i < ring.size(); ++i) {
                // The modulo closes the ring, whose first point is not repeated at the end: four
                // points give the edges 0-1, 1-2, 2-3 and 3-0.
                MapPoint a = ring[i], b = ring[(i + 1) % ring.size()];
                // Neighbours may walk the same border in opposite directions. Ordering the ends
                // gives one key for both: (5,0) to (2,0) and (2,0) to (5,0) each become (2,0,5,0).
                if (std::tie(b.x, b.y) < std::tie(a.x, a.y)) std::swap(a, b);
                ++edges[{a.x, a.y, b.x, b.y}];
            }
    int shared = 0;
    for (const auto& [edge, count] : edges) {
        EXPECT_LE(count, 2);
        shared += count == 2;
    }
    // Without this the test would also pass on a map where no borders are shared, since every
    // count would then be 1.
    EXPECT_GT(shared, 1000);
}

// The neighbour table the data build checks the statuses against: land and lake borders,
// never a single point, never across the sea.
TEST(ShippedMap, SharedBordersMakeTheNeighbourTable) {
    const auto table = sharedBorders(shippedMap());
    ASSERT_EQ(table.size(), 62u);
    auto names = [&](const char* region) {
        std::set<std::string> out;
        for (int code : table[static_cast<size_t>(findRegionByName(region)->code)])
            out.insert(std::string(findRegion(code)->name));
        return out;
    };
    using Names = std::set<std::string>;
    EXPECT_EQ(names("West Virginia"),
              (Names{"Kentucky", "Maryland", "Ohio", "Pennsylvania", "Virginia"}));
    EXPECT_EQ(names("Dist. of Columbia"), (Names{"Maryland", "Virginia"}));
    EXPECT_EQ(names("Maine"), (Names{"New Brunswick", "New Hampshire", "Quebec"}));
    EXPECT_TRUE(names("Prince Edward Island").empty());
    EXPECT_EQ(names("Northwest Territories").count("Manitoba"), 1u);  // Nunavut's border
    EXPECT_EQ(names("Arizona").count("Colorado"), 0u);                // the Four Corners
    for (size_t code = 0; code < table.size(); ++code)
        for (int other : table[code]) {
            const auto& back = table[static_cast<size_t>(other)];
            EXPECT_TRUE(std::binary_search(back.begin(), back.end(), static_cast<int>(code)))
                << code << " " << other;
        }
}

// No point of the map lies in two regions, and a point just off a coast lies in no other
// region: what independent simplification of each outline would leave (slivers and gaps
// of up to the tolerance along every border) cannot occur.
TEST(ShippedMap, NeighboursNeitherOverlapNorLeaveGaps) {
    const RegionMap& map = shippedMap();
    const MapBox& b = map.bounds;
    int overlaps = 0;
    // A grid of points 10 km apart samples the map for overlaps. Slivers thinner than that can
    // slip between the points, which is why the edges are probed separately below.
    for (float y = b.bottom; y < b.top; y += 10000)
        for (float x = b.left; x < b.right; x += 10000) {
            int inside = 0;
            // Each region is asked in turn, because regionAt returns a single code and could not
            // reveal a second region at the same point.
            for (const RegionShape& r : map.regions) inside += contains(r, {x, y});
            overlaps += inside > 1;
        }
    EXPECT_EQ(overlaps, 0);

    std::map<std::tuple<float, float, float, float>, int> edges;
    for (const RegionShape& r : map.regions)
        for (const auto& ring : r.rings)
            for (size_t i = 0; i < ring.size(); ++i) {
                MapPoint a = ring[i], c = ring[(i + 1) % ring.size()];
                if (std::tie(c.x, c.y) < std::tie(a.x, a.y)) std::swap(a, c);
                ++edges[{a.x, a.y, c.x, c.y}];
            }
    int gaps = 0, coast = 0;
    // The probes stand a quarter of the tolerance off the edge, near enough to land in a neighbour
    // across a narrow gap. A tolerance of 3000 m gives 750 m.
    const float off = static_cast<float>(map.tolerance / 4);
    for (const auto& [e, count] : edges) {
        // An edge counted twice is a shared border. Borders that did not match would be counted
        // once each, pass for coast here, and show a different region on either side.
        if (count != 1) continue;
        const auto [ax, ay, cx, cy] = e;
        const float len = std::hypot(cx - ax, cy - ay);
        // Very short edges are skipped; a length of zero would divide by zero below.
        if (len < 1) continue;
        const MapPoint mid{(ax + cx) / 2, (ay + cy) / 2};
        // This is the edge's direction turned a quarter left and scaled to `off`: an edge from
        // (0,0) to (100,0) gives (0, off).
        const float nx = -(cy - ay) / len * off, ny = (cx - ax) / len * off;
        const int here = regionAt(map, {mid.x + nx, mid.y + ny});
        const int there = regionAt(map, {mid.x - nx, mid.y - ny});
        ++coast;
        // One side is water, the other the coast's own region.
        if (here >= 0 && there >= 0 && here != there) ++gaps;
    }
    // Guards against a pass with hardly any edges probed.
    EXPECT_GT(coast, 1000);
    EXPECT_EQ(gaps, 0);
}

// 62 squares of 9 km in a row, one for each region.
RegionMap squaresMap() {
    RegionMap map;
    map.lon0 = -100, map.lat0 = 50, map.parallel1 = 34, map.parallel2 = 73;
    map.unit = 1000, map.tolerance = 3000;
    for (int code = 0; code < 62; ++code) {
        RegionShape r;
        r.code = code;
        const float x = code * 10000.f;
        r.rings = {{{x, 0}, {x + 9000, 0}, {x + 9000, 9000}, {x, 9000}}};
        r.inside = {x + 4000, 4000};
        map.regions.push_back(r);
    }
    return map;
}

TEST(MapFile, RoundTripsAndRejectsDamage) {
    RegionMap map = squaresMap();
    const std::vector<uint8_t> good = encodeMap(map, -50000, -50000);
    std::string reason;
    auto back = decodeMap(good, &reason);
    ASSERT_TRUE(back) << reason;
    ASSERT_EQ(back->regions.size(), 62u);
    EXPECT_EQ(back->regions[5].rings, map.regions[5].rings);
    EXPECT_EQ(back->regions[5].inside, map.regions[5].inside);
    EXPECT_EQ(regionAt(*back, {54000, 4000}), 5);
    EXPECT_EQ(regionAt(*back, {59500, 4000}), -1);  // between two squares

    struct Damage {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<Damage> cases;
    cases.push_back({"empty", {}, "not a Featherly map file"});
    auto cut = good;
    cut.resize(good.size() - 3);
    cases.push_back({"cut short", cut, "it ends inside region"});
    auto longer = good;
    longer.push_back(0);
    cases.push_back({"trailing byte", longer, "bytes after the last region"});
    auto badMagic = good;
    badMagic[0] = 'X';
    cases.push_back({"magic", badMagic, "not a Featherly map file"});
    auto count = good;
    count[40] = 61;
    cases.push_back({"region count", count, "61 regions, not 62"});
    auto twice = good;
    twice[44] = 1;  // the first region claims code 1, which the second has too
    cases.push_back({"code twice", twice, "occurs twice"});
    auto huge = good;
    huge[52] = 0xff, huge[53] = 0xff, huge[54] = 0xff, huge[55] = 0x7f;
    cases.push_back({"huge ring", huge, "it ends inside region"});
    auto code = good;
    code[44] = 70;
    cases.push_back({"unknown code", code, "is not a province or state"});
    for (const Damage& d : cases) {
        std::string why;
        EXPECT_FALSE(decodeMap(d.bytes, &why)) << d.name;
        EXPECT_NE(why.find(d.reason), std::string::npos) << d.name << ": " << why;
    }

    FileError error;
    EXPECT_FALSE(readMapFile("/nonexistent/regions.map", &error));
    EXPECT_NE(error.message().find("/nonexistent/regions.map"), std::string::npos);
}

// Files whose counts all agree with their bytes but that no real map needs: before the caps
// one region of 2 million points (8 MB) held a map up for 105 s; a few thousand points
// zig-zagging across the continent do the same in a smaller file.
TEST(MapFile, RefusesOutlinesFarBeyondWhatTheMapNeeds) {
    RegionMap map = squaresMap();
    // A ring of `n` points around the square of region 0, as fine as the unit allows.
    const auto fineRing = [](size_t n) {
        std::vector<MapPoint> ring;
        for (size_t i = 0; i < n; ++i)
            ring.push_back(
                {static_cast<float>(1000 * (i % 9)), static_cast<float>(1000 * (i % 2))});
        return ring;
    };
    struct Case {
        const char* name;
        RegionMap map;
        const char* reason;
    };
    std::vector<Case> cases;
    RegionMap ring = map;
    ring.regions[0].rings = {fineRing(10'001)};
    cases.push_back({"one ring too many points", ring, "a ring of region 0 has 10,001 points"});
    RegionMap many = map;
    for (int i = 0; i < 11; ++i) many.regions[static_cast<size_t>(i)].rings = {fineRing(9'500)};
    cases.push_back({"the file too many points", many, "more than 100,000 points"});
    RegionMap zigzag = map;
    std::vector<MapPoint> teeth;
    for (int i = 0; i < 600; ++i)
        teeth.push_back({i * 10000.f, i % 2 ? 1'500'000.f : -1'500'000.f});
    zigzag.regions[0].rings = {teeth};
    cases.push_back({"outlines far too long", zigzag, "more than 1,500,000 km long"});
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(decodeMap(encodeMap(c.map, -1'600'000, -1'600'000), &why)) << c.name;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
    }
    // The shipped outlines are well inside the limits.
    std::string why;
    EXPECT_TRUE(decodeMap(encodeMap(map, -50000, -50000), &why)) << why;
    EXPECT_FALSE(shippedMap().regions.empty());
}

}  // namespace
}  // namespace featherly
