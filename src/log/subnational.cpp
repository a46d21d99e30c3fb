/*
 * Translates between a region's position in one constant table and its eBird code, so both
 * directions agree by construction. Lookups by code scan that table; Nunavut and Hawaii have no
 * row in it and are handled apart by the functions that accept them.
 */
#include "log/subnational.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "regions/regiontable.h"

namespace featherly {

namespace {

// Indexed by Featherly's region code 0..61 (the order of the region table).
constexpr std::array<std::string_view, ProvinceCount + StateCount> Codes{{
    "CA-NT", "CA-YT", "CA-BC", "CA-AB", "CA-SK", "CA-MB", "CA-ON", "CA-QC", "CA-NB", "CA-PE",
    "CA-NS", "CA-NL",  // provinces and territories
    "US-AL", "US-AK", "US-AZ", "US-AR", "US-CA", "US-CO", "US-CT", "US-DE", "US-DC", "US-FL",
    "US-GA", "US-ID", "US-IL", "US-IN", "US-IA", "US-KS", "US-KY", "US-LA", "US-ME", "US-MD",
    "US-MA", "US-MI", "US-MN", "US-MS", "US-MO", "US-MT", "US-NE", "US-NV", "US-NH", "US-NJ",
    "US-NM", "US-NY", "US-NC", "US-ND", "US-OH", "US-OK", "US-OR", "US-PA", "US-RI", "US-SC",
    "US-SD", "US-TN", "US-TX", "US-UT", "US-VT", "US-VA", "US-WA", "US-WV", "US-WI", "US-WY",
}};

// The region table names its states alphabetically; the codes above must follow it.
static_assert(Codes.size() == 62);

std::string upper(std::string_view s) {
    std::string out;
    // toupper is defined only for unsigned char values and EOF, so the cast matters for bytes
    // above 0x7F.
    for (char c : s) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string_view subnationalForRegion(int regionCode) {
    // The range test must come before the cast: -1 turned into a size_t would be a huge index.
    if (regionCode < 0 || regionCode >= static_cast<int>(Codes.size())) return {};
    return Codes[static_cast<size_t>(regionCode)];
}

int regionForSubnational(std::string_view subnational) {
    const std::string code = upper(subnational);
    if (code == "CA-NU") return 0;  // Nunavut lies in the Northwest Territories region
    // "us-ny" arrives here as "US-NY" and is found at index 43; "US-HI" matches no row and ends as
    // -1.
    for (size_t i = 0; i < Codes.size(); ++i)
        if (Codes[i] == code) return static_cast<int>(i);
    return -1;
}

bool isKnownSubnational(std::string_view subnational) {
    // Compares the text as given, so "ca-on" is false here although regionForSubnational finds
    // region 6 for it.
    return subnational == "CA-NU" || subnational == "US-HI" ||
           std::find(Codes.begin(), Codes.end(), subnational) != Codes.end();
}

std::string subnationalName(std::string_view subnational) {
    // Tested before the region lookup, which puts CA-NU in region 0 and would show that region's
    // name instead.
    if (upper(subnational) == "CA-NU") return "Nunavut";
    const int region = regionForSubnational(subnational);
    if (region >= 0)
        if (const RegionInfo* info = findRegion(region)) return std::string(info->name);
    return std::string(subnational);
}

}  // namespace featherly
