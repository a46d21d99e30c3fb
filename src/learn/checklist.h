#pragma once
// A region's checklist to print and carry: every species that occurs there in taxonomic order
// under its family's heading, its abundance in summer, in migration and in winter as the
// search's own season tests read the status entries, and the date of the first sighting of
// those already on the chosen list.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/species.h"
#include "core/state.h"
#include "log/taxonomy.h"

namespace featherly {

// The columns in their order.
enum class ChecklistSeason { Summer, Migration, Winter };
inline constexpr std::array<const char*, 3> ChecklistSeasonNames = {"Summer", "Migration",
                                                                    "Winter"};

// What the printed legend says of the letters and of the permanent residents.
extern const char* ChecklistLegendText;

struct ChecklistRow {
    SpeciesId species;
    std::string name;  // the whole English name
    // The abundance letter (C, F, U, R or X, as the status entries write it) of the commonest
    // entry each season's test accepts, vagrants and very rare species included; a blank
    // where the species is not found in that season.
    std::array<char, 3> abundance{' ', ' ', ' '};
    std::string seen;  // the date of the first sighting on the chosen list; empty when none
};

struct ChecklistFamily {
    std::string name;  // empty for a species whose family is not known
    std::vector<ChecklistRow> rows;
};

struct Checklist {
    std::string region;
    std::vector<ChecklistFamily> families;  // in taxonomic order of their first species
    size_t speciesCount() const;
    size_t seenCount() const;
};

// The checklist of `state`'s region: every indexed species whose status says it occurs there
// (occursInRegion), each once, in taxa.txt's order (a species it does not place after the
// others, by name). `seen` gives the date of the first sighting of the species on the list.
Checklist checklistOf(const AppState& state, const Taxonomy& taxonomy,
                      const std::map<SpeciesId, std::string>& seen);

}  // namespace featherly
