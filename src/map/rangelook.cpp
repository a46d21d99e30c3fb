/*
 * Turns a species' status strings into what a map draws. A string is cut into three-character
 * entries (abundance, season, qualifier), the entries are reduced to one look, and the look
 * becomes a fill, an ink and a pattern. Reading a species fetches one record and splits it into a
 * string per region code; looks are worked out later from those strings. The functions share no
 * state and can be called in any order. Their comparisons lean on the order of the enums: seasons
 * grow stronger upwards, while abundances grow rarer.
 */
#include "map/rangelook.h"

#include <algorithm>

#include "core/paths.h"
#include "core/text.h"

namespace featherly {

namespace {

// Lower case is accepted for P, S and W only. A small t, v or r, a blank or any other character
// counts as absent, so an odd entry drops out instead of failing.
RangeSeason seasonOf(char status) {
    switch (status) {
        case 'P':
        case 'p':
            return RangeSeason::AllYear;
        case 'S':
        case 's':
            return RangeSeason::Summer;
        case 'W':
        case 'w':
            return RangeSeason::Winter;
        case 'T':
            return RangeSeason::Transient;
        case 'V':
            return RangeSeason::Vagrant;
        case 'R':
            return RangeSeason::Sighting;
        default:
            return RangeSeason::Absent;
    }
}

// Every letter but C, F and U falls to rare, so an unknown one cannot darken a region's fill.
RangeAbundance abundanceOf(char a) {
    switch (a) {
        case 'C':
        case 'F':
            return RangeAbundance::Common;
        case 'U':
            return RangeAbundance::Uncommon;
        default:
            return RangeAbundance::Rare;
    }
}

// Moves each channel the given share (0 to 1) of its way to 255, rounded to the nearest. For 0x7b
// at 0.45: 123 + 132 * 0.45 = 182.4, giving 182. A share above 1 could spill into the next
// channel.
uint32_t mix(uint32_t colour, double towardsWhite) {
    auto channel = [&](int shift) {
        const double c = (colour >> shift) & 0xff;
        return static_cast<uint32_t>(c + (255 - c) * towardsWhite + 0.5) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

uint32_t darker(uint32_t colour) {
    auto channel = [&](int shift) { return (((colour >> shift) & 0xff) * 3 / 5) << shift; };
    return channel(16) | channel(8) | channel(0);
}

}  // namespace

RegionLook lookOf(std::string_view status) {
    const std::string s = trimmed(status);
    RegionLook look;
    // Only whole entries pass, which keeps s[i + 1] and s[i + 2] inside the string in the loops
    // below.
    if (s.size() != 3 && s.size() != 6 && s.size() != 9) return look;
    // The fill must never look rarer than the commonest entry of the region: a bird that is
    // common on passage and rare in winter is painted as a common transient. Of the entries
    // that share the commonest abundance, the strongest season decides. Vagrants and
    // sightings are drawn apart (dotted, not by abundance), so they decide only alone.
    const auto coloured = [](RangeSeason season) { return season >= RangeSeason::Transient; };
    bool anyColoured = false;
    RangeAbundance commonest = RangeAbundance::Rare;
    for (size_t i = 0; i < s.size(); i += 3)
        if (coloured(seasonOf(s[i + 1]))) {
            anyColoured = true;
            // Common is the smallest value, so min keeps the commonest. "RW-UT-" ends at Uncommon,
            // which leaves UT- alone to decide.
            commonest = std::min(commonest, abundanceOf(s[i]));
        }
    const auto decides = [&](size_t i) {
        const RangeSeason season = seasonOf(s[i + 1]);
        if (!anyColoured) return season != RangeSeason::Absent;
        return coloured(season) && abundanceOf(s[i]) == commonest;
    };
    // A summer and a winter entry make all year, as printed range maps show it, where one of
    // them is of the commonest abundance.
    bool summer = false, winter = false, summerOrWinterDecides = false;
    for (size_t i = 0; i < s.size(); i += 3) {
        const RangeSeason season = seasonOf(s[i + 1]);
        const bool resident = season == RangeSeason::Summer || season == RangeSeason::Winter;
        summer |= season == RangeSeason::Summer;
        winter |= season == RangeSeason::Winter;
        summerOrWinterDecides |= resident && decides(i);
    }
    RangeSeason best = RangeSeason::Absent;
    for (size_t i = 0; i < s.size(); i += 3)
        if (decides(i)) best = std::max(best, seasonOf(s[i + 1]));
    // "UW-US-RT-" has Summer as its strongest deciding season and is raised to all year here.
    // "CT-RS-RW-" stays a transient: it has both seasons, but neither is as common as the passage.
    if (summer && winter && summerOrWinterDecides) best = RangeSeason::AllYear;
    // Leaves the look at its defaults, so every absent status compares equal to RegionLook{}.
    if (best == RangeSeason::Absent) return look;
    look.season = best;
    look.abundance = RangeAbundance::Rare;
    bool first = true;
    for (size_t i = 0; i < s.size(); i += 3) {
        const RangeSeason season = seasonOf(s[i + 1]);
        const bool counts =
            season == best || (best == RangeSeason::AllYear &&
                               (season == RangeSeason::Summer || season == RangeSeason::Winter));
        if (!counts) continue;
        const RangeAbundance a = abundanceOf(s[i]);
        // The qualifier comes from the entry that sets the abundance: in "RWLCW-" the second entry
        // replaces Rare and clears limited. Without `first`, a lone "RSL" would lose its L, as
        // Rare is not below the starting Rare. Between equally common entries the earlier one
        // keeps its qualifier.
        if (first || a < look.abundance) {
            look.abundance = a;
            look.limited = s[i + 2] == 'L';
            look.irregular = s[i + 2] == 'I';
        }
        first = false;
    }
    return look;
}

RegionStyle styleOf(const RegionLook& look) {
    // Indexed by the value of RangeAbundance, so the order must follow that enum.
    const double lighter[] = {0.0, 0.45, 0.7};
    const double light = lighter[static_cast<int>(look.abundance)];
    RegionStyle style;
    uint32_t base = 0;
    switch (look.season) {
        case RangeSeason::Absent:
            return {0xf7f4ec, 0xf7f4ec, RangePattern::Solid};
        case RangeSeason::Sighting:
            return {0xe6e3dc, 0x6e6a60, RangePattern::SparseDots};
        case RangeSeason::Vagrant:
            return {0xdedad0, 0x5a564c, RangePattern::Dots};
        case RangeSeason::Transient:
            base = 0xf2c200;
            break;
        case RangeSeason::Winter:
            base = 0x2f6fd0;
            break;
        case RangeSeason::Summer:
            base = 0xd8402a;
            break;
        case RangeSeason::AllYear:
            base = 0x7b3fa0;
            break;
    }
    style.fill = mix(base, light);
    // Taken from the full base colour, not the lightened fill, so the pattern keeps its contrast
    // on pale fills.
    style.ink = darker(base);
    // Limited wins when both flags are set.
    style.pattern = look.limited     ? RangePattern::Hatch
                    : look.irregular ? RangePattern::Dots
                                     : RangePattern::Solid;
    return style;
}

// Styles come from styleOf, so the key follows any change to the map's colours. Uncommon, rare and
// limited are shown on the all-year colour as a sample for the other coloured seasons.
std::array<LegendEntry, 9> legendEntries() {
    auto st = [](RangeSeason season, RangeAbundance a = RangeAbundance::Common,
                 bool limited = false) {
        return styleOf({season, a, limited, false});
    };
    return {{
        {"All year", st(RangeSeason::AllYear)},
        {"Summer (breeding)", st(RangeSeason::Summer)},
        {"Winter", st(RangeSeason::Winter)},
        {"Migration", st(RangeSeason::Transient)},
        {"Vagrant", st(RangeSeason::Vagrant)},
        {"Sighting", st(RangeSeason::Sighting)},
        {"Uncommon", st(RangeSeason::AllYear, RangeAbundance::Uncommon)},
        {"Rare", st(RangeSeason::AllYear, RangeAbundance::Rare)},
        {"Limited range", st(RangeSeason::AllYear, RangeAbundance::Common, true)},
    }};
}

SpeciesRange rangeOf(const RegionStatusRecord& record) {
    SpeciesRange range;
    for (int code = 0; code < MapRegionCount; ++code)
        range.status[static_cast<size_t>(code)] = statusForRegion(record, code);
    return range;
}

bool readSpeciesRange(const std::string& programDirectory, int dataRecord, SpeciesRange& range,
                      FileError* error) {
    std::vector<uint8_t> bytes;
    if (!readRecordAt(dataPath(programDirectory, "winstat.dat"), RegionStatusRecord::Size,
                      dataRecord, bytes, error))
        return false;
    // Assigned only after the read has succeeded, so a failure leaves the caller's range as it
    // was.
    range = rangeOf(RegionStatusRecord::decode(bytes.data()));
    return true;
}

}  // namespace featherly
