#include "search/catalogue.h"

#include <cmath>

#include "core/bytes.h"
#include "core/paths.h"
#include "search/formernames.h"

namespace featherly {

bool loadSpeciesIndex(AppState& state, FileError* error) {
    state.speciesIndex.clear();
    const std::string path = dataPath(state.programDirectory, files::SpeciesIndex);
    auto set = readAllRecords<SpeciesIndexRecord>(path, error, SpeciesCount);
    if (!set) return false;
    state.speciesIndex = std::move(set->records);
    // Every dataRecord is checked here, once, so that no reader of the index can be sent
    // outside the tables it numbers: an entry that names no species is refused (a blank
    // entry with dataRecord 0, which indexEntry and the search skip).
    int firstBad = 0, badValue = 0;
    for (size_t i = 0; i < state.speciesIndex.size(); ++i) {
        SpeciesIndexRecord& entry = state.speciesIndex[i];
        if (entry.dataRecord >= 1 && entry.dataRecord <= SpeciesCount) continue;
        if (!firstBad) {
            firstBad = static_cast<int>(i) + 1;
            badValue = entry.dataRecord;
        }
        entry = SpeciesIndexRecord{};
    }
    if (const std::string problem = recordCountProblem(set->scan(), SpeciesCount);
        !problem.empty()) {
        if (error) *error = FileError{path, problem, 0};
        return false;
    }
    if (firstBad) {
        if (error)
            *error = FileError{path,
                               "record " + std::to_string(firstBad) + " names data record " +
                                   std::to_string(badValue) + ", outside 1.." +
                                   std::to_string(SpeciesCount) + " (the file is damaged)",
                               0};
        return false;
    }
    return true;
}

const SpeciesIndexRecord* indexEntry(const AppState& state, int speciesNumber) {
    if (speciesNumber < 1 || static_cast<size_t>(speciesNumber) > state.speciesIndex.size())
        return nullptr;
    const SpeciesIndexRecord& entry = state.speciesIndex[static_cast<size_t>(speciesNumber - 1)];
    if (entry.dataRecord < 1 || entry.dataRecord > SpeciesCount) return nullptr;
    return &entry;
}

SpeciesId speciesAt(const AppState& state, int speciesNumber) {
    const SpeciesIndexRecord* r = indexEntry(state, speciesNumber);
    return r ? SpeciesId(r->dataRecord) : SpeciesId();
}

int entryNumber(const AppState& state, SpeciesId species) {
    if (!species) return 0;
    for (size_t i = 0; i < state.speciesIndex.size(); ++i)
        if (state.speciesIndex[i].dataRecord == species.dataRecord())
            return static_cast<int>(i) + 1;
    return 0;
}

std::string indexName(const AppState& state, SpeciesId species) {
    return speciesName(state, entryNumber(state, species));
}

std::vector<std::string> indexNames(const AppState& state, const std::vector<SpeciesId>& species) {
    std::vector<std::string> names;
    names.reserve(species.size());
    if (species.size() < 8) {
        for (const SpeciesId s : species) names.push_back(indexName(state, s));
        return names;
    }
    // entryNumber's first entry of every species from one pass over the index, taken from
    // the end so that the lowest-numbered entry stays: a search's few hundred rows each
    // scanned the index.
    std::vector<int> first(SpeciesCount + 1, 0);
    for (size_t i = state.speciesIndex.size(); i-- > 0;)
        if (const SpeciesId s(state.speciesIndex[i].dataRecord); s)
            first[s.slot()] = static_cast<int>(i) + 1;
    for (const SpeciesId s : species) names.push_back(speciesName(state, first[s.slot()]));
    return names;
}

std::string englishName(const AppState& state, SpeciesId species) {
    const int n = entryNumber(state, species);
    if (!n) return {};
    if (species.slot() < state.englishNames.size() && !state.englishNames[species.slot()].empty())
        return state.englishNames[species.slot()];
    return naturalName(state.speciesIndex[static_cast<size_t>(n - 1)].indexName);
}

SpeciesId speciesByName(const AppState& state, std::string_view name) {
    return speciesAt(state, findSpecies(state, name));
}

std::string speciesName(const AppState& state, int speciesNumber) {
    const SpeciesIndexRecord* r = indexEntry(state, speciesNumber);
    return r ? r->indexName : std::string();
}

int findSpecies(const AppState& state, std::string_view name) {
    // Compared without copies: the list marks its logged entries by this look-up, once for
    // each of its several hundred names, each against the whole index.
    const auto rightTrimmed = [](std::string_view text) {
        const auto last = text.find_last_not_of(' ');
        return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
    };
    const std::string_view exact = rightTrimmed(name);
    for (size_t i = 0; i < state.speciesIndex.size(); ++i)
        if (rightTrimmed(state.speciesIndex[i].indexName) == exact) return static_cast<int>(i) + 1;
    const std::string wanted = lowerCase(trimmed(name));
    for (size_t i = 0; i < state.speciesIndex.size(); ++i) {
        const std::string& n = state.speciesIndex[i].indexName;
        if (lowerCase(trimmed(n)) == wanted || lowerCase(naturalName(n)) == wanted)
            return static_cast<int>(i) + 1;
    }
    // The whole English name of a species whose index name had to be shortened.
    for (size_t record = 1; record < state.englishNames.size(); ++record)
        if (!state.englishNames[record].empty() && lowerCase(state.englishNames[record]) == wanted)
            if (const int n = entryNumber(state, SpeciesId(static_cast<int>(record)))) return n;
    // A current name always wins; only then does a former one count.
    if (const int record = formerNameRecord(state, name))
        for (size_t i = 0; i < state.speciesIndex.size(); ++i)
            if (state.speciesIndex[i].dataRecord == record) return static_cast<int>(i) + 1;
    return 0;
}

namespace {

template <class R>
std::optional<R> readOne(const std::string& programDirectory, const char* file, int n,
                         FileError* error) {
    std::vector<uint8_t> buffer;
    if (!readRecordAt(dataPath(programDirectory, file), R::Size, n, buffer, error, SpeciesCount))
        return std::nullopt;
    return R::decode(buffer.data());
}

// What no account record holds: a control character in the text, or a length that is not a
// bird's (garbage floats, a maximum below the minimum).
std::string infoProblem(const SpeciesInfoRecord& r) {
    if (!isStoredText(r.infoText, true)) return "its text holds control characters";
    const bool plausible = std::isfinite(r.minSize) && std::isfinite(r.maxSize) && r.minSize >= 0 &&
                           r.minSize <= r.maxSize && r.maxSize <= 200;
    if (!plausible) return "its lengths are not a bird's";
    return {};
}

}  // namespace

std::optional<PictureSoundRecord> readPictureSound(const std::string& programDirectory,
                                                   int dataRecord, FileError* error) {
    return readOne<PictureSoundRecord>(programDirectory, files::PictureSound, dataRecord, error);
}

std::optional<SpeciesInfoRecord> readSpeciesInfo(const std::string& programDirectory,
                                                 int dataRecord, FileError* error) {
    auto info = readOne<SpeciesInfoRecord>(programDirectory, files::SpeciesInfo, dataRecord, error);
    if (!info) return info;
    if (const std::string problem = infoProblem(*info); !problem.empty()) {
        if (error)
            *error =
                FileError{dataPath(programDirectory, files::SpeciesInfo),
                          "record " + std::to_string(dataRecord) + " is damaged: " + problem, 0};
        return std::nullopt;
    }
    return info;
}

std::string naturalName(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return trimmed(text);
    return trimmed(text.substr(comma + 1)) + " " + trimmed(text.substr(0, comma));
}

}  // namespace featherly
