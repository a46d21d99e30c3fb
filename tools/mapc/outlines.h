#pragma once
// The whole build of the map file: which outlines of the Digital Chart of the World make each
// Featherly region, the projection, and the simplification.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "map/regionmap.h"

namespace featherly::mapc {

// The projection of the map. The standard parallels follow the one-sixth rule for the span
// of the map, from the Florida Keys (24.5 N) to northern Ellesmere Island (83 N): 34 N and
// 73 N. The central meridian, 100 W, keeps the lower 48 states and southern Canada, where most
// regions lie, upright.
inline constexpr double CentralMeridian = -100;
inline constexpr double LatitudeOfOrigin = 50;
inline constexpr double Parallel1 = 34;
inline constexpr double Parallel2 = 73;

// Grid cell and simplification tolerance, in metres. At the window's scale (about 15 km to a
// pixel) both are well under a pixel.
inline constexpr double CellSize = 2000;
inline constexpr double Tolerance = 3000;
// Islands and lakes under this area (cells of CellSize) are left out, unless they are a
// region's largest part.
inline constexpr int MinPieceCells = 100;

struct RegionSource {
    int code;
    std::string_view country;  // "US" or "CA"
    std::vector<std::string_view> states;
};

// The outlines that make each of the 62 provinces and states, in code order. Nunavut belongs
// to the North West Territory region, as it did before 1999; Hawaii is not covered.
const std::vector<RegionSource>& regionSources();

struct BuiltMap {
    RegionMap map;
    std::vector<uint8_t> bytes;
};

std::optional<BuiltMap> buildMap(const std::string& dcwPath, std::string* error);

}  // namespace featherly::mapc
