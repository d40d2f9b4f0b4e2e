// A whole project imported from another as the host runs it (`plhost import
// component` without an item: every area of the source, each with all its
// components, into the target), from a demo project of 1,000 and of 10,000
// pumps in one area. Two targets: a demo project of one pump (every other
// name free) and one of as many pumps as the source (every name taken, each
// component made a new name). The projects are made in one process and the
// import runs in another, the module started there once, as a user's
// command would. Bounds: ten times the components within 12 times the CPU
// time, and within 10.5 times the entries read from name lists and the rows
// read from object files (counts do not vary with the machine: work that
// grows faster than the components fails here however the seconds fall).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "bench/bench_timing.h"
#include "bench/child_session.h"
#include "bench/sizes.h"
#include "bench/verdict.h"
#include "platform/installation/layout.h"
#include "platform/lists/str_list_reads.h"
#include "platform/objstore/read_count.h"
#include "platform/settings/settings.h"
#include "tools/plhost/command_tree.h"

namespace {

constexpr double kTimeGrowthBound = 12;
constexpr double kCountGrowthBound = 10.5;
constexpr const char* kSession = "area import bench";

struct Import {
  bool ok = false;
  double cpu_seconds = 0;
  double list_entries_read = 0;
  double rows_read = 0;
};

bool MakeDemo(const std::string& project, int components) {
  return plhost::RunCommand(
             {"project", "create-demo", "--project", project, "--components", std::to_string(components)}) == 0;
}

// Imports the whole of `source` into `target`, counting its work.
Import ImportWhole(const std::string& source, const std::string& target) {
  Import result;
  const std::uint64_t list_entries_before = pl::lists::StrListReads();
  const std::uint64_t rows_before = pl::objstore::ReadStepCount();
  result.cpu_seconds = pl::bench::CpuSeconds([&] {
    result.ok = plhost::RunCommand({"import", "component", "--project", target, "--scenario", "BaseCase", "--from",
                                    source + "/BaseCase"}) == 0;
  });
  result.list_entries_read = static_cast<double>(pl::lists::StrListReads() - list_entries_before);
  result.rows_read = static_cast<double>(pl::objstore::ReadStepCount() - rows_before);
  return result;
}

// Imports the source of `components` pumps into a target of
// `target_components`, each made and the import run in a child process.
Import ImportArea(const std::string& name, int components, int target_components) {
  const std::string source = "Source" + name;
  const std::string target = "Target" + name;
  const Import made = pl::bench::InChildSession<Import>(kSession, [&] {
    Import result;
    result.ok = MakeDemo(source, components) && MakeDemo(target, target_components);
    return result;
  });
  if (!made.ok) return {};
  return pl::bench::InChildSession<Import>(kSession, [&] { return ImportWhole(source, target); });
}

// Argument: 0 for a target whose names are free, 1 for one holding every name.
void BM_AreaImport(benchmark::State& state) {
  const bool taken = state.range(0) != 0;
  char pattern[] = "/tmp/pl_area_import_bench_XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return state.SkipWithError("no temporary home");
  const std::string home = pattern;
  if (!pl::installation::LayOut(PL_DEFAULT_INSTALLATION_DIR, home).ok() || !pl::settings::SetHome(home).ok()) {
    return state.SkipWithError("the installation home could not be made");
  }
  std::map<int, Import> imports;
  bool failed = false;
  for (auto _ : state) {
    for (const int components : pl::bench::SizesToRun({1000, 10000})) {
      const Import import = ImportArea(std::to_string(components), components, taken ? components : 1);
      failed = failed || !import.ok;
      imports[components] = import;
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  if (failed) return state.SkipWithError("an import failed");
  pl::bench::Verdict verdict(state);
  verdict.Describe(taken ? "every name taken" : "names free");
  std::map<int, double> seconds;
  std::map<int, double> list_entries;
  std::map<int, double> rows;
  for (const auto& [components, import] : imports) {
    const std::string size = std::to_string(components);
    verdict.Note(("cpu_s@" + size).c_str(), import.cpu_seconds);
    verdict.Note(("list_entries@" + size).c_str(), import.list_entries_read);
    verdict.Note(("rows@" + size).c_str(), import.rows_read);
    verdict.BoundGrowth("growth", seconds, components, import.cpu_seconds, kTimeGrowthBound);
    verdict.BoundGrowth("list_entries_growth", list_entries, components, import.list_entries_read, kCountGrowthBound);
    verdict.BoundGrowth("rows_growth", rows, components, import.rows_read, kCountGrowthBound);
  }
}
BENCHMARK(BM_AreaImport)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
