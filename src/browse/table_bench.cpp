// The model rows of scripts/bench.sh, each beside the floor the machine sets for the same work
// in the same run: a region change against one read of winstat.dat's bytes, every group's
// search against a plain loop over the same records in memory, the lists against one read
// of the files they scan, and the songbird window's live counts and close matches.
// scripts/bench.sh runs this with interleaved repetitions and pairs each figure with its
// reference by name ("X" with "X/floor"); no counters, so that its CSV output stays whole. Run by
// hand with FEATHERLY_PROGRAM_DIR set:
//   FEATHERLY_PROGRAM_DIR=build-release/bin build-release/bench/browse_table_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "browse/alpharanges.h"
#include "core/paths.h"
#include "core/recordfile.h"
#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/vocabulary.h"
#include "regions/regionstatus.h"
#include "search/catalogue.h"
#include "search/choicecounts.h"
#include "search/closematches.h"
#include "search/engine.h"

namespace featherly {
namespace {

constexpr int NorthAmerica = 62;

std::string programDirectory() {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    return dir ? dir : "";
}

bool prepare(AppState& state, benchmark::State& bench, int searchType = 0) {
    state.programDirectory = programDirectory();
    if (state.programDirectory.empty()) {
        bench.SkipWithError("FEATHERLY_PROGRAM_DIR is not set");
        return false;
    }
    if (!loadSpeciesIndex(state, nullptr) || !loadRegionStatus(state, NorthAmerica, nullptr)) {
        bench.SkipWithError("the shipped data set cannot be read");
        return false;
    }
    if (searchType && !loadGroup(state, *groupBySearchType(searchType), nullptr)) {
        bench.SkipWithError("a group file cannot be read");
        return false;
    }
    return true;
}

void readBytesOnce(benchmark::State& bench, const char* file) {
    const std::string path = dataPath(programDirectory(), file);
    for (auto _ : bench) {
        auto bytes = readWholeFile(path, nullptr);
        if (!bytes) {
            bench.SkipWithError("a data file cannot be read");
            return;
        }
        benchmark::DoNotOptimize(bytes->data());
    }
}

// --- Region change ---------------------------------------------------------------------

void BM_RegionChange(benchmark::State& bench) {
    AppState state;
    if (!prepare(state, bench)) return;
    int code = 0;
    for (auto _ : bench) {
        // Alternate between two regions so that no run finds its answer already in place.
        code = code == 20 ? 6 : 20;
        if (!loadRegionStatus(state, code, nullptr)) bench.SkipWithError("winstat.dat unreadable");
        benchmark::DoNotOptimize(state.regionStatus.data());
    }
}
BENCHMARK(BM_RegionChange)->Name("region_change");
BENCHMARK_CAPTURE(readBytesOnce, winstat, files::RegionStatus)->Name("region_change/floor");

// --- Search ----------------------------------------------------------------------------

// Three marks of the group's first record chosen (so the sighting matches at least one
// record), spread over the record: an early, a middle and a late mark.
template <class R, size_t N>
void chooseThree(const std::vector<R>& records, std::array<int, N>& criteria) {
    if (records.empty()) return;
    const size_t picks[] = {1, N / 2, N - 1};
    for (size_t k : picks) criteria[k] = records.front().marks[k];
}

// The machine's floor for the same question: every record's chosen fields compared in a
// plain loop that stops at a record's first mismatch, the name of each record that passes
// copied out. No region or season tests, no duplicate rule, no checks of the numbers read
// from the files.
template <class R, size_t N>
size_t plainLoop(const AppState& state, const std::vector<R>& records,
                 const std::array<int, N>& criteria, std::vector<std::string>& out) {
    out.clear();
    for (const R& r : records) {
        bool pass = true;
        for (size_t k = 1; k < N && pass; ++k)
            if (criteria[k] < AnyMark && criteria[k] != r.marks[k]) pass = false;
        if (pass) {
            const size_t n = static_cast<size_t>(r.speciesNumber);
            if (n >= 1 && n <= state.speciesIndex.size())
                out.push_back(state.speciesIndex[n - 1].indexName);
        }
    }
    return out.size();
}

void setUpSearch(AppState& state, bool threeMarks) {
    if (!threeMarks) return;
    if (state.criteriaCount == SongbirdMarkRecord::MarkCount)
        chooseThree(state.songbirdRecords, state.songbirdCriteria);
    else
        chooseThree(state.groupRecords, state.groupCriteria);
}

void BM_Search(benchmark::State& bench, int searchType, bool threeMarks) {
    AppState state;
    if (!prepare(state, bench, searchType)) return;
    setUpSearch(state, threeMarks);
    for (auto _ : bench) {
        const auto names = runSearch(state);
        benchmark::DoNotOptimize(names.data());
    }
}

void BM_SearchFloor(benchmark::State& bench, int searchType, bool threeMarks) {
    AppState state;
    if (!prepare(state, bench, searchType)) return;
    setUpSearch(state, threeMarks);
    std::vector<std::string> out;
    out.reserve(1024);
    for (auto _ : bench) {
        if (state.criteriaCount == SongbirdMarkRecord::MarkCount)
            benchmark::DoNotOptimize(
                plainLoop(state, state.songbirdRecords, state.songbirdCriteria, out));
        else
            benchmark::DoNotOptimize(
                plainLoop(state, state.groupRecords, state.groupCriteria, out));
    }
}

const int searchBenchmarks = [] {
    for (const GroupInfo& g : groups())
        for (bool three : {false, true}) {
            std::string name = std::string("search/") + g.file + (three ? "/three marks" : "/any");
            benchmark::RegisterBenchmark(name.c_str(), BM_Search, g.searchType, three);
            benchmark::RegisterBenchmark((name + "/floor").c_str(), BM_SearchFloor, g.searchType,
                                         three);
        }
    return 0;
}();

// --- Live counts and close matches -----------------------------------------------------

void BM_SongbirdCountsAfterOneChoice(benchmark::State& bench) {
    AppState state;
    if (!prepare(state, bench, searchtype::Songbird)) return;
    setListCriterion(state, RecordKind::Songbird, 7, 13);  // underparts yellow
    const GroupVocabulary& v = *vocabulary(searchtype::Songbird);
    for (auto _ : bench) {
        ChoiceCounts counts = choiceCounts(state, v);
        const auto names = runSearch(state);
        const auto matches = closeMatches(state, v, names);
        benchmark::DoNotOptimize(counts.marks.data());
        benchmark::DoNotOptimize(matches.data());
    }
}
BENCHMARK(BM_SongbirdCountsAfterOneChoice)->Name("live counts and close matches");

// --- Lists -----------------------------------------------------------------------------

// One of the ready-made lists that scan DemoPic.dat ("start-up pictures", "By Song").
void BM_CatalogueList(benchmark::State& bench, SpeciesList (*list)(const AppState&)) {
    AppState state;
    if (!prepare(state, bench)) return;
    for (auto _ : bench) {
        const SpeciesList made = list(state);
        benchmark::DoNotOptimize(made);
    }
}
BENCHMARK_CAPTURE(BM_CatalogueList, pictures, pictureList)->Name("list/start-up pictures");
BENCHMARK_CAPTURE(readBytesOnce, pictures, files::PictureSound)
    ->Name("list/start-up pictures/floor");
BENCHMARK_CAPTURE(BM_CatalogueList, songs, songList)->Name("list/By Song");
BENCHMARK_CAPTURE(readBytesOnce, songs, files::PictureSound)->Name("list/By Song/floor");

void BM_AlphaRange(benchmark::State& bench) {
    const std::string dir = programDirectory();
    const int range = alphaRangeByCaption("S");
    for (auto _ : bench) {
        const NameList names = loadAlphaRange(dir, range < 0 ? 0 : range, nullptr);
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(BM_AlphaRange)->Name("list/alphabetical range");
BENCHMARK_CAPTURE(readBytesOnce, alpha, files::SpeciesIndex)->Name("list/alphabetical range/floor");

}  // namespace
}  // namespace featherly
