// The code of accounts handed to the editors: the definitions of decks of
// 5,000 and 50,000 account cards given as the editors' lists
// (CplCOASpecsFile::GetDefData), against loading the same deck in the same
// run. Bounds: the hand-over within 10 times the load ("ratio_to_load"),
// and ten times the accounts within 14 times the time once the load's own
// growth beyond ten times is taken out ("growth_beside_load": the growth of
// the hand-over's time over the load's, times ten). Both do work in
// proportion to the accounts (ten times the accounts run 10.0 times the
// instructions in each), yet both take 11 to 14.6 times the time: their
// entries and rows outgrow the processor's caches, the hand-over's more
// than the load's, and beside the load it measures 9.9 to 13.7. A search
// or copy that grows with the list would take a hundred times. The times
// compared are the best of the iterations, in CPU time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/coa_bench_support.h"
#include "platform/lists/str_list.h"
#include "project/accounts/coa_specs_file.h"

namespace {

constexpr int kEditorIterations = 5;

// A deck of `accounts` definitions, each with a group and a name; empty when
// it cannot be written.
std::string DefinitionDeck(int accounts) {
  char archive[1024] = {};
  if (PlRegGetInstallDir(PlRegGetProjectArchiveDir(), archive, sizeof archive) != 1) return {};
  const std::string path = (std::filesystem::path(archive) / ("EDITORS" + std::to_string(accounts) + ".COA")).string();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  char line[128];
  for (int i = 0; i < accounts; ++i) {
    std::snprintf(line, sizeof line, "A1 DEFIN %4d %-2s ACCOUNT %d\n", 1 + (i * 7919) % 9999,
                  pl::bench::kAccountGroups[i % std::size(pl::bench::kAccountGroups)], i);
    file << line;
  }
  return file ? path : std::string();
}

void BM_CoaDefinitionsToEditors(benchmark::State& state) {
  static std::map<int, double> hand_over_by_load;
  const int accounts = static_cast<int>(state.range(0));
  if (!pl::bench::TheBenchHome().ready()) return state.SkipWithError("the installation home could not be made");
  const std::string path = DefinitionDeck(accounts);
  if (path.empty()) return state.SkipWithError("the deck could not be written");
  double load = 1e30;
  double hand_over = 1e30;
  for (auto _ : state) {
    CplCOASpecsFile file(path.c_str(), 2220);
    load = std::min(load, pl::bench::CpuSeconds([&] { benchmark::DoNotOptimize(file.Load()); }));
    unsigned long count = 0;
    CStrList names;
    CStrList values;
    CStrList units;
    hand_over = std::min(hand_over, pl::bench::CpuSeconds([&] { file.GetDefData(count, names, values, units); }));
    if (count != file.GetNumDefsInt() || count == 0 || names.GetLength() == 0) {
      state.SkipWithError("the definitions were not handed over");
    }
  }
  pl::bench::Verdict verdict(state);
  verdict.Note("load_ms", load * 1e3);
  verdict.Note("hand_over_ms", hand_over * 1e3);
  verdict.Bound("ratio_to_load", hand_over / load, 10.0);
  hand_over_by_load[accounts] = hand_over / load;
  if (const auto smaller = hand_over_by_load.find(accounts / 10); smaller != hand_over_by_load.end()) {
    verdict.Bound("growth_beside_load", 10 * hand_over_by_load[accounts] / smaller->second, 14.0);
  }
}
BENCHMARK(BM_CoaDefinitionsToEditors)
    ->Apply(pl::bench::Sizes<5000, 50000>)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kEditorIterations);

}  // namespace
