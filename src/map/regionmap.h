#pragma once
// The outlines of the 62 provinces and states, as read from the map file "regions.map" in the
// program directory (format: src/map/README.md). Coordinates are projected metres (x east,
// y north) of the file's Albers conic projection.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/recordfile.h"
#include "map/projection.h"

namespace featherly {

inline constexpr const char* MapFileName = "regions.map";

struct MapPoint {
    float x = 0;
    float y = 0;
    bool operator==(const MapPoint&) const = default;
};

struct MapBox {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool contains(MapPoint p) const {
        return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
    }
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};

// One region: its rings (outer outlines and holes alike; a point is inside when an odd
// number of rings surround it), and a point well inside its largest part.
struct RegionShape {
    int code = -1;
    MapPoint inside;
    std::vector<std::vector<MapPoint>> rings;
    MapBox bounds;
};

struct RegionMap {
    double lon0 = 0, lat0 = 0, parallel1 = 0, parallel2 = 0;  // degrees
    double unit = 0;                                          // metres per stored coordinate step
    double tolerance = 0;  // metres: how far a simplified outline may stray from the source
    std::vector<RegionShape> regions;  // in code order, one per code
    MapBox bounds;

    AlbersConic projection() const { return AlbersConic(lon0, lat0, parallel1, parallel2); }
    const RegionShape* find(int code) const;
    size_t pointCount() const;
};

// Whether `p` lies inside `shape` (even-odd over all its rings).
bool contains(const RegionShape& shape, MapPoint p);

// The code of the region under `p`, or -1 over water and outside the map.
int regionAt(const RegionMap& map, MapPoint p);
// The same for a place on the earth, in degrees (the map's own projection puts it on the map).
int regionAtGeo(const RegionMap& map, double lon, double lat);

// For each region code, the codes of the regions it shares a border with: an edge of their
// outlines in common (the map draws a border once for both sides), so regions that meet at a
// single point, as at the Four Corners, are not neighbours, and an island is no one's. Sorted;
// indexed by code, as many as the largest code + 1.
std::vector<std::vector<int>> sharedBorders(const RegionMap& map);

// The file's bytes for `map` (the writer of the map compiler; coordinates are rounded to
// whole steps of map.unit relative to originX/originY).
std::vector<uint8_t> encodeMap(const RegionMap& map, double originX, double originY);

// Decodes and checks a map file's bytes; `error.reason` says what is wrong (error.path is
// left to the caller).
std::optional<RegionMap> decodeMap(const std::vector<uint8_t>& bytes, std::string* reason);

// Reads the map file; on failure `error` names the file and what is wrong with it.
std::optional<RegionMap> readMapFile(const std::string& path, FileError* error);

}  // namespace featherly
