#pragma once
// Targets: the species a birder could add to a list in a region and seasons, the commonest
// first. Which species occur, and how commonly, is the search's own reading of the status
// entries (likelihood.h); which are already on the list is the log's.
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/species.h"
#include "core/state.h"
#include "log/sighting.h"
#include "log/taxonomy.h"
#include "regions/seasondates.h"
#include "search/likelihood.h"

namespace featherly {

// The list a target is missing from.
enum class TargetList {
    Life,    // every sighting
    Year,    // the sightings of one year
    Region,  // the sightings made inside the region
};

// "life", "year" and "region", as featherly-query's --list takes them; nothing for another word.
std::optional<TargetList> targetListByName(std::string_view name);
const char* targetListName(TargetList list);

// Whether a sighting's province or state (eBird's "CA-ON") lies inside region `regionCode`:
// that province or state, or for the three areas any of theirs (Nunavut is counted with the
// Northwest Territories, as Featherly's regions count it). A custom list has no provinces of
// its own, so nothing lies inside it: its region list is the life list (see seenSpecies).
bool sightingInRegion(std::string_view subnational, int regionCode);

// The species of `sightings` that are on the chosen list: every one for the life list, those
// of `year` for the year list, those made inside `regionCode` for the region list (the life
// list for a custom list). A sighting the taxonomy cannot name, or of a species without a data
// record, is no species of the catalogue and is left out.
// Each species with the date of its earliest sighting on the list.
using SeenSpecies = std::map<SpeciesId, std::string>;
SeenSpecies seenSpecies(const std::vector<Sighting>& sightings, const Taxonomy& taxonomy,
                        TargetList list, int year, int regionCode);

// The search's season options for `seasons`, vagrants and very rare species left out as the
// search leaves them out by default: a target is a bird one can hope to find.
SeasonOptions targetSeasonOptions(const SeasonSet& seasons);

struct Target {
    SpeciesId species;
    Occurrence occurrence;              // in the region and the seasons asked for
    int taxonOrder = 0;                 // taxa.txt's; 0 when it does not name the species
    std::string name;                   // the whole English name
    std::string family;                 // the family's name; empty when unknown
    std::array<std::string, 3> status;  // the status lines in the region (statusLines)
};

// Every indexed species of `state`'s region that passes the season tests for `seasons` and is
// not in `seen`, the commonest first and within one abundance in taxonomic order. `group`,
// when given, keeps only its species.
std::vector<Target> targetsOf(const AppState& state, const Taxonomy& taxonomy,
                              const SeasonSet& seasons, const SeenSpecies& seen,
                              const std::set<SpeciesId>* group = nullptr);

// The species whose records the group file of `searchType` (2..14) holds; nothing, with
// `error`, when the file cannot be read.
std::optional<std::set<SpeciesId>> groupSpecies(const AppState& state, int searchType,
                                                FileError* error);

}  // namespace featherly
