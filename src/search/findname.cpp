#include "search/findname.h"

#include <fstream>
#include <set>
#include <sstream>

#include "core/paths.h"
#include "core/text.h"
#include "search/catalogue.h"

namespace featherly {

std::vector<std::pair<std::string, int>> readSpeciesCodes(const std::string& programDirectory) {
    std::vector<std::pair<std::string, int>> codes;
    std::ifstream in(dataPath(programDirectory, files::Taxa));
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 2 || line[0] != 'S' || line[1] != '\t') continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string f; std::getline(split, f, '\t');) fields.push_back(f);
        if (fields.size() < 5) continue;
        char* end = nullptr;
        const long record = std::strtol(fields[4].c_str(), &end, 10);
        if (end == fields[4].c_str() || record < 1 || record > SpeciesCount) continue;
        codes.emplace_back(lowerCase(trimmed(fields[1])), static_cast<int>(record));
    }
    return codes;
}

std::vector<SpeciesId> findByName(const AppState& state,
                                  const std::vector<std::pair<std::string, int>>& codes,
                                  std::string_view text) {
    const std::string wanted = lowerCase(trimmed(text));
    if (wanted.size() < 2) return {};
    std::set<int> records;  // found through a code or a former name
    for (const auto& [code, record] : codes)
        if (code == wanted) records.insert(record);
    for (const auto& [former, record] : state.formerNames)
        if (lowerCase(former).find(wanted) != std::string::npos) records.insert(record);

    std::vector<SpeciesId> found;
    std::set<SpeciesId> listed;
    for (const SpeciesIndexRecord& entry : state.speciesIndex) {
        const SpeciesId species(entry.dataRecord);
        if (!species) continue;
        const std::string name = lowerCase(trimmed(entry.indexName));
        const bool matches =
            name.find(wanted) != std::string::npos ||
            lowerCase(naturalName(entry.indexName)).find(wanted) != std::string::npos ||
            (species.slot() < state.englishNames.size() &&
             lowerCase(state.englishNames[species.slot()]).find(wanted) != std::string::npos) ||
            records.count(entry.dataRecord);
        // A species listed under two index names is listed once, under the first.
        if (matches && listed.insert(species).second) found.push_back(species);
    }
    return found;
}

}  // namespace featherly
