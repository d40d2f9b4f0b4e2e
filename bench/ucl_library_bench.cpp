// The unit cost library at 1,000 and 10,000 entries: importing its text file
// against writing the same entries' pair blobs through the object-file
// store in one open file (the import keeps its file open and commits once,
// so it should stay within twice the baseline, and ten times the entries
// within twelve times the time), and listing the entries
// (GetDatabaseEntries) against reading every slot of the library
// (LoadAllSlotData). BM_UclImportAgainstSqlite takes the import to a
// million entries.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "bench/peak_memory.h"
#include "bench/sqlite_rows.h"
#include "bench/verdict.h"
#include "platform/base/facet.h"
#include "platform/base/value_object.h"
#include "platform/fs/temp.h"
#include "platform/ui/message_box.h"
#include "project/core/cpl_gui_lib.h"
#include "project/libraries/ucl_library.h"

namespace {

const std::filesystem::path& BenchDir() {
  static auto dir = pl::fs::TempDirectory::Create("pl_ucl_library_bench");
  static const std::filesystem::path path = dir->path();
  return path;
}

std::string Put(std::string line, int column, const std::string& text, int width) {
  const auto at = static_cast<std::size_t>(column - 1);
  if (line.size() < at + static_cast<std::size_t>(width)) line.resize(at + static_cast<std::size_t>(width), ' ');
  line.replace(at, text.size(), text);
  return line;
}

// A letter and five digits: unique up to 2,600,000 entries.
std::string RefId(int i) {
  const std::string digits = std::to_string(i / 26);
  return std::string(1, static_cast<char>('A' + i % 26)) + std::string(5 - digits.size(), '0') + digits;
}

// The pairs of entry i, as the import stores them.
std::vector<std::pair<std::string, std::string>> Pairs(int i) {
  return {{"Reference ID", RefId(i)},
          {"CpItemDescription", "ENTRY " + std::to_string(i)},
          {"CpCodeOfAccount", std::to_string(300 + i % 500)},
          {"CpMaterial", "CS"},
          {"CpMaterialCostPerUnit", "12.5"},
          {"CpLaborCostPerUnit", "30"},
          {"CpLaborHoursPerUnit", "1.5"},
          {"CpUnitOfMeasure", "M2"},
          {"Date", "01/02/26"},
          {"Source", "BENCH"}};
}

// The text file of `entries` lines, made once per size.
const std::string& TextFile(int entries) {
  static std::map<int, std::string> made;
  auto found = made.find(entries);
  if (found != made.end()) return found->second;
  const std::string path = (BenchDir() / ("SAMPLE" + std::to_string(entries) + ".txt")).string();
  std::ofstream out(path);
  out << Put(Put(Put("", 11, "LIBRARY", 7), 19, "2026-01-15", 10), 30, "USD", 3) << '\n';
  const int columns[][2] = {{5, 6}, {57, 24}, {12, 3}, {46, 5}, {16, 7}, {23, 7}, {31, 6}, {38, 8}, {81, 8}, {89, 24}};
  for (int i = 0; i < entries; ++i) {
    std::string line;
    const auto pairs = Pairs(i);
    for (std::size_t p = 0; p < pairs.size(); ++p) line = Put(line, columns[p][0], pairs[p].second, columns[p][1]);
    out << line << '\n';
  }
  return made.emplace(entries, path).first->second;
}

// A new, empty library file for one run.
std::string FreshLibrary(const char* kind, int entries) {
  static int run = 0;
  return (BenchDir() / (std::string(kind) + std::to_string(entries) + "_" + std::to_string(++run))).string();
}

void BM_UclImport(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  std::string text = TextFile(entries);
  for (auto _ : state) {
    state.PauseTiming();
    const std::string file = FreshLibrary("IMPORT", entries);
    state.ResumeTiming();
    CplUCLLibrary library(0, file.c_str(), 1, 1);
    if (library.Import_LIB_file(text.data()) == 0) state.SkipWithError("the import took nothing");
  }
  state.SetItemsProcessed(state.iterations() * entries);
}

// The same entries' blobs written as the facets of their slots, through the
// store's calls on one open file, committed once.
void BM_UclStoreBaseline(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    const std::string file = FreshLibrary("STORE", entries);
    state.ResumeTiming();
    CplValueObject library(0, file.c_str(), "UCL Library", 9000);
    library.Create();
    library.OpenFile(1);
    for (int i = 0; i < entries; ++i) {
      CplString blob;
      for (const auto& [name, value] : Pairs(i)) {
        CplFacet facet(name.c_str(), PL_FACET_TEXT);
        facet.SetValue(value.c_str(), 0);
        CplGUILib::AddValueToFacetBlob(name.c_str(), blob, facet);
      }
      const std::string id = RefId(i);
      library.SetValue(id.c_str(), "", 0);
      CplString facet_slot;
      library.GetSlotFacetName(id.c_str(), facet_slot);
      library.SetValue(facet_slot, blob, 0);
    }
    library.Commit();
    library.CloseFile(1, 1);
  }
  state.SetItemsProcessed(state.iterations() * entries);
}

// A library of `entries` imported once, for the reading benchmarks.
CplUCLLibrary& Imported(int entries) {
  static std::map<int, std::unique_ptr<CplUCLLibrary>> made;
  auto& library = made[entries];
  if (!library) {
    std::string text = TextFile(entries);
    library = std::make_unique<CplUCLLibrary>(0, FreshLibrary("LISTED", entries).c_str(), 1, 1);
    library->Import_LIB_file(text.data());
  }
  return *library;
}

void BM_UclGetDatabaseEntries(benchmark::State& state) {
  CplUCLLibrary& library = Imported(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int class_id = 0;
    CStrList ids, descriptions, materials, dates, sources;
    library.GetDatabaseEntries(class_id, &ids, &descriptions, &materials, &dates, &sources);
    benchmark::DoNotOptimize(ids.GetLength());
  }
}

void BM_UclLoadAllSlotData(benchmark::State& state) {
  CplUCLLibrary& library = Imported(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CStrList names;
    CStrList values;
    library.LoadAllSlotData(&names, &values, 0, 0);
    benchmark::DoNotOptimize(names.GetLength());
  }
}

// The import of 100,000 and 1,000,000 entries against inserting the same
// entries' pairs as rows of one SQLite table in one transaction, in the same
// run: within 10 times the baseline, a million entries within a minute and
// within 1 GiB of memory at its peak.
void BM_UclImportAgainstSqlite(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  std::string text = TextFile(entries);
  double import = 0;
  double import_cpu = 0;
  double sqlite = 0;
  std::size_t peak = 0;
  bool done = true;
  for (auto _ : state) {
    const std::string file = FreshLibrary("SCALE", entries);
    const std::string rows_file = FreshLibrary("ROWS", entries);
    sqlite3_memory_highwater(1);
    peak = std::max(peak, pl::bench::PeakBytesOver([&] {
      import_cpu += pl::bench::CpuSeconds([&] {
        import += pl::bench::Seconds([&] {
          CplUCLLibrary library(0, file.c_str(), 1, 1);
          done = library.Import_LIB_file(text.data()) != 0 && done;
        });
      });
    }));
    sqlite += pl::bench::Seconds([&] {
      pl::bench::SqliteRows rows(rows_file,
                                 "CREATE TABLE pairs(entry TEXT, name TEXT, value TEXT, PRIMARY KEY(entry, name))",
                                 "INSERT INTO pairs VALUES(?1, ?2, ?3)");
      for (int i = 0; i < entries; ++i) {
        const std::string id = RefId(i);
        for (const auto& [name, value] : Pairs(i)) rows.Insert({id, name, value});
      }
      done = rows.Commit() && done;
    });
  }
  if (!done) return state.SkipWithError("the import or the baseline wrote nothing");
  const double runs = static_cast<double>(state.iterations());
  pl::bench::Verdict verdict(state);
  verdict.Note("import_s", import / runs);
  verdict.Note("import_cpu_s", import_cpu / runs);
  verdict.Note("sqlite_s", sqlite / runs);
  verdict.Note("sqlite_heap_peak_mib", static_cast<double>(sqlite3_memory_highwater(0)) / (1 << 20));
  verdict.Bound("import_to_sqlite", import / sqlite, 10.0);
  if (entries >= 1000000) {
    verdict.Bound("import_s_at_a_million", import / runs, 60.0);
    verdict.Bound("peak_mib", static_cast<double>(peak) / (1 << 20), 1024.0);
  } else {
    verdict.Note("peak_mib", static_cast<double>(peak) / (1 << 20));
  }
}

}  // namespace

BENCHMARK(BM_UclImportAgainstSqlite)
    ->Apply(pl::bench::Sizes<100000, 1000000>)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_UclImport)
    ->Apply(pl::bench::Sizes<1000, 10000>)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
BENCHMARK(BM_UclStoreBaseline)
    ->Apply(pl::bench::Sizes<1000, 10000>)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
BENCHMARK(BM_UclGetDatabaseEntries)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_UclLoadAllSlotData)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
