#pragma once
// Checks over the compiled statuses of every species for slips that one line does not show
// (data/status/README.md, "Checks"): a species called abundant nearly everywhere, a broad
// clause whose status still stands over most of the map, and a region without a bird that
// every region around it has. Each finding is a warning with the file and line of the species'
// source line; one that is meant is marked in data/status/meant.txt and stays quiet.
#include <optional>
#include <string>
#include <vector>

#include "core/recordfile.h"
#include "datac/status_source.h"

namespace featherly::datac {

inline constexpr const char* MeantFileName = "meant.txt";

// More regions than these are reported.
inline constexpr int AbundantRegionLimit = 40;  // regions where the species is abundant
inline constexpr int BroadClauseLimit = 35;     // regions where one clause's status still stands
// A region is checked for holes when it has at least this many neighbours.
inline constexpr int HoleMinimumNeighbours = 3;

// One species line of the sources, compiled.
struct SpeciesLine {
    const Species* species = nullptr;
    std::string where;  // "file:line"
    RegionStatuses regions;
    std::vector<Clause> clauses;
};

// A line of meant.txt: `CODE abundant`, `CODE broad REGIONS` (the clause's region list as
// written) or `CODE hole REGION present|breeding|wintering`.
struct MeantMark {
    std::string code, check, what;
    std::string where;  // "file:line"
    bool used = false;
};

// Reads meant.txt; a mark of an unknown species, check, region or kind is an error.
bool readMeantMarks(const Catalogue& catalogue, const std::string& path,
                    std::vector<MeantMark>& marks, std::vector<std::string>& errors);

struct StatusCheckInput {
    const std::vector<SpeciesLine>& lines;
    const Neighbours* neighbours;  // no hole check without it
    // The regions with a sea coast: an inland region is not expected to have a bird that is
    // regular only on the coasts.
    const RegionSet* coastal;
};

// The neighbour table of the statuses' regions, from the shared borders of the map file
// "regions.map"; nullopt, with `error` naming the file, when it cannot be read.
std::optional<Neighbours> statusNeighbours(const std::string& mapFile, FileError* error);

// Appends a warning for every finding that no mark names, and for every mark (of a check that
// ran) that names no finding, so that the marks stay true as the sources change.
void checkStatuses(const StatusCheckInput& input, std::vector<MeantMark>& marks,
                   std::vector<std::string>& warnings);

}  // namespace featherly::datac
