// The search and the start-up picture list over the shipped data set: Song.dat, the largest
// group file, with every mark open and with a typical three-mark sighting, in North America.
// Run with FEATHERLY_PROGRAM_DIR set to the program directory (ctest sets it for tests; set it
// by hand here: FEATHERLY_PROGRAM_DIR=build/bin build/bench/search_shipped_bench).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "core/state.h"
#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/groups.h"
#include "regions/regionstatus.h"
#include "search/catalogue.h"
#include "search/engine.h"

namespace featherly {
namespace {

bool prepare(AppState& state, benchmark::State& bench) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    if (!dir) {
        bench.SkipWithError("FEATHERLY_PROGRAM_DIR is not set");
        return false;
    }
    state.programDirectory = dir;
    if (!loadSpeciesIndex(state, nullptr) || !loadRegionStatus(state, 62, nullptr) ||
        !loadGroup(state, *groupBySearchType(12), nullptr)) {
        bench.SkipWithError("the shipped data set cannot be read");
        return false;
    }
    return true;
}

void BM_ShippedSongbirdSearch(benchmark::State& bench) {
    AppState state;
    if (!prepare(state, bench)) return;
    if (bench.range(0)) {
        setListCriterion(state, RecordKind::Songbird, 1, 7);   // upperparts olive
        setListCriterion(state, RecordKind::Songbird, 7, 13);  // underparts yellow
        setFlagCriterion(state, RecordKind::Songbird, 27, 1);  // wing bars
    }
    size_t found = 0;
    for (auto _ : bench) {
        const auto names = runSearch(state);
        found = names.size();
        benchmark::DoNotOptimize(names.data());
    }
    bench.counters["records"] = state.recordCount;
    bench.counters["listed"] = static_cast<double>(found);
}
BENCHMARK(BM_ShippedSongbirdSearch)->Arg(0)->Arg(1)->ArgNames({"sighting"});

void BM_ShippedPictureList(benchmark::State& bench) {
    AppState state;
    if (!prepare(state, bench)) return;
    size_t found = 0;
    for (auto _ : bench) {
        const SpeciesList list = pictureList(state);
        found = list.species.size();
        benchmark::DoNotOptimize(list);
    }
    bench.counters["listed"] = static_cast<double>(found);
}
BENCHMARK(BM_ShippedPictureList);

}  // namespace
}  // namespace featherly
