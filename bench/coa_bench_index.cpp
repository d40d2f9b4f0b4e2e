// Cost index data over codes of accounts of 500 and 5,000 accounts, with an
// index set of 200 range entries: LoadInfo (reading the code of accounts,
// laying the accounts out and applying the entries) followed by Commit
// (writing the ranges back). The 5,000-account run reports its growth
// against the 500-account run earlier in the same run as the counter
// "growth" and fails when it is above 12 (ten times the accounts within
// twelve times the time). The times compared are the best of the iterations.
//
// The set is an in-memory index set of an indexing file beside the code of
// accounts, made afresh, untimed, for every iteration. The card writer
// echoes every card on standard output; the measured work runs with
// standard output sent to /dev/null.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "platform/installation/layout.h"
#include "platform/settings/settings.h"
#include "project/accounts/index_data.h"
#include "project/config/config_in_memory.h"
#include "project/flatfiles/card_parser_array_list.h"
#include "project/templates/cpl_template_list.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kIterations = 3;
constexpr int kEntries = 200;
constexpr double kMaxGrowth = 12;
constexpr unsigned long kMaterialFileSet = 24032;
constexpr const char* kGroups[] = {"EQ", "P", "C", "ST", "I", "E", "IN", "PT"};

// Standard output sent to /dev/null while it lives.
class Silenced {
 public:
  Silenced() {
    std::cout.flush();
    std::fflush(stdout);
    saved_ = ::dup(1);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, 1);
      ::close(null);
    }
  }
  ~Silenced() {
    std::cout.flush();
    std::fflush(stdout);
    if (saved_ >= 0) {
      ::dup2(saved_, 1);
      ::close(saved_);
    }
  }
  Silenced(const Silenced&) = delete;
  Silenced& operator=(const Silenced&) = delete;

 private:
  int saved_ = -1;
};

// A fresh installation home with the template and card-layout lists (no
// object file is opened: the set is in memory and the code of accounts a
// text file), and a directory in it holding a code of accounts of `accounts` definitions,
// numbered from 1000, their groups taken in turn. Removed when it goes.
class IndexBenchHome {
 public:
  explicit IndexBenchHome(int accounts) {
    char pattern[] = "/tmp/pl_coa_bench_XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return;
    home_ = pattern;
    if (!pl::installation::LayOut(PL_DEFAULT_INSTALLATION_DIR, home_.string()).ok() ||
        !pl::settings::SetHome(home_.string()).ok()) {
      return;
    }
    templates_ = std::make_unique<CplTemplateList>();
    layouts_ = std::make_unique<CplCardParserArrayList>();
    std::ofstream deck(home_ / "COA.DAT");
    char card[96];
    for (int i = 0; i < accounts; ++i) {
      std::snprintf(card, sizeof card, "A1 DEFIN %4d %-2s ACCOUNT %d", 1000 + i, kGroups[i % 8], i);
      deck << card << '\n';
    }
    ready_ = deck.good();
  }
  ~IndexBenchHome() {
    layouts_.reset();
    templates_.reset();
    pl::settings::ClearHome();
    std::error_code ignored;
    if (!home_.empty()) std::filesystem::remove_all(home_, ignored);
  }
  IndexBenchHome(const IndexBenchHome&) = delete;
  IndexBenchHome& operator=(const IndexBenchHome&) = delete;

  bool ready() const { return ready_; }
  // The indexing file beside the code of accounts.
  std::string IndexingFile() const { return (home_ / "INDEXING.DAT").string(); }

 private:
  std::filesystem::path home_;
  std::unique_ptr<CplTemplateList> templates_;
  std::unique_ptr<CplCardParserArrayList> layouts_;
  bool ready_ = false;
};

// 200 entries over the accounts, each a range of its own with its own value.
void FillSet(CplProjectConfigItemSetInMemory& set, int accounts) {
  const int span = accounts / kEntries;
  for (int e = 0; e < kEntries; ++e) {
    const std::string name = "Item " + std::to_string(e + 1);
    set.AddEntry(name.c_str());
    const std::unique_ptr<CplProjectConfigItemInMemory> entry(set.InstantiateEntry(name.c_str()));
    const int first = 1000 + e * span;
    const int last = first + span / 2;
    entry->SetValue("IxMaterialFromCodeOfAccount", std::to_string(first).c_str(), 0);
    entry->SetValue("IxMaterialToCodeOfAccount", std::to_string(last).c_str(), 0);
    entry->SetValue("IxMaterialAccountIndex", std::to_string(101 + e % 50).c_str(), 0);
    entry->Commit();
  }
}

std::map<int, double>& BestSeconds() {
  static std::map<int, double> best;
  return best;
}

void BM_IndexLoadAndCommit(benchmark::State& state) {
  const int accounts = static_cast<int>(state.range(0));
  const IndexBenchHome home(accounts);
  if (!home.ready()) return state.SkipWithError("the installation home could not be made");
  const std::string file = home.IndexingFile();
  double best = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const Silenced quiet;
    auto set = std::make_unique<CplProjectConfigItemSetInMemory>(kMaterialFileSet, file.c_str(), nullptr);
    FillSet(*set, accounts);
    state.ResumeTiming();
    const auto start = Clock::now();
    CplIndexData data(set.get(), ' ');
    const int loaded = data.LoadInfo(nullptr);
    const int committed = data.Commit();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.PauseTiming();
    CStrList written;
    set->GetEntries(written);
    if (loaded != 1 || committed != 1 || written.GetLength() != static_cast<unsigned long>(kEntries)) {
      state.SkipWithError("the index data did not load and commit its 200 entries");
      break;
    }
    best = best == 0 ? seconds : std::min(best, seconds);
    state.ResumeTiming();
  }
  BestSeconds()[accounts] = best;
  state.counters["best_ms"] = best * 1000;
  const auto smaller = BestSeconds().find(accounts / 10);
  if (smaller != BestSeconds().end() && smaller->second > 0) {
    const double growth = best / smaller->second;
    state.counters["growth"] = growth;
    if (growth > kMaxGrowth) state.SkipWithError("ten times the accounts took more than twelve times the time");
  }
}

}  // namespace

BENCHMARK(BM_IndexLoadAndCommit)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
