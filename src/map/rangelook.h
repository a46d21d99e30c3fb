#pragma once
// How a species' status in one region looks on its range map, and the statuses of one
// species in every province and state, read from its own record of winstat.dat.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/recordfile.h"
#include "regions/regiontable.h"

namespace featherly {

inline constexpr int MapRegionCount = ProvinceCount + StateCount;  // codes 0..61

// The seasons a map tells apart, weakest first. A species found both in summer and in winter
// is shown as present all year, as printed range maps do.
enum class RangeSeason : uint8_t { Absent, Sighting, Vagrant, Transient, Winter, Summer, AllYear };

// How common the species is where it occurs: "C"/"F" full, "U" uncommon, "R"/"X" rare.
enum class RangeAbundance : uint8_t { Common, Uncommon, Rare };

struct RegionLook {
    RangeSeason season = RangeSeason::Absent;
    RangeAbundance abundance = RangeAbundance::Common;
    bool limited = false;    // "L": only in part of the region
    bool irregular = false;  // "I": not every year
    bool operator==(const RegionLook&) const = default;
};

// The look of one 9-character status string. The commonest of its entries decides (never a
// lighter fill than that entry's); of several equally common ones, the strongest season. A
// summer and a winter entry together make all year when one of them is of that abundance.
// Vagrant and sighting entries decide only where nothing else occurs. A string that does not
// occur (trimmed length other than 3, 6 or 9) is absent.
RegionLook lookOf(std::string_view status);

// Colours as 0xRRGGBB, and the fill pattern drawn over them.
enum class RangePattern : uint8_t { Solid, Hatch, Dots, SparseDots };

struct RegionStyle {
    uint32_t fill = 0;
    uint32_t ink = 0;  // the colour of the pattern's lines or dots
    RangePattern pattern = RangePattern::Solid;
    bool operator==(const RegionStyle&) const = default;
};

// Purple all year, red summer, blue winter, yellow passage, each lighter when uncommon or
// rare; vagrants and sightings dotted on grey; a limited range hatched, an irregular one
// dotted.
RegionStyle styleOf(const RegionLook& look);

// The legend's rows, in the order they are shown.
struct LegendEntry {
    const char* caption;
    RegionStyle style;
};
std::array<LegendEntry, 9> legendEntries();

// One species in every province and state: element `code` is that region's status string.
struct SpeciesRange {
    std::array<std::string, MapRegionCount> status;
    RegionLook look(int code) const { return lookOf(status[static_cast<size_t>(code)]); }
};

// Reads record `dataRecord` (1..727) of winstat.dat in `programDirectory`: that one record,
// never the whole table.
bool readSpeciesRange(const std::string& programDirectory, int dataRecord, SpeciesRange& range,
                      FileError* error);
SpeciesRange rangeOf(const RegionStatusRecord& record);

}  // namespace featherly
