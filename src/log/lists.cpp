/*
 * Boils sightings down to one entry per species and picks out those of a year or region. Both
 * forms of speciesList meet in the one taking tallies, which looks up each record's current
 * species, merges the records that share it, and only then sorts. The entries point into the
 * taxonomy passed in, so it must outlive them.
 */
#include "log/lists.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <set>

namespace featherly {

namespace {
// Compares dates as text, which is right for year-first, zero-padded dates such as "2021-03-20";
// the lower id settles a tie.
bool earlier(const Sighting& a, const Sighting& b) {
    if (a.date != b.date) return a.date < b.date;
    // A sighting without a time is taken as made at the start of its day.
    if (a.time != b.time) return a.time < b.time;
    return a.id < b.id;
}
}  // namespace

std::vector<Sighting> sightingsIn(const std::vector<Sighting>& sightings, int year,
                                  const std::string& region) {
    std::vector<Sighting> chosen;
    for (const Sighting& s : sightings)
        if ((year == 0 || s.year() == year) && (region.empty() || s.region == region))
            chosen.push_back(s);
    return chosen;
}

std::vector<ListEntry> speciesList(const std::vector<SpeciesTally>& tallies,
                                   const Taxonomy& taxonomy) {
    std::map<std::string, ListEntry> byCode;
    for (const SpeciesTally& tally : tallies) {
        const Sighting& s = tally.first;
        const Taxon* taxon = taxonomy.current(s.code, s.scientificName, s.englishName);
        // The "?" keeps an unknown record's key apart from catalogue codes: an unanswered "XXBI"
        // is filed under "?XXBI".
        const std::string key = taxon ? taxon->code : "?" + s.code;
        // A new entry starts at 0 because the next line adds the tally's count for new and old
        // entries alike.
        auto [it, fresh] = byCode.try_emplace(key, ListEntry{s, 0, taxon});
        it->second.sightings += tally.sightings;
        if (!fresh && earlier(s, it->second.first)) it->second.first = s;
    }
    std::vector<ListEntry> list;
    for (auto& [code, entry] : byCode) list.push_back(std::move(entry));
    auto order = [](const ListEntry& e) {
        return e.taxon ? e.taxon->taxonOrder : std::numeric_limits<int>::max();
    };
    std::sort(list.begin(), list.end(), [&](const ListEntry& a, const ListEntry& b) {
        const int oa = order(a), ob = order(b);
        if (oa != ob) return oa < ob;
        return a.name() < b.name();
    });
    return list;
}

std::vector<ListEntry> speciesList(const std::vector<Sighting>& sightings,
                                   const Taxonomy& taxonomy) {
    std::vector<SpeciesTally> tallies;
    tallies.reserve(sightings.size());
    for (const Sighting& s : sightings) tallies.push_back({s, 1});
    return speciesList(tallies, taxonomy);
}

std::vector<int> yearsOf(const std::vector<Sighting>& sightings) {
    std::set<int, std::greater<int>> years;
    // A year of 0 is left out, as sightingsIn takes 0 to mean every year.
    for (const Sighting& s : sightings)
        if (const int y = s.year()) years.insert(y);
    return {years.begin(), years.end()};
}

std::vector<std::string> regionsOf(const std::vector<Sighting>& sightings) {
    std::set<std::string> regions;
    for (const Sighting& s : sightings)
        if (!s.region.empty()) regions.insert(s.region);
    return {regions.begin(), regions.end()};
}

}  // namespace featherly
