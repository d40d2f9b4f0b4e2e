// The session file "SESSION.LCK" holding one live record behind N dead ones
// (records whose lock files are gone), N from 10,000 to 1,000,000. The first
// change of the file drops the dead records: it is measured against reading
// the same file's bytes, with the memory it takes at its peak. Every change
// after that costs what the live records cost, whatever N was: a lock and an
// unlock after the drop are measured against the same on a file that never
// held a dead record.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/peak_memory.h"
#include "platform/fs/regular_file.h"
#include "platform/fs/temp.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "project/api/pl_api.h"

namespace {

namespace stdfs = std::filesystem;

struct Home {
  pl::fs::TempDirectory dir;
  stdfs::path cache;
  std::string live_lock;
  std::string other_lock;
};

const Home& BenchHome() {
  static const Home home = [] {
    auto dir = pl::fs::TempDirectory::Create("pl_session_bench");
    const stdfs::path cache = dir->path() / "projects";
    stdfs::create_directories(cache);
    static_cast<void>(pl::settings::SetHome((dir->path() / "home").string()));
    PlRegSetInstallDir("ProjectsDir", cache.c_str());
    const auto lock_at = [&](const char* project) {
      const stdfs::path lock = dir->path() / "archive" / project / "Base" / "PROJECT.LCK";
      stdfs::create_directories(lock.parent_path());
      std::ofstream(lock) << "       0|ann|PC7|" << lock.string();
      return lock.string();
    };
    const std::string live = lock_at("P1");
    const std::string other = lock_at("P2");
    return Home{std::move(*dir), cache, live, other};
  }();
  return home;
}

// Writes the session file: `dead` records of lock files that are gone, then
// the live record.
void WriteSessionFile(long dead) {
  const Home& home = BenchHome();
  std::ofstream out(home.cache / "SESSION.LCK");
  const std::string gone = (home.dir.path() / "archive" / "gone").string();
  for (long i = 0; i < dead; ++i) out << "       0|ann|PC7|" << gone << i << "/Base/PROJECT.LCK\n";
  out << "       0|ann|PC7|" << home.live_lock << "\n";
}

void BM_FirstChangeOverDeadRecords(benchmark::State& state) {
  const Home& home = BenchHome();
  std::size_t peak = 0;
  std::uintmax_t file_bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    WriteSessionFile(state.range(0));
    file_bytes = stdfs::file_size(home.cache / "SESSION.LCK");
    state.ResumeTiming();
    peak = pl::bench::PeakBytesOver([&] { benchmark::DoNotOptimize(plCacheSessionLock(home.other_lock.c_str())); });
  }
  state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
  state.counters["file_MB"] = static_cast<double>(file_bytes) / (1 << 20);
}
BENCHMARK(BM_FirstChangeOverDeadRecords)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ReadTheSameBytes(benchmark::State& state) {
  const Home& home = BenchHome();
  WriteSessionFile(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(pl::fs::ReadRegularFile((home.cache / "SESSION.LCK").string()));
  }
}
BENCHMARK(BM_ReadTheSameBytes)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A lock and an unlock of another scenario once the file held N dead
// records (N = 0: never).
void BM_LockAndUnlockAfterTheDrop(benchmark::State& state) {
  const Home& home = BenchHome();
  WriteSessionFile(state.range(0));
  plCacheSessionLock(home.other_lock.c_str());
  plCacheSessionUnlock(home.other_lock.c_str());
  for (auto _ : state) {
    benchmark::DoNotOptimize(plCacheSessionLock(home.other_lock.c_str()));
    benchmark::DoNotOptimize(plCacheSessionUnlock(home.other_lock.c_str()));
  }
}
BENCHMARK(BM_LockAndUnlockAfterTheDrop)->Arg(0)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
