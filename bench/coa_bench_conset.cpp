// A contractor set over 500 and 5,000 accounts with 50 and 500 exceptions:
// loading it (LoadInfo: the code of accounts, the category defaults and every
// exception spread over its range) and committing it again (the defaults and
// the exceptions rewritten). Ten times the accounts and exceptions must take
// at most twelve times as long: the reported "growth" counter, an error when
// the bound is missed. The times compared are the best of the iterations.
//
// The card writer echoes every card on standard output; the measured work
// runs with standard output sent to /dev/null.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench/bench_timing.h"
#include "bench/coa_bench_support.h"
#include "bench/pump_project_home.h"
#include "bench/verdict.h"
#include "platform/fs/sync.h"
#include "platform/objstore/commit_count.h"
#include "project/accounts/conset_data.h"
#include "project/config/config_item.h"
#include "project/config/config_item_set.h"

namespace {

using pl::bench::Seconds;
using pl::bench::Silenced;

constexpr int kConsetIterations = 3;
using pl::bench::kScenario;
constexpr const char* kSet = "1";
using pl::bench::kAccountGroups;

// Account i (0-based) of a code of accounts of `accounts`: the eight
// categories in blocks of equal size, numbered from 1000 on.
int Block(int accounts) { return (accounts + 7) / 8; }
int AccountNumber(int i, int accounts) { return 1000 + i / Block(accounts) * 1000 + i % Block(accounts); }

void WriteCodeOfAccounts(const std::string& path, int accounts) {
  std::ofstream out(path);
  for (int i = 0; i < accounts; ++i) {
    char card[64];
    std::snprintf(card, sizeof card, "A1 DEFIN %4d %-2s ACCOUNT %d", AccountNumber(i, accounts),
                  kAccountGroups[i / Block(accounts)], i);
    out << card << '\n';
  }
}

// A scenario of its own (a copy of the inch-pound template project) holding
// contractor set 1 with every category on contract 1 and `exceptions`
// purchase exceptions, each one account on contract 2, spread evenly over
// the accounts; its standard-basis file.
std::string MakeScenario(const std::string& name, int accounts, int exceptions) {
  char from[] = "BaseCase";
  char to[] = "BaseCase";
  if (CplOVRLib::CopyProject("US_IP", name.c_str(), 1, from, to, 0) == 0) return {};
  const CplProject project(1, name.c_str(), kScenario, 0, nullptr, nullptr, 0);
  if (project.IsValid() == 0) return {};
  // The project layer names directories with either separator.
  std::string directory = project.Path();
  std::replace(directory.begin(), directory.end(), '\\', '/');
  const std::filesystem::path scenario = directory;
  WriteCodeOfAccounts((scenario / "COA.DAT").string(), accounts);
  const std::string std_file = (scenario / "STD").string();
  const auto set = [&](unsigned long class_id) {
    return std::make_unique<CplProjectConfigItemSet>(1, class_id, std_file.c_str(), nullptr, nullptr, name.c_str(),
                                                     kScenario, 1, nullptr);
  };
  const auto add = [&](CplProjectConfigItemSet& items, const std::string& entry,
                       const std::map<std::string, std::string>& values) {
    if (items.AddEntry(entry.c_str()) == 0) return false;
    const std::unique_ptr<CplProjectConfigItem> item(items.InstantiateEntry(entry.c_str()));
    if (!item || item->IsValid() == 0) return false;
    item->SetValue("CsContractorSetNumber", kSet, 0);
    for (const auto& [slot, value] : values) item->SetValue(slot.c_str(), value.c_str(), 0);
    return item->Commit() != 0;
  };
  auto engineering = set(2303);
  if (!add(*engineering, "Item 1", {}) || !add(*set(2306), "Item 1", {}) || !add(*set(2304), "Item 1", {})) return {};
  auto exception_set = set(2313);
  for (int e = 0; e < exceptions; ++e) {
    const std::string account = std::to_string(AccountNumber(e * (accounts / exceptions), accounts));
    if (!add(*exception_set, "Item " + std::to_string(e + 1),
             {{"CsScopeType", "PURCH"}, {"CsFromCodeOfAccount", account}, {"CsToCodeOfAccount", account},
              {"CsContractorNumber", "2"}})) {
      return {};
    }
  }
  if (engineering->Commit() == 0) return {};
  return std_file;
}

std::map<int, double>& BestTimes() {
  static std::map<int, double> best;
  return best;
}

void BM_ConsetLoadAndCommit(benchmark::State& state) {
  if (!pl::bench::TheBenchHome().ready()) return state.SkipWithError("the installation home could not be made");
  const int accounts = static_cast<int>(state.range(0));
  const int exceptions = static_cast<int>(state.range(1));
  double best = 1e30;
  bool failed = false;
  std::uint64_t commits = 0;
  std::uint64_t syncs = 0;
  {
    Silenced silenced;
    const std::string name = "Conset" + std::to_string(accounts);
    const std::string std_file = MakeScenario(name, accounts, exceptions);
    if (std_file.empty()) {
      failed = true;
    } else {
      CplProjectConfig owner(1, 2352, std_file.c_str(), nullptr, name.c_str(), kScenario, 1, nullptr);
      for (auto _ : state) {
        bool done = false;
        const std::uint64_t commits_before = pl::objstore::CommitCount();
        const std::uint64_t syncs_before = pl::fs::SyncCount();
        best = std::min(best, Seconds([&] {
                          CplConsetData data(kSet, &owner);
                          done = data.LoadInfo(nullptr) != 0 && data.Commit() != 0;
                        }));
        commits = pl::objstore::CommitCount() - commits_before;
        syncs = pl::fs::SyncCount() - syncs_before;
        failed = failed || !done;
      }
    }
  }
  if (failed) return state.SkipWithError("the contractor set could not be made, loaded or committed");
  pl::bench::Verdict verdict(state);
  verdict.Note("best_ms", best * 1e3);
  // Of one load and commit: the commits of object files and the flushes
  // they cost, which the waits on the disk grow with.
  verdict.Note("commits", static_cast<double>(commits));
  verdict.Note("syncs", static_cast<double>(syncs));
  BestTimes()[accounts] = best;
  const auto smaller = BestTimes().find(accounts / 10);
  if (smaller != BestTimes().end()) verdict.Bound("growth", best / smaller->second, 12.0);
}

// Accounts, and contractor entries a tenth of them.
void ConsetSizes(benchmark::internal::Benchmark* benchmark) {
  for (const int accounts : pl::bench::SizesToRun({500, 5000})) benchmark->Args({accounts, accounts / 10});
}
BENCHMARK(BM_ConsetLoadAndCommit)
    ->Apply(ConsetSizes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kConsetIterations);

}  // namespace
