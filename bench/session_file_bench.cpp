// The session file "SESSION.LCK" holding one live record behind N dead ones
// (records whose lock files are gone), N from 10,000 to 1,000,000. The first
// change of the file drops the dead records: it is measured against reading
// the same file's bytes, with the memory it takes at its peak. Every change
// after that costs what the live records cost, whatever N was: a lock and an
// unlock after the drop are measured against the same on a file that never
// held a dead record. The same first change over N records whose lock files
// exist but bear another record (the lock was let go and taken again), N of
// 10,000 and 100,000: ten times the records within twelve times the time and
// the memory, and the memory at its peak a small multiple of the records'.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "bench/peak_memory.h"
#include "bench/sizes.h"
#include "bench/verdict.h"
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
BENCHMARK(BM_FirstChangeOverDeadRecords)
    ->Apply(pl::bench::Sizes<10000, 100000, 1000000>)
    ->Unit(benchmark::kMillisecond);

// `count` lock files, each bearing a record other than the one the session
// file lists for it; made once for each count.
const std::vector<std::string>& RetakenLocks(int count) {
  static std::map<int, std::vector<std::string>> made;
  std::vector<std::string>& locks = made[count];
  if (!locks.empty()) return locks;
  // Each at a scenario's lock-file path, as the session file's records name
  // their locks.
  const stdfs::path archive = BenchHome().dir.path() / "archive";
  for (int i = 0; i < count; ++i) {
    const stdfs::path lock = archive / ("R" + std::to_string(count) + "x" + std::to_string(i)) / "Base" / "PROJECT.LCK";
    stdfs::create_directories(lock.parent_path());
    std::ofstream(lock) << "       9|ann|PC7|" << lock.string();
    locks.push_back(lock.string());
  }
  return locks;
}

void BM_FirstChangeOverRetakenLocks(benchmark::State& state) {
  static std::map<int, double> seconds_by_count;
  static std::map<int, double> peak_by_count;
  const Home& home = BenchHome();
  const int count = static_cast<int>(state.range(0));
  const std::vector<std::string>& locks = RetakenLocks(count);
  double seconds = 1e30;
  std::size_t peak = 0;
  for (auto _ : state) {
    {
      std::ofstream out(home.cache / "SESSION.LCK");
      for (const std::string& lock : locks) out << "       0|ann|PC7|" << lock << "\n";
      out << "       0|ann|PC7|" << home.live_lock << "\n";
    }
    peak = pl::bench::PeakBytesOver([&] {
      seconds = std::min(seconds, pl::bench::CpuSeconds(
                                      [&] { benchmark::DoNotOptimize(plCacheSessionLock(home.other_lock.c_str())); }));
    });
    const auto session = pl::fs::ReadRegularFile((home.cache / "SESSION.LCK").string());
    if (!session.ok() || session->size() > 1024) {
      return state.SkipWithError("the records of retaken locks were kept");
    }
  }
  pl::bench::Verdict verdict(state);
  verdict.Note("change_ms", seconds * 1e3);
  verdict.Note("peak_MB", static_cast<double>(peak) / (1 << 20));
  verdict.Bound("peak_bytes_per_record", static_cast<double>(peak) / count, 2048);
  verdict.BoundGrowth("growth", seconds_by_count, count, seconds);
  verdict.BoundGrowth("peak_growth", peak_by_count, count, static_cast<double>(peak));
}
BENCHMARK(BM_FirstChangeOverRetakenLocks)
    ->Apply(pl::bench::Sizes<10000, 100000>)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_ReadTheSameBytes(benchmark::State& state) {
  const Home& home = BenchHome();
  WriteSessionFile(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(pl::fs::ReadRegularFile((home.cache / "SESSION.LCK").string()));
  }
}
BENCHMARK(BM_ReadTheSameBytes)->Apply(pl::bench::Sizes<10000, 100000, 1000000>)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_LockAndUnlockAfterTheDrop)->Apply(pl::bench::Sizes<0, 1000000>)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
