// The live counts and the close matches over the shipped data set, in the largest window: the
// songbirds (34 marks, up to 13 entries each). Each must stay well under 5 ms, since the window
// recounts on every choice. Run with FEATHERLY_PROGRAM_DIR set to the program directory:
//   FEATHERLY_PROGRAM_DIR=build/bin build/bench/search_nodeadends_bench
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/groups.h"
#include "regions/regionstatus.h"
#include "search/catalogue.h"
#include "search/choicecounts.h"
#include "search/closematches.h"
#include "search/engine.h"

namespace featherly {
namespace {

bool prepare(AppState& state, benchmark::State& bench, int searchType) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    if (!dir) {
        bench.SkipWithError("FEATHERLY_PROGRAM_DIR is not set");
        return false;
    }
    state.programDirectory = dir;
    if (!loadSpeciesIndex(state, nullptr) || !loadRegionStatus(state, 62, nullptr) ||
        !loadGroup(state, *groupBySearchType(searchType), nullptr)) {
        bench.SkipWithError("the shipped data set cannot be read");
        return false;
    }
    return true;
}

// Every entry of every mark of the songbird window, after one choice (Arg 1: underparts
// yellow) or none (Arg 0).
void BM_SongbirdEntryCounts(benchmark::State& bench) {
    AppState state;
    if (!prepare(state, bench, searchtype::Songbird)) return;
    if (bench.range(0)) setListCriterion(state, RecordKind::Songbird, 7, 13);
    const GroupVocabulary& v = *vocabulary(searchtype::Songbird);
    size_t entries = 0;
    for (const Mark& m : v.marks) entries += m.entries.size();
    for (auto _ : bench) {
        ChoiceCounts counts = choiceCounts(state, v);
        benchmark::DoNotOptimize(counts.marks.data());
    }
    bench.counters["records"] = state.recordCount;
    bench.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_SongbirdEntryCounts)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"chosen"})
    ->Unit(benchmark::kMicrosecond);

// The same counts the slow way, one search per entry: what the one-pass count saves.
void BM_SongbirdEntryCountsBySearching(benchmark::State& bench) {
    AppState state;
    if (!prepare(state, bench, searchtype::Songbird)) return;
    setListCriterion(state, RecordKind::Songbird, 7, 13);
    const GroupVocabulary& v = *vocabulary(searchtype::Songbird);
    for (auto _ : bench) {
        size_t total = 0;
        for (const Mark& m : v.marks)
            for (const MarkEntry& e : m.entries) {
                AppState& s = state;
                const int saved = s.songbirdCriteria[static_cast<size_t>(m.criterion)];
                s.songbirdCriteria[static_cast<size_t>(m.criterion)] = e.code;
                total += runSearch(s).size();
                s.songbirdCriteria[static_cast<size_t>(m.criterion)] = saved;
            }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_SongbirdEntryCountsBySearching)->Unit(benchmark::kMicrosecond);

// Close matches of a songbird sighting that the exact search misses: an olive-backed bird with
// yellow underparts, wing bars and an eye ring, sparrow-sized, a vireo, in summer only.
void BM_SongbirdCloseMatches(benchmark::State& bench) {
    AppState state;
    if (!prepare(state, bench, searchtype::Songbird)) return;
    setListCriterion(state, RecordKind::Songbird, 3, 7);    // back olive
    setListCriterion(state, RecordKind::Songbird, 7, 13);   // underparts yellow
    setFlagCriterion(state, RecordKind::Songbird, 27, 1);   // wing bars
    setFlagCriterion(state, RecordKind::Songbird, 19, 1);   // eye ring
    setListCriterion(state, RecordKind::Songbird, 33, 2);   // sparrow-sized
    setListCriterion(state, RecordKind::Songbird, 34, 66);  // vireos
    state.includeMigrating = state.includeWinter = 0;
    const GroupVocabulary& v = *vocabulary(searchtype::Songbird);
    size_t exact = 0, close = 0;
    for (auto _ : bench) {
        const auto names = runSearch(state);
        const auto matches = closeMatches(state, v, names);
        exact = names.size();
        close = matches.size();
        benchmark::DoNotOptimize(matches.data());
    }
    bench.counters["exact"] = static_cast<double>(exact);
    bench.counters["close"] = static_cast<double>(close);
}
BENCHMARK(BM_SongbirdCloseMatches)->Unit(benchmark::kMicrosecond);

// The live count line of a window: one run of the engine.
void BM_SongbirdLiveCount(benchmark::State& bench) {
    AppState state;
    if (!prepare(state, bench, searchtype::Songbird)) return;
    setListCriterion(state, RecordKind::Songbird, 7, 13);
    for (auto _ : bench) benchmark::DoNotOptimize(liveCount(state));
}
BENCHMARK(BM_SongbirdLiveCount)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace featherly
