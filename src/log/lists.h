#pragma once
// The lists a birder keeps from the log: the life list (the first sighting of each species),
// year lists and region lists, each in taxonomic order.
#include <string>
#include <vector>

#include "log/sighting.h"
#include "log/sightingslog.h"
#include "log/taxonomy.h"

namespace featherly {

struct ListEntry {
    Sighting first;     // the earliest sighting of the species among those given
    int sightings = 0;  // how many of those given are of this species
    // The species today (Taxonomy::current); nullptr for one the catalogue does not know.
    const Taxon* taxon = nullptr;
    // The name to show: today's English name, else the one stored with the sighting.
    const std::string& name() const { return taxon ? taxon->englishName : first.englishName; }
};

// The first sighting of each species in `sightings`, in taxonomic order of `taxonomy`.
// Records of a species since renamed or lumped count as today's species; a record that no
// name of the taxonomy answers keeps an entry of its own code, after the known ones in order
// of its English name.
std::vector<ListEntry> speciesList(const std::vector<Sighting>& sightings,
                                   const Taxonomy& taxonomy);
// The same from the log's tallies (SightingsLog::tallies), without reading every sighting.
std::vector<ListEntry> speciesList(const std::vector<SpeciesTally>& tallies,
                                   const Taxonomy& taxonomy);

// The sightings of a year list (`year`, 0 for every year) and a region list (`region`, eBird's
// "CA-ON", empty for every region), in their order.
std::vector<Sighting> sightingsIn(const std::vector<Sighting>& sightings, int year,
                                  const std::string& region);

// The years and the regions the sightings were made in, newest year first and regions in
// the order of their codes; the empty region is left out.
std::vector<int> yearsOf(const std::vector<Sighting>& sightings);
std::vector<std::string> regionsOf(const std::vector<Sighting>& sightings);

}  // namespace featherly
