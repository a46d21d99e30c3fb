#include "search/findname.h"

#include <algorithm>
#include <cctype>
#include <map>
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
    for (const TaxaSpecies& s : list->species) codes.emplace_back(lowerCase(s.code), s.dataRecord);
    return codes;
}

namespace {

// Where `wanted` occurs in `text`: 0 not at all, 1 inside a word only, 2 at a word's start.
int matchAt(const std::string& text, const std::string& wanted) {
    int best = 0;
    for (size_t at = text.find(wanted); at != std::string::npos; at = text.find(wanted, at + 1)) {
        const bool wordStart = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
        if (wordStart) return 2;
        best = 1;
    }
    return best;
}

}  // namespace

std::vector<SpeciesId> findByName(const AppState& state,
                                  const std::vector<std::pair<std::string, int>>& codes,
                                  std::string_view text) {
    const std::string wanted = lowerCase(trimmed(text));
    if (wanted.size() < 2) return {};
    std::map<int, int> records;  // found through a code or a former name, and how well
    for (const auto& [code, record] : codes)
        if (code == wanted) records[record] = 2;
    for (const auto& [former, record] : state.formerNames)
        if (const int m = matchAt(lowerCase(former), wanted); m > records[record])
            records[record] = m;

    // Names in which the text begins a word ("tern": Arctic Tern) come before those in which
    // it only stands inside one (Bittern, Eastern Bluebird); each part in index order.
    std::vector<SpeciesId> found, inside;
    std::set<SpeciesId> listed;
    for (const SpeciesIndexRecord& entry : state.speciesIndex) {
        const SpeciesId species(entry.dataRecord);
        if (!species) continue;
        const auto other = records.find(entry.dataRecord);
        const std::string whole = species.slot() < state.englishNames.size()
                                      ? lowerCase(state.englishNames[species.slot()])
                                      : std::string();
        const int match =
            std::max({matchAt(lowerCase(trimmed(entry.indexName)), wanted),
                      matchAt(lowerCase(naturalName(entry.indexName)), wanted),
                      matchAt(whole, wanted), other == records.end() ? 0 : other->second});
        // A species listed under two index names is listed once, under the first.
        if (match > 0 && listed.insert(species).second)
            (match == 2 ? found : inside).push_back(species);
    }
    found.insert(found.end(), inside.begin(), inside.end());
    return found;
}

}  // namespace featherly
