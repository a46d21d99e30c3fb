// How long an eBird import of a big "My eBird Data" file takes: reading the CSV and matching
// the names, then the one transaction that adds the lines (and a second import that finds
// every line already there).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "log/ebird.h"
#include "log/sightingslog.h"
#include "log/testlog.h"

namespace featherly {
namespace {

// Makes the same text for a given `lines` on each run, so timings can be compared. The quoted
// location holds a comma, which sends the reader through its quoted-field path.
std::string bigDownload(int lines) {
    std::string text =
        "Submission ID,Common Name,Scientific Name,Taxonomic Order,Count,State/Province,County,"
        "Location ID,Location,Latitude,Longitude,Date,Time,Protocol,Duration (Min),"
        "All Obs Reported,Distance Traveled (km),Area Covered (ha),Number of Observers,"
        "Breeding Code,Observation Details,Checklist Comments,ML Catalog Numbers\n";
    // Five birds match the divisor 5 below: each submission gets each bird once, so no two lines
    // repeat a species within a submission. The junco is a subspecies group, which has to be
    // matched to its species.
    const char* birds[][2] = {{"American Robin", "Turdus migratorius"},
                              {"Blue Jay", "Cyanocitta cristata"},
                              {"Canada Goose", "Branta canadensis"},
                              {"Mallard", "Anas platyrhynchos"},
                              {"Dark-eyed Junco (Slate-colored)", "Junco hyemalis hyemalis"}};
    for (int i = 0; i < lines; ++i) {
        const auto& b = birds[i % 5];
        // The date parts stay in range for any `i`: years 2010 to 2023, months 01 to 09, days 10
        // to 18. For i = 10 the line is submission S2, count 4, date 2020-02-11.
        text += "S" + std::to_string(i / 5) + "," + b[0] + "," + b[1] + ",1," +
                std::to_string(1 + i % 7) + ",CA-ON,,L1,\"Park, north end\",,," + "20" +
                std::to_string(10 + i % 14) + "-0" + std::to_string(1 + i % 9) + "-1" +
                std::to_string(i % 9) + ",07:30 AM,Traveling,60,1,,,1,,,,\n";
    }
    return text;
}

// The text and the taxonomy are built before the loop, so only reading and matching are timed.
void BM_ParseMyEbirdData(benchmark::State& state) {
    const std::string text = bigDownload(static_cast<int>(state.range(0)));
    const Taxonomy taxonomy = testing::smallTaxonomy();
    for (auto _ : state) {
        std::string error;
        auto plan = parseEbird(text, taxonomy, &error);
        // Keeps the compiler from dropping a result that nothing else uses.
        benchmark::DoNotOptimize(plan);
    }
    // Counts CSV lines as items, so the report gives lines per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseMyEbirdData)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ImportIntoAnEmptyLog(benchmark::State& state) {
    const std::string text = bigDownload(static_cast<int>(state.range(0)));
    std::string error;
    const auto plan = parseEbird(text, testing::smallTaxonomy(), &error);
    // The process id keeps two runs at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("featherly-import-bench-" + std::to_string(::getpid()));
    for (auto _ : state) {
        // Each round needs an empty log; deleting the old one and opening the new one stay off the
        // clock.
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        auto log = SightingsLog::open((dir / "sightings.db").string(), nullptr);
        state.ResumeTiming();
        auto outcome = log->importSightings(plan->sightings, nullptr, nullptr);
        benchmark::DoNotOptimize(outcome);
        state.PauseTiming();
        // The second import of the same file finds every line already there.
        auto again = log->importSightings(plan->sightings, nullptr, nullptr);
        // Guards the measurement: if the second import added lines, the duplicate check would not
        // be working on this data.
        if (!again || again->added != 0) state.SkipWithError("the second import added lines");
        // Timing has to be running again when the round ends. `log` is destroyed after this line,
        // so closing it is timed.
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// 20000 lines make 4000 submissions. The fixed three rounds bound the untimed work, as each round
// also does a full second import.
BENCHMARK(BM_ImportIntoAnEmptyLog)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReimportFindsEveryDuplicate(benchmark::State& state) {
    const std::string text = bigDownload(static_cast<int>(state.range(0)));
    std::string error;
    const auto plan = parseEbird(text, testing::smallTaxonomy(), &error);
    const auto dir = std::filesystem::temp_directory_path() /
                     ("featherly-reimport-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto log = SightingsLog::open((dir / "sightings.db").string(), nullptr);
    // Fills the log once, untimed. The imports in the loop then find only duplicates and leave the
    // log as it was, so no round needs a reset.
    log->importSightings(plan->sightings, nullptr, nullptr);
    for (auto _ : state) {
        auto outcome = log->importSightings(plan->sightings, nullptr, nullptr);
        benchmark::DoNotOptimize(outcome);
    }
    // Closes the database before its directory is deleted.
    log.reset();
    std::filesystem::remove_all(dir);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReimportFindsEveryDuplicate)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace featherly
