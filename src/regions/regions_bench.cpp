// One change of fixed region (all 727 records of winstat.dat, one field kept of each) against
// the floor of reading the same file's bytes once.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "core/paths.h"
#include "core/recordfile.h"
#include "regions/regionstatus.h"

namespace featherly {
namespace {

// Owns a temporary directory holding one generated winstat.dat, and removes the directory with its
// contents when destroyed.
struct Winstat {
    std::filesystem::path dir;
    Winstat() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "featherly-bench-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place, so dir is taken from tmpl only
        // afterwards.
        if (!::mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        std::vector<RegionStatusRecord> records(SpeciesCount);
        for (size_t n = 0; n < records.size(); ++n)
            for (size_t k = 0; k < RegionStatusRecord::FieldCount; ++k)
                records[n].fields[k] = (n + k) % 3 ? "FS RW    " : "         ";
        if (!writeFileAtomically(file(), encodeAll(records), nullptr)) std::abort();
    }
    ~Winstat() { std::filesystem::remove_all(dir); }
    std::string file() const { return dataPath(dir.string(), files::RegionStatus); }
};

// Built on first use and shared by both benchmarks, so the file is written once.
const Winstat& fixture() {
    static const Winstat w;
    return w;
}

void BM_RegionChange(benchmark::State& run) {
    AppState state;
    state.programDirectory = fixture().dir.string();
    for (auto _ : run) {
        // The code must be one that findRegion knows: for an unknown code loadRegionStatus
        // succeeds without reading the file, and the loop would time nothing.
        if (!loadRegionStatus(state, 20, nullptr)) run.SkipWithError("winstat.dat unreadable");
        benchmark::DoNotOptimize(state.regionStatus.data());
    }
    // Counts whole records although one field of each is kept, so the rate compares directly with
    // BM_ReadWinstatBytesOnce.
    run.SetBytesProcessed(run.iterations() * static_cast<int64_t>(SpeciesCount) *
                          static_cast<int64_t>(RegionStatusRecord::Size));
}
BENCHMARK(BM_RegionChange)->Unit(benchmark::kMicrosecond);

void BM_ReadWinstatBytesOnce(benchmark::State& run) {
    const std::string path = fixture().file();
    for (auto _ : run) {
        auto bytes = readWholeFile(path, nullptr);
        if (!bytes) run.SkipWithError("winstat.dat unreadable");
        benchmark::DoNotOptimize(bytes->data());
    }
    run.SetBytesProcessed(run.iterations() * static_cast<int64_t>(SpeciesCount) *
                          static_cast<int64_t>(RegionStatusRecord::Size));
}
BENCHMARK(BM_ReadWinstatBytesOnce)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace featherly
