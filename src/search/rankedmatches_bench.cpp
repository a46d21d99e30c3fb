// Best matches over the shipped data set: the songbirds, the largest group (Song.dat), ranked
// for a five-mark sighting in Ontario with the seasons of the options. The goal is under 2 ms, so
// that the window can rank on every choice. Run with FEATHERLY_PROGRAM_DIR set to the program
// directory: FEATHERLY_PROGRAM_DIR=build/bin build/bench/search_rankedmatches_bench.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "core/state.h"
#include "fieldmarks/fieldmarks.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/markchoice.h"
#include "fieldmarks/nearentries.h"
#include "regions/regionstatus.h"
#include "search/catalogue.h"
#include "search/rankedmatches.h"

namespace featherly {
namespace {

void BM_BestMatchesSongbirdsFiveMarks(benchmark::State& bench) {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    if (!dir) {
        bench.SkipWithError("FEATHERLY_PROGRAM_DIR is not set");
        return;
    }
    AppState state;
    state.programDirectory = dir;
    const GroupInfo& group = *groupBySearchType(searchtype::Songbird);
    const auto near = loadNearEntries(dir, nullptr);
    if (!near || !loadSpeciesIndex(state, nullptr) || !loadRegionStatus(state, 6, nullptr) ||
        !loadGroup(state, group, nullptr)) {
        bench.SkipWithError("the shipped data set cannot be read");
        return;
    }
    const GroupVocabulary& words = *vocabulary(searchtype::Songbird);
    // A yellow-rumped warbler in winter plumage with its back called gray: five marks, one near.
    for (const char* mark :
         {"Rump=Yellow", "Back=Gray", "Streaked Lower=Y", "Wing Bars=Y", "Family=Warblers"})
        applyMarkChoice(state, group.kind, readMarkChoice(words, mark));
    size_t ranked = 0;
    for (auto _ : bench) {
        const auto matches = rankedMatches(state, words, *near, optionSeasons(state));
        ranked = matches.size();
        benchmark::DoNotOptimize(matches.data());
    }
    bench.counters["records"] = state.recordCount;
    bench.counters["ranked"] = static_cast<double>(ranked);
}
BENCHMARK(BM_BestMatchesSongbirdsFiveMarks);

}  // namespace
}  // namespace featherly
