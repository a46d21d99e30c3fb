// The map file reader on damaged files. An input starting with the file's magic is read as a
// whole map file; any other input is a list of changes (a four-byte offset, then a byte; a
// last short change cuts the file there) to the shipped map of FEATHERLY_PROGRAM_DIR, so
// that the fuzzer reaches the rings and points behind a valid header. Whatever the reader
// accepts keeps the format's promises and can be drawn and hit-tested without harm.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/paths.h"
#include "fuzzsupport.h"
#include "map/regionmap.h"

using namespace featherly;

namespace {

const std::vector<uint8_t>& shippedMap() {
    static const std::vector<uint8_t> bytes = [] {
        const std::string dir = fuzz::programDirectory("map_fuzz");
        FileError error;
        auto read = readWholeFile(dataPath(dir, MapFileName), &error);
        if (!read) {
            std::fprintf(stderr, "map_fuzz: %s\n", error.message().c_str());
            std::abort();
        }
        return *read;
    }();
    return bytes;
}

std::vector<uint8_t> changedMap(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes = shippedMap();
    size_t at = 0;
    for (; at + 5 <= size; at += 5) {
        uint32_t offset;
        std::memcpy(&offset, data + at, 4);
        if (!bytes.empty()) bytes[offset % bytes.size()] = data[at + 4];
    }
    if (at + 4 <= size) {
        uint32_t cut;
        std::memcpy(&cut, data + at, 4);
        bytes.resize(bytes.empty() ? 0 : cut % bytes.size());
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr char Magic[] = "FLMAP01\n";
    const bool whole = size >= 8 && std::memcmp(data, Magic, 8) == 0;
    const std::vector<uint8_t> bytes =
        whole ? std::vector<uint8_t>(data, data + size) : changedMap(data, size);
    std::string reason;
    const auto map = decodeMap(bytes, &reason);
    if (!map) {
        FUZZ_CHECK(!reason.empty());
        return 0;
    }
    FUZZ_CHECK(map->regions.size() == 62);
    size_t points = 0;
    for (size_t i = 0; i < map->regions.size(); ++i) {
        const RegionShape& r = map->regions[i];
        FUZZ_CHECK(r.code == static_cast<int>(i));
        FUZZ_CHECK(map->find(r.code) == &r);
        FUZZ_CHECK(!r.rings.empty());
        for (const auto& ring : r.rings) {
            FUZZ_CHECK(ring.size() >= 3);
            points += ring.size();
            for (const MapPoint& p : ring) {
                FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y));
                FUZZ_CHECK(r.bounds.contains(p) && map->bounds.contains(p));
            }
        }
    }
    FUZZ_CHECK(points == map->pointCount());
    // The projection the view places sightings and reads the pointer with stays finite.
    const AlbersConic projection = map->projection();
    for (const GeoPoint g :
         {GeoPoint{-100, 50}, GeoPoint{-170, 52}, GeoPoint{-60, 83}, GeoPoint{-81, 24.5}}) {
        const ProjectedPoint p = projection.forward(g.lon, g.lat);
        FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y));
        const GeoPoint back = projection.inverse(p.x, p.y);
        FUZZ_CHECK(std::isfinite(back.lon) && std::isfinite(back.lat));
    }
    // Hit tests over the whole map, as the view makes under the pointer.
    const MapBox& b = map->bounds;
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j) {
            const int code = regionAt(*map, {b.left + b.width() * static_cast<float>(i) / 4,
                                             b.bottom + b.height() * static_cast<float>(j) / 4});
            FUZZ_CHECK(code >= -1 && code < 62);
        }
    return 0;
}
