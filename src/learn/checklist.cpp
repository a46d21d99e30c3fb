/*
 * Builds the list in three steps: index entries are filtered into flat records, these are sorted,
 * and runs of one family name are cut into groups. Each record carries its sort order and family
 * beside the row until the groups are made. The counts are worked out from the finished rows at
 * each call.
 */
#include "learn/checklist.h"

#include <algorithm>
#include <limits>
#include <set>

#include "search/catalogue.h"
#include "search/likelihood.h"
#include "search/texts.h"

namespace featherly {

const char* ChecklistLegendText =
    "C abundant, F common, U uncommon, R rare, X very rare or vagrant, in the status entries' "
    "words. A permanent resident is shown under both Summer and Winter; Migration shows "
    "transients and vagrants.";

size_t Checklist::speciesCount() const {
    size_t n = 0;
    for (const ChecklistFamily& f : families) n += f.rows.size();
    return n;
}

size_t Checklist::seenCount() const {
    size_t n = 0;
    for (const ChecklistFamily& f : families)
        for (const ChecklistRow& r : f.rows) n += r.seen.empty() ? 0 : 1;
    return n;
}

namespace {

char letterOfRank(int rank) {
    // The rank is the index: 5 gives C, 1 gives X, and a rank outside 1 to 5 gives a blank.
    static const char Letters[] = " XRUFC";
    return rank >= 1 && rank <= 5 ? Letters[rank] : ' ';
}

}  // namespace

Checklist checklistOf(const AppState& state, const Taxonomy& taxonomy,
                      const std::map<SpeciesId, std::string>& seen) {
    struct Entry {
        int order;
        ChecklistRow row;
        std::string family;
    };
    std::vector<Entry> entries;
    std::set<SpeciesId> done;
    for (size_t n = 1; n <= state.speciesIndex.size(); ++n) {
        const SpeciesIndexRecord* entry = indexEntry(state, static_cast<int>(n));
        if (!entry) continue;
        const SpeciesId id(entry->dataRecord);
        if (!id || done.count(id)) continue;
        const std::string& status = state.statusOf(id);
        if (!occursInRegion(status)) continue;
        // Marked once accepted, so a second index name of the same record is skipped and the first
        // one's family codes stand.
        done.insert(id);
        Entry e;
        const Taxon* taxon = taxonomy.byDataRecord(id.dataRecord());
        // A species without a positive order gets the largest int: it sorts last, and such ties
        // fall to the name.
        e.order =
            taxon && taxon->taxonOrder > 0 ? taxon->taxonOrder : std::numeric_limits<int>::max();
        e.row.species = id;
        e.row.name = englishName(state, id);
        for (size_t season = 0; season < 3; ++season) {
            // One season is switched on at a time, so "CS-FT-" gives C, F and a blank.
            const SeasonOptions only{season == 0, season == 1, season == 2, true, true};
            e.row.abundance[season] = letterOfRank(occurrence(only, status).rank);
        }
        if (const auto s = seen.find(id); s != seen.end()) e.row.seen = s->second;
        e.family = familyName(entry->familyCode, entry->subfamilyCode);
        entries.push_back(std::move(e));
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.row.name < b.row.name;
    });
    Checklist list;
    list.region = state.regionName;
    for (Entry& e : entries) {
        // Only the last group is compared, which is why the entries must be sorted first.
        if (list.families.empty() || list.families.back().name != e.family)
            list.families.push_back({e.family, {}});
        list.families.back().rows.push_back(std::move(e.row));
    }
    return list;
}

}  // namespace featherly
