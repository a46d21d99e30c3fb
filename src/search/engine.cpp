#include "search/engine.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/bytes.h"
#include "core/paths.h"
#include "search/catalogue.h"

namespace featherly {

namespace {

// Letter n (0-based) of a status string; a string cut short reads as blanks.
char letterAt(std::string_view status, size_t n) { return n < status.size() ? status[n] : ' '; }

// Looks at the three status entries in order and accepts at the first whose status letter is
// in `letters` and whose abundance the very-rare option allows. In the migration test a
// vagrant entry ends the test when vagrants are not wanted, whatever the later entries say.
bool seasonTest(const AppState& state, std::string_view status, std::string_view letters,
                bool migration) {
    for (size_t entry = 0; entry < 3; ++entry) {
        const char abundance = letterAt(status, 3 * entry);
        const char letter = letterAt(status, 3 * entry + 1);
        if (migration && letter == 'V' && !state.includeVagrants) return false;
        // A loop of its own: a library search call per entry cost more than the test itself.
        bool listed = false;
        for (const char l : letters) listed |= l == letter;
        if (!listed) continue;
        if (state.includeVeryRare || abundance != 'X') return true;
    }
    return false;
}

constexpr int GroupCriteriaCount = FieldMarkRecord::MarkCount;
constexpr int SongbirdCriteriaCount = SongbirdMarkRecord::MarkCount;

struct Run {
    const AppState& state;
    std::vector<SpeciesId> list;
    std::vector<int>* records = nullptr;  // the record of each entry of `list`, when wanted

    bool isLastAdded(SpeciesId species) const { return !list.empty() && list.back() == species; }

    // The acceptance steps of a record that passed every mark.
    void accept(int speciesNumber, int record) {
        const size_t before = list.size();
        acceptSpecies(speciesNumber);
        if (records && list.size() != before) records->push_back(record);
    }

    void acceptSpecies(int speciesNumber) {
        const SpeciesIndexRecord* entry = indexEntry(state, speciesNumber);
        if (!entry) return;
        const int dataRecord = entry->dataRecord;
        if (dataRecord < 1 || static_cast<size_t>(dataRecord) >= state.regionStatus.size()) return;
        const SpeciesId candidate(dataRecord);
        const std::string& status = state.regionStatus[static_cast<size_t>(dataRecord)];
        if (!isLastAdded(candidate) && summerTest(state, status)) list.push_back(candidate);
        if (!isLastAdded(candidate) && winterTest(state, status)) list.push_back(candidate);
        if (!isLastAdded(candidate) && migrationTest(state, status)) list.push_back(candidate);
    }

    void overLoadedRecords() {
        if (state.criteriaCount == GroupCriteriaCount)
            over(state.groupRecords, state.groupCriteria);
        else if (state.criteriaCount == SongbirdCriteriaCount)
            over(state.songbirdRecords, state.songbirdCriteria);
    }

    template <class R, size_t N>
    void over(const std::vector<R>& records, const std::array<int, N>& criteria) {
        const size_t count =
            std::min(records.size(), static_cast<size_t>(std::max<int>(state.recordCount, 0)));
        for (size_t i = 0; i < count; ++i) {
            const R& record = records[i];
            bool stillMatching = true;
            for (size_t k = 1; k < N && stillMatching; ++k)
                if (criteria[k] < AnyMark && criteria[k] != record.marks[k]) stillMatching = false;
            if (stillMatching) accept(record.speciesNumber, static_cast<int>(i) + 1);
        }
    }
};

// What the ready-made lists look at in a DemoPic.dat record: its picture count and the first
// letter of its sound code. Only these are taken from the file's bytes, since decoding whole
// records (five strings each) cost twenty times the read itself.
struct CatalogueEntry {
    int16_t pictureCount;
    char soundLetter;
};

template <class Test>
SpeciesList scanCatalogue(const AppState& state, Test test) {
    SpeciesList result;
    const std::string path = dataPath(state.programDirectory, files::PictureSound);
    FileError error;
    // At most SpeciesCount entries (the scan stops there), so they fit a fixed table.
    std::array<CatalogueEntry, SpeciesCount> table;
    size_t read = 0;
    constexpr size_t SoundOffset = 22;
    const auto scan = streamRecords(
        path, PictureSoundRecord::Size, SpeciesCount,
        [&](size_t, const uint8_t* bytes, size_t count) {
            for (size_t i = 0; i < count && read < table.size(); ++i, ++read) {
                const uint8_t* p = bytes + i * PictureSoundRecord::Size;
                table[read] = {getInt16(p), static_cast<char>(p[SoundOffset])};
            }
        },
        &error);
    const std::span<const CatalogueEntry> records(table.data(), read);
    if (!scan) {
        result.error = error;
        return result;
    }
    if (const std::string problem = recordCountProblem(*scan, SpeciesCount); !problem.empty())
        result.error = FileError{path, problem, 0};
    else if (const auto bad = std::find_if(
                 records.begin(), records.end(),
                 [](const CatalogueEntry& r) { return r.pictureCount < 0 || r.pictureCount > 3; });
             bad != records.end())
        result.error =
            FileError{path,
                      "record " + std::to_string(bad - records.begin() + 1) + " gives " +
                          std::to_string(bad->pictureCount) + " pictures; a species has 0 to 3",
                      0};
    const size_t scanned = std::min(state.speciesIndex.size(), static_cast<size_t>(SpeciesCount));
    result.species.reserve(scanned);
    for (size_t n = 0; n < scanned; ++n) {
        const SpeciesIndexRecord& entry = state.speciesIndex[n];
        if (entry.dataRecord < 1 || static_cast<size_t>(entry.dataRecord) > records.size())
            continue;
        if (test(records[static_cast<size_t>(entry.dataRecord - 1)]))
            result.species.push_back(SpeciesId(entry.dataRecord));
    }
    return result;
}

}  // namespace

bool summerTest(const AppState& state, std::string_view status) {
    return state.includeSummer && seasonTest(state, status, "SsRPp", false);
}

bool winterTest(const AppState& state, std::string_view status) {
    return state.includeWinter && seasonTest(state, status, "WwRPp", false);
}

bool migrationTest(const AppState& state, std::string_view status) {
    return state.includeMigrating && seasonTest(state, status, "TV", true);
}

std::vector<SpeciesId> runSearch(const AppState& state) {
    Run run{state, {}, nullptr};
    // Most searches list a few dozen names; growing from nothing reallocated several times.
    run.list.reserve(32);
    run.overLoadedRecords();
    return std::move(run.list);
}

std::vector<SearchMatch> runSearchMatches(const AppState& state) {
    std::vector<int> records;
    Run run{state, {}, &records};
    run.overLoadedRecords();
    std::vector<SearchMatch> out(run.list.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = {run.list[i], records[i]};
    return out;
}

SearchQuery currentQuery(const AppState& state) {
    SearchQuery q;
    q.searchType = state.currentSearchType;
    q.recordCount = state.recordCount;
    q.criteriaCount = state.criteriaCount;
    if (state.criteriaCount == GroupCriteriaCount) q.groupRecords = state.groupRecords;
    if (state.criteriaCount == SongbirdCriteriaCount) q.songbirdRecords = state.songbirdRecords;
    q.groupCriteria = state.groupCriteria;
    q.songbirdCriteria = state.songbirdCriteria;
    return q;
}

AppState withQuery(const AppState& state, const SearchQuery& query) {
    AppState asked = state;
    asked.currentSearchType = query.searchType;
    asked.recordCount = query.recordCount;
    asked.criteriaCount = query.criteriaCount;
    asked.groupRecords = query.groupRecords;
    asked.songbirdRecords = query.songbirdRecords;
    asked.groupCriteria = query.groupCriteria;
    asked.songbirdCriteria = query.songbirdCriteria;
    return asked;
}

SpeciesList pictureList(const AppState& state) {
    // A damaged count (reported by the scan) is no picture to show.
    return scanCatalogue(
        state, [](const CatalogueEntry& r) { return r.pictureCount >= 1 && r.pictureCount <= 3; });
}

SpeciesList songList(const AppState& state) {
    // PictureSoundRecord::hasRecording: a recording exists only when the code starts with "W".
    return scanCatalogue(state, [](const CatalogueEntry& r) { return r.soundLetter == 'W'; });
}

}  // namespace featherly
