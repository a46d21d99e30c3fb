#include "search/findname.h"

#include <set>

#include "core/paths.h"
#include "core/taxa.h"
#include "core/text.h"
#include "search/catalogue.h"

namespace featherly {

std::vector<std::pair<std::string, int>> readSpeciesCodes(const std::string& programDirectory,
                                                          FileError* error) {
    std::vector<std::pair<std::string, int>> codes;
    const auto list = readTaxa(dataPath(programDirectory, files::Taxa), error);
    if (!list) return codes;
    for (const TaxaSpecies& s : list->species)
        codes.emplace_back(lowerCase(s.code), s.dataRecord);
    return codes;
}

std::vector<std::string> findByName(const AppState& state,
                                    const std::vector<std::pair<std::string, int>>& codes,
                                    std::string_view text) {
    const std::string wanted = lowerCase(trimmed(text));
    if (wanted.size() < 2) return {};
    std::set<int> records;  // found through a code or a former name
    for (const auto& [code, record] : codes)
        if (code == wanted) records.insert(record);
    for (const auto& [former, record] : state.formerNames)
        if (lowerCase(former).find(wanted) != std::string::npos) records.insert(record);

    std::vector<std::string> found;
    std::set<int> listed;
    for (const SpeciesIndexRecord& entry : state.speciesIndex) {
        if (entry.dataRecord < 1 || entry.dataRecord > SpeciesCount) continue;
        const std::string name = lowerCase(trimmed(entry.indexName));
        const bool matches =
            name.find(wanted) != std::string::npos ||
            lowerCase(naturalName(entry.indexName)).find(wanted) != std::string::npos ||
            records.count(entry.dataRecord);
        // A species listed under two index names is listed once, under the first.
        if (matches && listed.insert(entry.dataRecord).second) found.push_back(entry.indexName);
    }
    return found;
}

}  // namespace featherly
