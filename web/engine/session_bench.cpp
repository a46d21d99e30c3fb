// The web engine's calls, natively: the reference the same calls in WebAssembly under Node.js
// are held against (node/bench.cjs; scripts/bench.sh prints both). The data set is the
// program directory's; the questions are those of node/bench.cjs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "session.h"

namespace {

using featherly::EngineSession;
using featherly::Question;

// A null result from getenv falls back to the working directory; a variable that is set but empty
// is returned as an empty string.
std::string programDirectory() {
    const char* dir = std::getenv("FEATHERLY_PROGRAM_DIR");
    return dir ? dir : ".";
}

Question songbirdQuestion() {
    Question q;
    q.group = 12;
    q.marks = {"Upperpart Colours/Dominant=Brown", "Wing Bars=Y", "Size=Sparrow-sized"};
    q.region = 6;  // Ontario
    return q;
}

// Function-local statics make the load happen once, on the first call; later calls only test the
// stored error. The session must be declared before the error, whose initializer fills it. A
// non-empty error aborts the run.
const EngineSession& loaded() {
    static EngineSession session;
    static const std::string error = session.load(programDirectory());
    if (!error.empty()) std::abort();
    return session;
}

void BM_Load(benchmark::State& state) {
    for (auto _ : state) {
        // A new session each pass keeps loads independent, so its construction and destruction are
        // timed too.
        EngineSession session;
        benchmark::DoNotOptimize(session.load(programDirectory()));
    }
}
BENCHMARK(BM_Load)->Name("engine/load")->Unit(benchmark::kMicrosecond);

void BM_Search(benchmark::State& state) {
    // Built outside the loop so that its string allocations stay out of the timing.
    const Question q = songbirdQuestion();
    for (auto _ : state) benchmark::DoNotOptimize(loaded().search(q));
}
BENCHMARK(BM_Search)->Name("engine/songbird search")->Unit(benchmark::kMicrosecond);

void BM_Counts(benchmark::State& state) {
    const Question q = songbirdQuestion();
    for (auto _ : state) benchmark::DoNotOptimize(loaded().counts(q));
}
BENCHMARK(BM_Counts)->Name("engine/songbird live counts")->Unit(benchmark::kMicrosecond);

void BM_Close(benchmark::State& state) {
    Question q = songbirdQuestion();
    // Only this flag differs from BM_Search, so the two timings compare directly.
    q.closest = true;
    for (auto _ : state) benchmark::DoNotOptimize(loaded().search(q));
}
BENCHMARK(BM_Close)->Name("engine/songbird close matches")->Unit(benchmark::kMicrosecond);

void BM_Ranked(benchmark::State& state) {
    Question q = songbirdQuestion();
    q.ranked = true;
    // A fixed date keeps the question identical from run to run.
    q.date = "2025-05-20";
    for (auto _ : state) benchmark::DoNotOptimize(loaded().search(q));
}
BENCHMARK(BM_Ranked)->Name("engine/songbird best matches")->Unit(benchmark::kMicrosecond);

}  // namespace
