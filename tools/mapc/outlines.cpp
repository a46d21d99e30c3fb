/*
 * Builds one map of regions from separately drawn province and state outlines, and its encoded
 * bytes. The rings are projected onto a plane while a common box grows around them; all regions
 * are then filled into one label grid, cleaned up there and traced back into outlines. A region's
 * label is its code plus one throughout. The finished map is encoded and decoded again, and the
 * decoded form is what the caller receives.
 */
#include "mapc/outlines.h"

#include <cmath>

#include "mapc/dcw.h"
#include "mapc/topology.h"
#include "regions/regiontable.h"

namespace featherly::mapc {

const std::vector<RegionSource>& regionSources() {
    static const std::vector<RegionSource> sources = [] {
        std::vector<RegionSource> s;
        // A province's position in this list is its region code, so changing the order would
        // renumber the regions.
        const char* provinces[] = {"NT", "YT", "BC", "AB", "SK", "MB",
                                   "ON", "QC", "NB", "PE", "NS", "NL"};
        for (int i = 0; i < ProvinceCount; ++i) s.push_back({i, "CA", {provinces[i]}});
        // Region 0 draws on two outlines, NT and NU, whose rings end up under one label.
        s[0].states.push_back("NU");
        // The state entries in alphabetical order of their names, as the region codes are.
        const char* states[] = {"AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL",
                                "GA", "ID", "IL", "IN", "IA", "KS", "KY", "LA", "ME", "MD",
                                "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ",
                                "NM", "NY", "NC", "ND", "OH", "OK", "OR", "PA", "RI", "SC",
                                "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY"};
        for (int i = 0; i < StateCount; ++i) s.push_back({FirstStateCode + i, "US", {states[i]}});
        return s;
    }();
    return sources;
}

std::optional<BuiltMap> buildMap(const std::string& dcwPath, std::string* error) {
    DcwFile file(dcwPath);
    if (!file.ok()) {
        *error = file.error();
        return std::nullopt;
    }
    const AlbersConic projection(CentralMeridian, LatitudeOfOrigin, Parallel1, Parallel2);
    std::vector<Outline> outlines;
    // The box starts inside out, so the first point sets all four sides.
    MapBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const RegionSource& source : regionSources()) {
        Outline outline;
        outline.label = source.code + 1;
        for (std::string_view state : source.states) {
            std::vector<Ring> rings;
            if (!file.rings(std::string(source.country), std::string(state), rings)) {
                *error = file.error();
                return std::nullopt;
            }
            for (const Ring& ring : rings) {
                std::vector<MapPoint> projected;
                projected.reserve(ring.size());
                for (const LonLat& p : ring) {
                    const ProjectedPoint q = projection.forward(p.lon, p.lat);
                    projected.push_back({static_cast<float>(q.x), static_cast<float>(q.y)});
                    // The sides are taken from the stored float values, not from the doubles, so
                    // rounding cannot put a point outside the box.
                    box.left = std::min(box.left, projected.back().x);
                    box.right = std::max(box.right, projected.back().x);
                    box.bottom = std::min(box.bottom, projected.back().y);
                    box.top = std::max(box.top, projected.back().y);
                }
                outline.rings.push_back(std::move(projected));
            }
        }
        outlines.push_back(std::move(outline));
    }

    // The grid needs the box of all regions, which is why projecting and filling are separate
    // passes.
    LabelGrid grid(box, CellSize);
    for (const Outline& outline : outlines) grid.fill(outline);
    // A sliver lies between neighbours, so every region is filled in before slivers are closed.
    // Tracing comes last, since it has to see the cleaned grid.
    grid.closeSlivers();
    grid.dropSmallPieces(MinPieceCells);
    auto rings = traceRegions(grid, Tolerance);

    BuiltMap built;
    RegionMap& map = built.map;
    map.lon0 = CentralMeridian;
    map.lat0 = LatitudeOfOrigin;
    map.parallel1 = Parallel1;
    map.parallel2 = Parallel2;
    map.unit = CellSize / 2;  // corners fall on whole steps, cell centres too
    map.tolerance = Tolerance;
    for (const RegionSource& source : regionSources()) {
        RegionShape shape;
        shape.code = static_cast<int16_t>(source.code);
        // The rings are moved out, which works because each code occurs once among the sources.
        shape.rings = std::move(rings[static_cast<size_t>(source.code + 1)]);
        // A region can lose its outline on the way through the grid. That stops the build, so no
        // region is silently left out of the map.
        if (shape.rings.empty()) {
            *error = "region " + std::to_string(source.code) + " has no outline left";
            return std::nullopt;
        }
        shape.inside = grid.deepestPoint(source.code + 1);
        map.regions.push_back(std::move(shape));
    }
    const MapPoint origin = grid.corner(0, grid.height());
    built.bytes = encodeMap(map, origin.x, origin.y);
    std::string reason;
    // Reading the bytes back at once stops a map that cannot be decoded before it reaches a file.
    auto decoded = decodeMap(built.bytes, &reason);
    if (!decoded) {
        *error = "the map written does not read back: " + reason;
        return std::nullopt;
    }
    // The caller gets the map as a reader of the bytes will see it, including whatever the
    // encoding did to the coordinates.
    built.map = std::move(*decoded);
    return built;
}

}  // namespace featherly::mapc
