#include "regions/regiontable.h"

#include <array>

#include "core/bytes.h"

namespace featherly {

namespace {

// Code order, with the field each region has in winstat.dat's geographic order: the three
// areas first, then north-west to south-east.
constexpr std::array<RegionInfo, 65> Regions{{
    {0, "Northwest Territories", 5},
    {1, "Yukon", 4},
    {2, "British Columbia", 6},
    {3, "Alberta", 7},
    {4, "Saskatchewan", 8},
    {5, "Manitoba", 9},
    {6, "Ontario", 10},
    {7, "Quebec", 11},
    {8, "New Brunswick", 13},
    {9, "Prince Edward Island", 14},
    {10, "Nova Scotia", 15},
    {11, "Newfoundland and Labrador", 12},
    {12, "Alabama", 47},
    {13, "Alaska", 3},
    {14, "Arizona", 25},
    {15, "Arkansas", 36},
    {16, "California", 18},
    {17, "Colorado", 24},
    {18, "Connecticut", 53},
    {19, "Delaware", 57},
    {20, "Dist. of Columbia", 59},
    {21, "Florida", 64},
    {22, "Georgia", 63},
    {23, "Idaho", 20},
    {24, "Illinois", 40},
    {25, "Indiana", 41},
    {26, "Iowa", 34},
    {27, "Kansas", 30},
    {28, "Kentucky", 44},
    {29, "Louisiana", 37},
    {30, "Maine", 48},
    {31, "Maryland", 58},
    {32, "Massachusetts", 51},
    {33, "Michigan", 39},
    {34, "Minnesota", 33},
    {35, "Mississippi", 46},
    {36, "Missouri", 35},
    {37, "Montana", 21},
    {38, "Nebraska", 29},
    {39, "Nevada", 19},
    {40, "New Hampshire", 49},
    {41, "New Jersey", 56},
    {42, "New Mexico", 26},
    {43, "New York", 54},
    {44, "North Carolina", 61},
    {45, "North Dakota", 27},
    {46, "Ohio", 42},
    {47, "Oklahoma", 31},
    {48, "Oregon", 17},
    {49, "Pennsylvania", 55},
    {50, "Rhode Island", 52},
    {51, "South Carolina", 62},
    {52, "South Dakota", 28},
    {53, "Tennessee", 45},
    {54, "Texas", 32},
    {55, "Utah", 23},
    {56, "Vermont", 50},
    {57, "Virginia", 60},
    {58, "Washington", 16},
    {59, "West Virginia", 43},
    {60, "Wisconsin", 38},
    {61, "Wyoming", 22},
    {62, "North America", 0},
    {63, "Canada", 1},
    {64, "Lower 48 States", 2},
}};

constexpr bool codesAreIndexes() {
    for (size_t i = 0; i < Regions.size(); ++i)
        if (Regions[i].code != static_cast<int>(i)) return false;
    return true;
}
static_assert(codesAreIndexes(), "findRegion indexes the table by code");

constexpr bool fieldsAreAPermutation() {
    std::array<bool, RegionStatusRecord::FieldCount> used{};
    for (const RegionInfo& r : Regions) {
        // The range is tested before the field is used as an index. A field copied into a second
        // row is caught there, as its flag is already set.
        if (r.field < 0 || r.field >= static_cast<int>(used.size()) || used[r.field]) return false;
        used[r.field] = true;
    }
    return true;
}
static_assert(fieldsAreAPermutation(), "each region has a field of its own");

// Independent of the locale; bytes other than A to Z pass unchanged.
constexpr char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

}  // namespace

std::span<const RegionInfo> fixedRegions() { return Regions; }

const RegionInfo* findRegion(int code) {
    // Negative codes must be turned away before the cast, which would make huge indexes of them.
    if (code < 0 || code >= static_cast<int>(Regions.size())) return nullptr;
    return &Regions[static_cast<size_t>(code)];
}

const RegionInfo* findRegionByName(std::string_view name) {
    const std::string wanted = trimmed(name);
    for (const RegionInfo& r : Regions)
        if (equalsIgnoringCase(r.name, wanted)) return &r;
    // The names the regions had in earlier editions, still found in saved files and scripts.
    struct Former {
        std::string_view name;
        int code;
    };
    static constexpr Former FormerNames[] = {
        {"North West Territory", 0}, {"Yukon Territory", 1}, {"Newfoundland", 11}};
    for (const Former& f : FormerNames)
        if (equalsIgnoringCase(f.name, wanted)) return findRegion(f.code);
    return nullptr;
}

std::string statusForRegion(const RegionStatusRecord& record, int code) {
    const RegionInfo* region = findRegion(code);
    // Empty, not nine blanks, so callers can tell a code without a field from a blank status.
    if (!region) return {};
    return record.fields[static_cast<size_t>(region->field)];
}

const RegionInfo* findRegionByAbbreviation(std::string_view abbreviation) {
    for (size_t i = 0; i < RegionAbbreviations.size(); ++i) {
        if (RegionAbbreviations[i] != abbreviation) continue;
        for (const RegionInfo& r : fixedRegions())
            if (r.field == static_cast<int>(i) + 3) return &r;
    }
    return nullptr;
}

}  // namespace featherly
