#pragma once
// The regional status sources (data/status/, described in its README.md): region groups,
// one line of clauses per species, and the example custom lists. This module turns them
// into the 9-character status strings of winstat.dat and of the .lst files.
//
// A status string holds up to three 3-character entries: abundance, status, qualifier. The
// displayed status lines read a trimmed length other than 3, 6 or 9 as "does not occur", so
// an entry without a qualifier is written with the filler '-' in the qualifier place; the
// display has no word for it and the search never looks at the qualifier.
#include <array>
#include <bitset>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "datac/catalogue.h"

namespace featherly::datac {

// The 62 provinces, territories and state entries, in the order of winstat.dat's fields
// 3..64 (field = FirstRegionField + index).
inline constexpr int RegionCount = 62;
inline constexpr int FirstRegionField = 3;
using RegionSet = std::bitset<RegionCount>;

// Two-letter codes by index: AK YT NT BC ... GA FL.
const std::array<std::string_view, RegionCount>& regionCodes();
// Index of a two-letter code, or -1.
int regionIndex(std::string_view code);

// The parts of the three large areas (fields 0, 1, 2).
RegionSet northAmericaParts();
RegionSet canadaParts();
RegionSet lower48Parts();

inline constexpr char NoQualifier = '-';

struct StatusEntry {
    char abundance = 'U';          // C F U R X
    char status = 'P';             // P p S s W w T V R
    char qualifier = NoQualifier;  // L, I or NoQualifier
    bool operator==(const StatusEntry&) const = default;
};
using StatusEntries = std::vector<StatusEntry>;  // at most three, most important first
using RegionStatuses = std::array<StatusEntries, RegionCount>;

// "FS", "USL", "RVI": abundance, status and an optional qualifier. False for anything else.
bool parseEntry(std::string_view token, StatusEntry& out);
// Blank-separated entries, 1 to 3, no status letter twice. `problem` says what was wrong.
bool parseEntries(std::string_view text, StatusEntries& out, std::string& problem);
// The 9-character field: the entries of 3 characters each, left-aligned, blank-padded.
std::string encodeStatus(const StatusEntries& entries);

// Named sets of regions, from data/status/regions.txt: `NAME = member member ...`, where a
// member is a two-letter code or a group defined on an earlier line, and `-member` takes a
// code or group out again (members are applied left to right).
class RegionGroups {
public:
    // Parses the whole file; every problem is appended as "file:line: message".
    bool parse(std::string_view text, const std::string& fileName,
               std::vector<std::string>& errors);
    // A region list in the same syntax as a group's members. nullopt with `problem` set for
    // an unknown code or group, or a list that leaves no region.
    std::optional<RegionSet> resolve(std::string_view list, std::string& problem) const;
    const std::map<std::string, RegionSet>& groups() const { return groups_; }

private:
    std::map<std::string, RegionSet> groups_;
};

// The clauses of one species line, `regions: entries ; regions: entries ...`, applied in
// order: a clause replaces the whole status of every region it names.
//
// A clause that takes away a region's breeding (P S) or wintering (P W w) presence set by an
// earlier clause is usually a slip: a broad rule written after a narrower one, or an
// exception that forgot to repeat what it keeps. Each such removal is added to `overrides`
// (when given) as "REGION: clause N \"...\" removes ENTRIES", unless the clause starts with
// `!`, which says the replacement is meant.
//
// `clauses` (when given) receives each clause as written, in order.
struct Clause {
    std::string regions;  // the region list as written, blanks collapsed
    RegionSet set;
    StatusEntries entries;
};
bool parseClauses(std::string_view text, const RegionGroups& groups, RegionStatuses& out,
                  std::string& problem, std::vector<std::string>* overrides = nullptr,
                  std::vector<Clause>* clauses = nullptr);

// The breeding and wintering entries of `before` whose kind of presence `after` no longer
// has (an empty vector when nothing is lost).
StatusEntries lostPresence(const StatusEntries& before, const StatusEntries& after);

// The status of a large area, derived from its parts by the one rule of the README:
// for every status letter found in a part, the highest abundance found with it; qualifier
// L when fewer than half of the occupied parts have that status, else I when every part
// that has it has it irregularly; the first three by the order P S W T p s w R V.
StatusEntries deriveArea(const RegionStatuses& regions, const RegionSet& parts);

// The whole winstat.dat record of one species: the three areas, then the 62 regions.
RegionStatusRecord statusRecord(const RegionStatuses& regions);

// For each region (by index), the regions it shares a border with (from the map).
using Neighbours = std::array<RegionSet, RegionCount>;

// Compiles every species source (data/status/*.txt but regions.txt and meant.txt, in file-name
// order) into one record per species of `catalogue`, by dataRecord. Each species must appear
// once, in taxonomic order (Species::sequence). nullopt when anything was wrong; every problem
// is in `errors`. With `warnings`, the unmarked overrides (see parseClauses) and the findings of
// the checks of status_checks.h not marked as meant in meant.txt go there as "file:line: CODE:
// ..." and do not fail the build; the check for holes among neighbours needs `neighbours`.
std::optional<std::vector<RegionStatusRecord>> compileStatusSources(
    const Catalogue& catalogue, const std::string& statusDir, std::vector<std::string>& errors,
    std::vector<std::string>* warnings = nullptr, const Neighbours* neighbours = nullptr);

// Compiles one custom-list source (`CODE entries` per line, species in any order, absent
// ones blank) into one record per species of `catalogue`.
std::optional<std::vector<CustomListRecord>> compileListSource(const Catalogue& catalogue,
                                                               const std::string& path,
                                                               std::vector<std::string>& errors);

}  // namespace featherly::datac
