// SPDX-License-Identifier: MIT
// Cost of one durable unlock write: the game's store (setInt) beside a bare SQLite writer that
// keeps the rollback journal with extra-synchronous commits, the way the store used to. Each
// prints the fsyncs a write asks of the disk (counted at fsync and fdatasync, for every file and
// folder) and the write's p50 and p99 in microseconds. Run on a real disk: the files go to the
// current folder.
#include <benchmark/benchmark.h>
#include <dlfcn.h>  // the real fsync behind the counting one
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

namespace {

long gSyncs = 0;

template <class Fn> Fn realCall(const char* name) { return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name)); }

}  // namespace

// SQLite syncs through these; counting them here sees every sync it makes, whatever the file.
extern "C" int fsync(int fd) {
    static auto real = realCall<int (*)(int)>("fsync");
    ++gSyncs;
    return real(fd);
}
extern "C" int fdatasync(int fd) {
    static auto real = realCall<int (*)(int)>("fdatasync");
    ++gSyncs;
    return real(fd);
}

namespace {

std::filesystem::path benchFolder(const char* name) {
    std::filesystem::path dir = std::filesystem::current_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Times `write(i)` once per iteration and reports syncs per write and the p50/p99 latency. Each
// write must change the stored value: SQLite commits an unchanged row without touching the disk.
template <class Write> void timeWrites(benchmark::State& state, Write write) {
    std::vector<double> micros;
    micros.reserve(4096);
    const long syncsBefore = gSyncs;
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        write(i++);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros.empty() ? 0.0 : micros[static_cast<std::size_t>(q * (micros.size() - 1))];
    };
    state.counters["fsyncs"] = static_cast<double>(gSyncs - syncsBefore) / static_cast<double>(i ? i : 1);
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
}

void BM_StoreSetInt(benchmark::State& state) {
    const std::filesystem::path dir = benchFolder("longhaul-bench-store");
    {
        lh::Log log;
        log.setEcho(false);
        lh::Prefs prefs(dir / "prefs.db", log);
        prefs.setInt("Level2", 1);  // the first write creates the log file; the game's later ones do not
        timeWrites(state, [&](int i) { prefs.setInt("Level" + std::to_string(i % 14 + 2), i); });
    }
    std::filesystem::remove_all(dir);
}

// The baseline: the same table and upsert with a rollback journal deleted at each commit and
// synchronous = EXTRA.
void BM_RollbackJournalExtra(benchmark::State& state) {
    const std::filesystem::path dir = benchFolder("longhaul-bench-journal");
    sqlite3* db = nullptr;
    sqlite3_stmt* set = nullptr;
    const bool ok =
        sqlite3_open((dir / "prefs.db").c_str(), &db) == SQLITE_OK &&
        sqlite3_exec(db, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = EXTRA;", nullptr, nullptr, nullptr) ==
            SQLITE_OK &&
        sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)", nullptr, nullptr,
                     nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
                           "excluded.value",
                           -1, &set, nullptr) == SQLITE_OK;
    if (!ok) state.SkipWithError("could not make the baseline store");
    else
        timeWrites(state, [&](int i) {
            const std::string key = "Level" + std::to_string(i % 14 + 2);
            sqlite3_bind_text(set, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(set, 2, i);
            sqlite3_step(set);
            sqlite3_reset(set);
        });
    sqlite3_finalize(set);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_RollbackJournalExtra)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_StoreSetInt)->Unit(benchmark::kMicrosecond)->Iterations(300);

BENCHMARK_MAIN();
