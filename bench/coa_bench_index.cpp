// Cost index data over codes of accounts of 500 and 5,000 accounts, with an
// index set of 200 range entries: LoadInfo (reading the code of accounts,
// laying the accounts out and applying the entries) followed by Commit
// (writing the ranges back). The 5,000-account run reports its growth
// against the 500-account run earlier in the same run (growth, at most 12:
// ten times the accounts within twelve times the time). The times compared
// are the best of the iterations.
//
// The set is an in-memory index set of an indexing file beside the code of
// accounts, made afresh, untimed, for every iteration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench/coa_bench_support.h"
#include "bench/sizes.h"
#include "project/accounts/index_data.h"
#include "project/config/config_in_memory.h"

namespace {

constexpr int kIndexIterations = 3;
constexpr int kEntries = 200;
constexpr double kMaxGrowth = 12;
constexpr unsigned long kMaterialFileSet = 24032;
using pl::bench::kAccountGroups;

// A directory of the bench home holding a code of accounts of `accounts`
// definitions numbered from 1000, their groups taken in turn; empty when
// it cannot be made.
std::filesystem::path CodeOfAccounts(int accounts) {
  char archive[1024] = {};
  if (PlRegGetInstallDir(PlRegGetProjectArchiveDir(), archive, sizeof archive) != 1) return {};
  const std::filesystem::path dir = std::filesystem::path(archive) / ("IndexBench" + std::to_string(accounts));
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  std::ofstream deck(dir / "COA.DAT", std::ios::binary | std::ios::trunc);
  char card[96];
  for (int i = 0; i < accounts; ++i) {
    std::snprintf(card, sizeof card, "A1 DEFIN %4d %-2s ACCOUNT %d", 1000 + i, kAccountGroups[i % 8], i);
    deck << card << '\n';
  }
  return deck.good() ? dir : std::filesystem::path();
}

// 200 entries over the accounts, each a range of its own with its own value.
void FillSet(CplProjectConfigItemSetInMemory& set, int accounts) {
  const int span = accounts / kEntries;
  for (int e = 0; e < kEntries; ++e) {
    const std::string name = "Item " + std::to_string(e + 1);
    set.AddEntry(name.c_str());
    const std::unique_ptr<CplProjectConfigItemInMemory> entry(set.InstantiateEntry(name.c_str()));
    const int first = 1000 + e * span;
    entry->SetValue("IxMaterialFromCodeOfAccount", std::to_string(first).c_str(), 0);
    entry->SetValue("IxMaterialToCodeOfAccount", std::to_string(first + span / 2).c_str(), 0);
    entry->SetValue("IxMaterialAccountIndex", std::to_string(101 + e % 50).c_str(), 0);
    entry->Commit();
  }
}

std::map<int, double>& BestSeconds() {
  static std::map<int, double> best;
  return best;
}

void BM_IndexLoadAndCommit(benchmark::State& state) {
  if (!pl::bench::TheBenchHome().ready()) return state.SkipWithError("the installation home could not be made");
  const int accounts = static_cast<int>(state.range(0));
  const std::filesystem::path dir = CodeOfAccounts(accounts);
  if (dir.empty()) return state.SkipWithError("the code of accounts could not be written");
  const std::string file = (dir / "INDEXING.DAT").string();
  double best = 1e30;
  for (auto _ : state) {
    const pl::bench::Silenced quiet;
    auto set = std::make_unique<CplProjectConfigItemSetInMemory>(kMaterialFileSet, file.c_str(), nullptr);
    FillSet(*set, accounts);
    int loaded = 0;
    int committed = 0;
    best = std::min(best, pl::bench::Seconds([&] {
                      CplIndexData data(set.get(), ' ');
                      loaded = data.LoadInfo(nullptr);
                      committed = data.Commit();
                    }));
    CStrList written;
    set->GetEntries(written);
    if (loaded != 1 || committed != 1 || written.GetLength() != static_cast<unsigned long>(kEntries)) {
      return state.SkipWithError("the index data did not load and commit its 200 entries");
    }
  }
  BestSeconds()[accounts] = best;
  pl::bench::Verdict verdict(state);
  verdict.Note("best_ms", best * 1000);
  const auto smaller = BestSeconds().find(accounts / 10);
  if (smaller != BestSeconds().end() && smaller->second > 0) verdict.Bound("growth", best / smaller->second, kMaxGrowth);
}

}  // namespace

BENCHMARK(BM_IndexLoadAndCommit)
    ->Apply(pl::bench::Sizes<500, 5000>)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIndexIterations);
