// The cached save of an in-memory item set from the editors' grid at two
// sizes, 1,000 and 10,000 entries of 20 values each, for the growth between
// them (the target: ten times the entries within twelve times the time).
// Unnamed entries go through QuickEntry, which appends to the entry list in
// place; only the save itself is timed, the grid is built beforehand.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/sizes.h"
#include "platform/lists/str_list.h"
#include "project/config/config_in_memory.h"
#include "project/config/in_memory_caches.h"

namespace {

constexpr unsigned long kCurrencySet = 23000;
constexpr int kValues = 20;

struct Grid {
  CStrList names;
  CStrList values;
  CStrList units;
};

Grid MakeGrid(unsigned long entries) {
  Grid grid;
  for (int row = 0; row < kValues; ++row) {
    std::string cells;
    std::string unit_cells;
    for (unsigned long entry = 0; entry < entries; ++entry) {
      if (entry > 0) {
        cells += "__$_LIST_$___";
        unit_cells += "__$_LIST_$___";
      }
      cells += std::to_string(entry * kValues + row);
    }
    grid.names.Append(("GpValue" + std::to_string(row)).c_str());
    grid.values.Append(cells.c_str());
    grid.units.Append(unit_cells.c_str());
  }
  return grid;
}

void BM_CachedSave(benchmark::State& state) {
  const auto entries = static_cast<unsigned long>(state.range(0));
  Grid grid = MakeGrid(entries);
  for (auto _ : state) {
    CplProjectConfigItemSetInMemory set(kCurrencySet, "CURRENCY.DAT", nullptr);
    CplInMemoryCache cache(0, "CURRENCY.DAT", nullptr, nullptr);
    benchmark::DoNotOptimize(set.SaveData(entries, grid.names, grid.values, grid.units, &cache, nullptr));
    state.PauseTiming();
    CStrList names;
    if (set.GetEntries(names) == 0 || names.GetLength() != entries) state.SkipWithError("entries missing");
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_CachedSave)->Apply(pl::bench::Sizes<1000, 10000>)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
