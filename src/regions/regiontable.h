#pragma once
// The region codes, their display names and the field of winstat.dat that holds each one's
// statuses. Codes 0..11 are the provinces and territories, 12..61 the state entries (in
// alphabetical order), 62..64 the three large areas; 100 is a custom region list, which has
// no field and no fixed name.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/records.h"
#include "core/state.h"  // NorthAmericaCode, CustomRegionCode

namespace featherly {

inline constexpr int FirstProvinceCode = 0;
inline constexpr int ProvinceCount = 12;
inline constexpr int FirstStateCode = 12;
inline constexpr int StateCount = 50;
inline constexpr int CanadaCode = 63;
inline constexpr int Lower48Code = 64;

struct RegionInfo {
    int code;
    std::string_view name;
    int field;  // 0..64: winstat.dat holds this region's status at byte 9 * field of a record
    size_t offset() const { return static_cast<size_t>(field) * RegionStatusRecord::FieldWidth; }
};

// The two-letter codes the data sources name the provinces, territories and state entries by,
// in the geographic order of winstat.dat's fields 3..64: element i belongs to field i + 3. "NT"
// is the North West Territory (code 0), which stands for Nunavut as well.
inline constexpr int AbbreviatedRegionCount = 62;
inline constexpr std::array<std::string_view, AbbreviatedRegionCount> RegionAbbreviations = {
    "AK", "YT", "NT", "BC", "AB", "SK", "MB", "ON", "QC", "NL", "NB", "PE", "NS", "WA", "OR", "CA",
    "NV", "ID", "MT", "WY", "UT", "CO", "AZ", "NM", "ND", "SD", "NE", "KS", "OK", "TX", "MN", "IA",
    "MO", "AR", "LA", "WI", "MI", "IL", "IN", "OH", "WV", "KY", "TN", "MS", "AL", "ME", "NH", "VT",
    "MA", "RI", "CT", "NY", "PA", "NJ", "DE", "MD", "DC", "VA", "NC", "SC", "GA", "FL"};

// The province, territory or state entry a two-letter code names (exact letters), or nullptr.
const RegionInfo* findRegionByAbbreviation(std::string_view abbreviation);

// Every fixed region, in code order: element i has code i.
std::span<const RegionInfo> fixedRegions();

// The fixed region with this code, or nullptr (a custom list, or a code no region has).
const RegionInfo* findRegion(int code);

// The fixed region whose display name, or former name ("Yukon Territory"), equals `name`
// ignoring ASCII letter case and the blanks around it, or nullptr.
const RegionInfo* findRegionByName(std::string_view name);

// The field of `record` that belongs to `code`, as its 9 stored characters; the empty string
// for any code without a field (100 included).
std::string statusForRegion(const RegionStatusRecord& record, int code);

}  // namespace featherly
