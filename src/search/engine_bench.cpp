// Cost of one search run and of the start-up picture list, on synthetic data the size of the
// largest shipped groups: 400 group records (9 marks) and 350 songbird records (34 marks)
// against a full 727-species index.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "core/paths.h"
#include "core/recordfile.h"
#include "search/engine.h"

namespace featherly {
namespace {

AppState syntheticState() {
    AppState state;
    for (int n = 1; n <= SpeciesCount; ++n) {
        SpeciesIndexRecord r;
        std::string name = "Bird " + std::to_string(n);
        r.indexName = name + std::string(SpeciesIndexRecord::NameWidth - name.size(), ' ');
        r.dataRecord = static_cast<int16_t>(SpeciesCount + 1 - n);
        state.speciesIndex.push_back(r);
        static const char* statuses[] = {"FS UW    ", "XV FT    ", "         ", "RP       ",
                                         "FT XW    "};
        state.regionStatus[static_cast<size_t>(n)] = statuses[n % 5];
    }
    for (int i = 0; i < 400; ++i) {
        FieldMarkRecord r;
        r.speciesNumber = static_cast<int16_t>(1 + (i * 7) % SpeciesCount);
        for (size_t k = 1; k <= FieldMarkRecord::MarkCount; ++k)
            r.marks[k] = static_cast<int16_t>((i + static_cast<int>(k)) % 6 + 1);
        state.groupRecords.push_back(r);
    }
    for (int i = 0; i < 350; ++i) {
        SongbirdMarkRecord r;
        r.speciesNumber = static_cast<int16_t>(1 + (i * 3) % SpeciesCount);
        for (size_t k = 1; k <= SongbirdMarkRecord::MarkCount; ++k)
            r.marks[k] = static_cast<int16_t>((i * 5 + static_cast<int>(k)) % 13 + 1);
        state.songbirdRecords.push_back(r);
    }
    return state;
}

void loadKind(AppState& state, bool songbirds) {
    state.criteriaCount = songbirds ? 34 : 9;
    state.recordCount =
        static_cast<int>(songbirds ? state.songbirdRecords.size() : state.groupRecords.size());
}

// Nothing chosen: every record reaches the season tests, the most expensive run.
void BM_SearchNothingChosen(benchmark::State& bench) {
    AppState state = syntheticState();
    loadKind(state, bench.range(0) == 1);
    size_t listed = 0;
    for (auto _ : bench) {
        auto names = runSearch(state);
        listed = names.size();
        benchmark::DoNotOptimize(names);
    }
    bench.counters["listed"] = static_cast<double>(listed);
    bench.counters["records"] = state.recordCount;
}
BENCHMARK(BM_SearchNothingChosen)->Arg(0)->Arg(1)->ArgNames({"songbirds"});

// Marks chosen near the end of the record: most comparisons are made before a rejection.
void BM_SearchLateMarkChosen(benchmark::State& bench) {
    AppState state = syntheticState();
    const bool songbirds = bench.range(0) == 1;
    loadKind(state, songbirds);
    if (songbirds)
        state.songbirdCriteria[34] = 3;
    else
        state.groupCriteria[9] = 3;
    for (auto _ : bench) benchmark::DoNotOptimize(runSearch(state));
}
BENCHMARK(BM_SearchLateMarkChosen)->Arg(0)->Arg(1)->ArgNames({"songbirds"});

// The start-up list: DemoPic.dat read once from a temporary program directory.
void BM_PictureList(benchmark::State& bench) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("featherly-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<PictureSoundRecord> pictures(SpeciesCount);
    for (size_t i = 0; i < pictures.size(); ++i)
        pictures[i].pictureCount = static_cast<int16_t>(i % 4);
    if (!writeFileAtomically(dataPath(dir.string(), files::PictureSound), encodeAll(pictures),
                             nullptr)) {
        bench.SkipWithError("cannot write the temporary DemoPic.dat");
        return;
    }
    AppState state = syntheticState();
    state.programDirectory = dir.string();
    size_t listed = 0;
    for (auto _ : bench) {
        auto list = pictureList(state);
        listed = list.species.size();
        benchmark::DoNotOptimize(list);
    }
    bench.counters["listed"] = static_cast<double>(listed);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PictureList);

}  // namespace
}  // namespace featherly
