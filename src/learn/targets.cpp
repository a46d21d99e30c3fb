/*
 * Works out which species are still to be found by setting the log against the region's status
 * entries. seenSpecies reduces the sightings to species with their earliest date; targetsOf takes
 * that map, and optionally a set from groupSpecies, drops what they exclude and sorts the rest.
 */
#include "learn/targets.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/groups.h"
#include "log/subnational.h"
#include "regions/regiontable.h"
#include "search/catalogue.h"
#include "search/texts.h"

namespace featherly {

std::optional<TargetList> targetListByName(std::string_view name) {
    if (name == "life") return TargetList::Life;
    if (name == "year") return TargetList::Year;
    if (name == "region") return TargetList::Region;
    return std::nullopt;
}

const char* targetListName(TargetList list) {
    switch (list) {
        case TargetList::Life:
            return "life";
        case TargetList::Year:
            return "year";
        case TargetList::Region:
            return "region";
    }
    return "life";
}

bool sightingInRegion(std::string_view subnational, int regionCode) {
    const int code = regionForSubnational(subnational);
    // A place the lookup does not know lies in no region, not even North America.
    if (code < 0) return false;
    const RegionInfo* alaska = findRegionByAbbreviation("AK");
    switch (regionCode) {
        case NorthAmericaCode:
            return true;
        case CanadaCode:
            return code < FirstStateCode;
        case Lower48Code:
            // Alaska shares the range of state codes, so it has to be excluded by its own code.
            return code >= FirstStateCode && (!alaska || code != alaska->code);
        default:
            return code == regionCode;
    }
}

SeenSpecies seenSpecies(const std::vector<Sighting>& sightings, const Taxonomy& taxonomy,
                        TargetList list, int year, int regionCode) {
    // For a custom list the region filter is skipped; sightingInRegion would match none of its
    // sightings.
    const bool custom = !findRegion(regionCode);
    SeenSpecies seen;
    for (const Sighting& s : sightings) {
        // The year is the first four characters: "2024-05-01" gives 2024. A shorter date is on no
        // year list.
        if (list == TargetList::Year &&
            (s.date.size() < 4 || std::atoi(s.date.substr(0, 4).c_str()) != year))
            continue;
        if (list == TargetList::Region && !custom && !sightingInRegion(s.region, regionCode))
            continue;
        const Taxon* taxon = taxonomy.current(s.code, s.scientificName, s.englishName);
        if (!taxon) continue;
        const SpeciesId id(taxon->dataRecord);
        if (!id) continue;
        const auto [at, added] = seen.emplace(id, s.date);
        // Dates compare as text, which works because the year comes first, then month and day:
        // "2023-12-31" is before "2024-05-01".
        if (!added && s.date < at->second) at->second = s.date;
    }
    return seen;
}

SeasonOptions targetSeasonOptions(const SeasonSet& seasons) {
    return {seasons.summer, seasons.migrating, seasons.winter, false, false};
}

std::vector<Target> targetsOf(const AppState& state, const Taxonomy& taxonomy,
                              const SeasonSet& seasons, const SeenSpecies& seen,
                              const std::set<SpeciesId>* group) {
    const SeasonOptions options = targetSeasonOptions(seasons);
    std::vector<Target> out;
    std::set<SpeciesId> done;
    // Index positions count from 1, so the last one equals the size.
    for (size_t n = 1; n <= state.speciesIndex.size(); ++n) {
        const SpeciesIndexRecord* entry = indexEntry(state, static_cast<int>(n));
        if (!entry) continue;
        const SpeciesId id(entry->dataRecord);
        // `done` keeps a species indexed under several entries from being listed twice.
        if (!id || seen.count(id) || done.count(id)) continue;
        if (group && !group->count(id)) continue;
        const std::string& status = state.statusOf(id);
        const Occurrence o = occurrence(options, status);
        if (o.likelihood == Likelihood::None) continue;
        done.insert(id);
        Target t;
        t.species = id;
        t.occurrence = o;
        if (const Taxon* taxon = taxonomy.byDataRecord(id.dataRecord()))
            t.taxonOrder = taxon->taxonOrder;
        t.name = englishName(state, id);
        t.family = familyName(entry->familyCode, entry->subfamilyCode);
        t.status = statusLines(status);
        out.push_back(std::move(t));
    }
    // A species taxa.txt does not place goes after those it does.
    const auto order = [](const Target& t) {
        return t.taxonOrder > 0 ? t.taxonOrder : std::numeric_limits<int>::max();
    };
    // Higher rank comes first, then the lower taxonomic order. The species id settles what is
    // left, so the result does not depend on the order of the index.
    std::stable_sort(out.begin(), out.end(), [&](const Target& a, const Target& b) {
        if (a.occurrence.rank != b.occurrence.rank) return a.occurrence.rank > b.occurrence.rank;
        if (order(a) != order(b)) return order(a) < order(b);
        return a.species < b.species;
    });
    return out;
}

std::optional<std::set<SpeciesId>> groupSpecies(const AppState& state, int searchType,
                                                FileError* error) {
    const GroupInfo* g = groupBySearchType(searchType);
    // An unknown search type gives an empty set, not an error; passed on to targetsOf, it leaves
    // no targets.
    if (!g) return std::set<SpeciesId>{};
    // The group is loaded into a separate state, so the records the caller's state holds stay as
    // they are.
    AppState copy;
    copy.programDirectory = state.programDirectory;
    copy.speciesIndex = state.speciesIndex;
    if (!loadGroup(copy, *g, error)) return std::nullopt;
    std::set<SpeciesId> species;
    // Numbers that lead to no species are skipped, and the set merges repeated ones.
    const auto add = [&](int number) {
        if (const SpeciesId id = speciesAt(state, number)) species.insert(id);
    };
    // Songbird groups fill a record list of their own, so the kind decides which list is read.
    if (g->kind == RecordKind::Songbird)
        for (const auto& r : copy.songbirdRecords) add(r.speciesNumber);
    else
        for (const auto& r : copy.groupRecords) add(r.speciesNumber);
    return species;
}

}  // namespace featherly
