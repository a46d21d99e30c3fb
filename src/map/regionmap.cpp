/*
 * Turns a map of region outlines into a compact byte format and back, and answers which region
 * lies under a point and which regions share a border. encodeMap writes a fixed header, then each
 * region's code, inside point and rings as 16-bit steps from a common origin; decodeMap reads the
 * same layout in the same order, so the two must change together. Bounds are not stored: decodeMap
 * rebuilds them from the decoded points, and the hit tests use them to reject points early.
 * readMapFile joins reading from disk and decoding.
 */
#include "map/regionmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "regions/regiontable.h"

namespace featherly {

namespace {

constexpr char Magic[8] = {'F', 'L', 'M', 'A', 'P', '0', '1', '\n'};
// The 8 magic bytes and nine 32-bit fields: 8 + 9 * 4 = 44.
constexpr size_t HeaderSize = 44;
// What the real outlines need, with a wide margin (the shipped file has 15,010 points, its
// longest ring 1,281, and outlines 309,000 km long measured along x and y): drawing a map
// costs time in the number of points and in how far the outlines run, and a crafted file
// with millions of points, or a few thousand zig-zagging across the continent, held a repaint
// up for minutes. A file beyond these is damaged.
constexpr uint32_t MaxRingPoints = 10'000;
constexpr uint32_t MaxPoints = 100'000;
constexpr double MaxOutlineMetres = 1.5e9;

// 1234567 -> "1,234,567".
std::string grouped(uint64_t n) {
    std::string digits = std::to_string(n);
    // Works from the right so that earlier insertions don't shift later positions: seven digits
    // get commas at 4, then 1. Stopping before 0 keeps "123" from becoming ",123".
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return digits;
}

// Low byte first whatever the machine's byte order; going through unsigned keeps the shifts well
// defined for negative values.
void put32(std::vector<uint8_t>& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}
void put16(std::vector<uint8_t>& out, int v) {
    const auto u = static_cast<uint16_t>(v);
    out.push_back(static_cast<uint8_t>(u));
    out.push_back(static_cast<uint8_t>(u >> 8));
}

// The reads check nothing themselves, so a caller must first make sure with has() or left() that
// the bytes are there. Holds only a reference: the buffer must outlive the reader.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    // Subtracting, rather than testing pos_ + n, can't overflow for a huge n, but relies on pos_
    // never passing the end.
    bool has(size_t n) const { return bytes_.size() - pos_ >= n; }
    void skip(size_t n) { pos_ += n; }
    size_t left() const { return bytes_.size() - pos_; }
    uint32_t u32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return v;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    uint16_t u16() {
        const uint16_t v = static_cast<uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    int16_t i16() { return static_cast<int16_t>(u16()); }

private:
    const std::vector<uint8_t>& bytes_;
    size_t pos_ = 0;
};

int32_t microDegrees(double degrees) { return static_cast<int32_t>(std::lround(degrees * 1e6)); }

// Rounds to the nearest step and clamps to what 16 bits hold, so a point too far out lands on the
// edge of the range instead of wrapping to the other side. With origin -50000 and unit 1000, 54000
// m becomes step 104.
int step(double metres, double origin, double unit) {
    const long v = std::lround((metres - origin) / unit);
    return static_cast<int>(std::clamp<long>(v, -32768, 32767));
}

MapBox boundsOf(const std::vector<std::vector<MapPoint>>& rings) {
    // Starts inside out so that the first point sets all four sides. Without points it stays that
    // way and contains nothing.
    MapBox b{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const auto& ring : rings)
        for (MapPoint p : ring) {
            b.left = std::min(b.left, p.x);
            b.right = std::max(b.right, p.x);
            b.bottom = std::min(b.bottom, p.y);
            b.top = std::max(b.top, p.y);
        }
    return b;
}

}  // namespace

const RegionShape* RegionMap::find(int code) const {
    // The result points into `regions`, so it is valid only while that vector is left unchanged.
    for (const RegionShape& r : regions)
        if (r.code == code) return &r;
    return nullptr;
}

size_t RegionMap::pointCount() const {
    size_t n = 0;
    for (const RegionShape& r : regions)
        for (const auto& ring : r.rings) n += ring.size();
    return n;
}

std::vector<std::vector<int>> sharedBorders(const RegionMap& map) {
    // Starting at -1 gives an empty table for an empty map.
    int last = -1;
    for (const RegionShape& r : map.regions) last = std::max(last, r.code);
    std::vector<std::vector<int>> out(static_cast<size_t>(last + 1));
    // Each edge, its ends in a fixed order, with the first region that drew it.
    std::map<std::array<float, 4>, int> edges;
    for (const RegionShape& r : map.regions) {
        if (r.code < 0) continue;
        for (const auto& ring : r.rings)
            for (size_t i = 0; i < ring.size(); ++i) {
                // The modulo adds the closing edge from the last point to the first, which rings
                // don't store as a repeated point.
                MapPoint a = ring[i], b = ring[(i + 1) % ring.size()];
                // Two neighbours may run along their border in opposite directions; ordering the
                // ends gives both the same key. The match is exact, so both sides must have
                // identical coordinates.
                if (std::tie(b.x, b.y) < std::tie(a.x, a.y)) std::swap(a, b);
                const auto [it, fresh] = edges.emplace(std::array{a.x, a.y, b.x, b.y}, r.code);
                // A new edge has no partner yet, and a region that draws an edge twice is not its
                // own neighbour.
                if (fresh || it->second == r.code) continue;
                out[static_cast<size_t>(r.code)].push_back(it->second);
                out[static_cast<size_t>(it->second)].push_back(r.code);
            }
    }
    // A border of many edges has listed the same neighbour once for each, so duplicates go after
    // sorting.
    for (auto& n : out) {
        std::sort(n.begin(), n.end());
        n.erase(std::unique(n.begin(), n.end()), n.end());
    }
    return out;
}

bool contains(const RegionShape& shape, MapPoint p) {
    if (!shape.bounds.contains(p)) return false;
    bool inside = false;
    for (const auto& ring : shape.rings) {
        const size_t n = ring.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const MapPoint a = ring[i], b = ring[j];
            // Counts the edges crossed by a ray from p towards larger x. Taking one end as above
            // and the other as not above counts a corner at p's height consistently and skips
            // level edges, so b.y - a.y is never zero here. For (4000, 4000) in a square from 0 to
            // 9000, only the side at x = 9000 is crossed: odd, so inside.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    }
    return inside;
}

int regionAt(const RegionMap& map, MapPoint p) {
    // Should outlines overlap, the first region in the vector wins.
    for (const RegionShape& r : map.regions)
        if (contains(r, p)) return r.code;
    return -1;
}

int regionAtGeo(const RegionMap& map, double lon, double lat) {
    const ProjectedPoint q = map.projection().forward(lon, lat);
    return regionAt(map, {static_cast<float>(q.x), static_cast<float>(q.y)});
}

std::vector<uint8_t> encodeMap(const RegionMap& map, double originX, double originY) {
    std::vector<uint8_t> out(Magic, Magic + sizeof Magic);
    put32(out, microDegrees(map.lon0));
    put32(out, microDegrees(map.lat0));
    put32(out, microDegrees(map.parallel1));
    put32(out, microDegrees(map.parallel2));
    put32(out, static_cast<int32_t>(std::lround(originX)));
    put32(out, static_cast<int32_t>(std::lround(originY)));
    put32(out, static_cast<int32_t>(std::lround(map.unit)));
    put32(out, static_cast<int32_t>(std::lround(map.tolerance)));
    put32(out, static_cast<int32_t>(map.regions.size()));
    // Steps must be measured with the rounded values the header stores. With a unit of 99.6,
    // stored as 100, a point 996,000 m out would otherwise be step 10,000 and read back at
    // 1,000,000 m.
    const double ox = std::lround(originX), oy = std::lround(originY), u = std::lround(map.unit);
    for (const RegionShape& r : map.regions) {
        put16(out, r.code);
        put16(out, step(r.inside.x, ox, u));
        put16(out, step(r.inside.y, oy, u));
        put16(out, static_cast<int>(r.rings.size()));
        for (const auto& ring : r.rings) {
            put32(out, static_cast<int32_t>(ring.size()));
            for (MapPoint p : ring) {
                put16(out, step(p.x, ox, u));
                put16(out, step(p.y, oy, u));
            }
        }
    }
    return out;
}

std::optional<RegionMap> decodeMap(const std::vector<uint8_t>& bytes, std::string* reason) {
    auto fail = [&](std::string why) -> std::optional<RegionMap> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    // The size test comes first: it covers memcmp and the header reads below, which have no checks
    // of their own.
    if (bytes.size() < HeaderSize || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0)
        return fail("not a Featherly map file");
    Reader in(bytes);
    in.skip(sizeof Magic);
    RegionMap map;
    map.lon0 = in.i32() / 1e6;
    map.lat0 = in.i32() / 1e6;
    map.parallel1 = in.i32() / 1e6;
    map.parallel2 = in.i32() / 1e6;
    const double ox = in.i32(), oy = in.i32();
    const int32_t unit = in.i32();
    const int32_t tolerance = in.i32();
    const int32_t count = in.i32();
    if (std::fabs(map.lon0) > 180 || std::fabs(map.lat0) >= 90 || map.parallel1 <= 0 ||
        map.parallel2 <= map.parallel1 || map.parallel2 >= 90)
        return fail("the projection's parallels are out of range");
    if (unit <= 0 || unit > 100000 || tolerance < 0)
        return fail("the coordinate unit is out of range");
    if (count != ProvinceCount + StateCount)
        return fail("it holds " + std::to_string(count) + " regions, not 62");
    map.unit = unit;
    map.tolerance = tolerance;
    std::vector<bool> seen(static_cast<size_t>(count), false);
    uint32_t points = 0;
    uint64_t steps = 0;  // the outlines' length in coordinate steps, along x and y
    for (int32_t k = 0; k < count; ++k) {
        // Code, inside x, inside y and ring count, two bytes each.
        if (!in.has(8)) return fail("it ends inside region " + std::to_string(k + 1));
        RegionShape r;
        r.code = in.i16();
        // Must come before `seen` is indexed. With the duplicate test and the fixed count, it
        // ensures that each code from 0 to 61 occurs exactly once.
        if (r.code < 0 || r.code >= count)
            return fail("region code " + std::to_string(r.code) + " is not a province or state");
        if (seen[static_cast<size_t>(r.code)])
            return fail("region code " + std::to_string(r.code) + " occurs twice");
        seen[static_cast<size_t>(r.code)] = true;
        const int16_t ix = in.i16(), iy = in.i16();
        // Computed in double because a step of 32767 times a unit of 100000 exceeds a 32-bit int.
        r.inside = {static_cast<float>(ox + ix * double(unit)),
                    static_cast<float>(oy + iy * double(unit))};
        const int rings = in.u16();
        if (rings == 0) return fail("region " + std::to_string(r.code) + " has no outline");
        for (int i = 0; i < rings; ++i) {
            if (!in.has(4)) return fail("it ends inside region " + std::to_string(r.code));
            const uint32_t n = in.u32();
            if (n < 3)
                return fail("a ring of region " + std::to_string(r.code) +
                            " has fewer than three points");
            // Dividing avoids an overflow in n * 4, and testing before the vector is made keeps a
            // false count from allocating memory the file can't back.
            if (in.left() / 4 < n) return fail("it ends inside region " + std::to_string(r.code));
            if (n > MaxRingPoints)
                return fail("a ring of region " + std::to_string(r.code) + " has " + grouped(n) +
                            " points; no outline needs more than " + grouped(MaxRingPoints));
            // `points` never exceeds MaxPoints, so the subtraction can't wrap.
            if (n > MaxPoints - points)
                return fail("its outlines have more than " + grouped(MaxPoints) +
                            " points, far more than the map needs");
            points += n;
            std::vector<MapPoint> ring(n);
            int prevX = 0, prevY = 0;
            for (uint32_t j = 0; j < n; ++j) {
                const int16_t x = in.i16(), y = in.i16();
                ring[j] = {static_cast<float>(ox + x * double(unit)),
                           static_cast<float>(oy + y * double(unit))};
                // The first point has no predecessor, and the closing edge is not counted. 600
                // points zigzagging 10 km across and 3,000 km up or down make 599 * 3,010 km =
                // 1,802,990 km, over the limit.
                if (j > 0) steps += std::abs(x - prevX) + std::abs(y - prevY);
                prevX = x, prevY = y;
            }
            // `steps` runs on across rings and regions, so the limit holds for the whole file.
            if (steps * double(unit) > MaxOutlineMetres)
                return fail("its outlines are more than " +
                            grouped(static_cast<uint64_t>(MaxOutlineMetres / 1000)) +
                            " km long, far longer than the map needs");
            r.rings.push_back(std::move(ring));
        }
        r.bounds = boundsOf(r.rings);
        map.regions.push_back(std::move(r));
    }
    if (in.left() != 0) return fail("it has bytes after the last region");
    // The file may list regions in any order; after sorting, a region's index equals its code.
    std::sort(map.regions.begin(), map.regions.end(),
              [](const RegionShape& a, const RegionShape& b) { return a.code < b.code; });
    map.bounds = map.regions.front().bounds;
    for (const RegionShape& r : map.regions) {
        map.bounds.left = std::min(map.bounds.left, r.bounds.left);
        map.bounds.right = std::max(map.bounds.right, r.bounds.right);
        map.bounds.bottom = std::min(map.bounds.bottom, r.bounds.bottom);
        map.bounds.top = std::max(map.bounds.top, r.bounds.top);
    }
    return map;
}

std::optional<RegionMap> readMapFile(const std::string& path, FileError* error) {
    auto bytes = readWholeFile(path, error);
    if (!bytes) return std::nullopt;
    std::string reason;
    auto map = decodeMap(*bytes, &reason);
    // Only a decoding failure is described here; when reading fails, `error` is left as
    // readWholeFile set it.
    if (!map && error) *error = FileError{path, reason, 0};
    return map;
}

}  // namespace featherly
