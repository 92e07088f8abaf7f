// SPDX-License-Identifier: MIT
// What the log costs in memory: twenty thousand lines of a kilobyte written through a log as the
// game runs it (the file only) and as tests and scenarios run it (every line kept too). Each
// prints the heap the lines leave in use (glibc's count of allocated bytes) and the time per
// line. The file goes to the current folder.
#include <benchmark/benchmark.h>
#include <malloc.h>  // mallinfo2

#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace {

void writeLines(benchmark::State& state, bool keep) {
    const std::filesystem::path dir = std::filesystem::current_path() / "log_memory";
    const std::string kilobyte(1000, 'k');
    double heldMiB = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        const std::size_t before = mallinfo2().uordblks;
        {
            lh::Log log;
            log.setEcho(false);
            log.setKeepLines(keep);
            log.openFile(dir);
            for (int i = 0; i < 20000; ++i) log.info(kilobyte);
            heldMiB = static_cast<double>(mallinfo2().uordblks - before) / (1024.0 * 1024.0);
        }
    }
    state.counters["held_MiB"] = heldMiB;
    state.counters["lines"] =
        benchmark::Counter(20000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    std::filesystem::remove_all(dir);
}

void BM_LogAsTheGameRunsIt(benchmark::State& state) { writeLines(state, false); }
void BM_LogKeepingEveryLine(benchmark::State& state) { writeLines(state, true); }

}  // namespace

BENCHMARK(BM_LogAsTheGameRunsIt)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LogKeepingEveryLine)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
