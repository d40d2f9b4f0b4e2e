// The whole simulator import as the host runs it (`plhost import simulation`:
// the share read into the scenario's process file, the process case's
// classes, connections and relations, the scenario committed), of flat
// flowsheets of 1,000 and 10,000 blocks of the reader block mix, each block
// with a feed and a product stream, each import in a process of its own in a
// fresh installation home. Bounds: ten times the blocks within 12 times the
// time, and the peak of the memory the import adds at most 18,000 bytes a
// block at 10,000 blocks and at most a quarter more a block than at 1,000.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "bench/bench_timing.h"
#include "bench/child_session.h"
#include "bench/peak_memory.h"
#include "bench/sizes.h"
#include "bench/verdict.h"
#include "platform/installation/layout.h"
#include "platform/settings/settings.h"
#include "simimport/testing/named_shares.h"
#include "tools/plhost/archived_project_command.h"
#include "tools/plhost/command_tree.h"

namespace {

constexpr double kPeakBytesPerBlock = 18000;
constexpr const char* kScenario = "Design";

struct Import {
  bool ok = false;
  double seconds = 0;
  double peak_bytes = 0;
};

// Makes the project and imports `share` into it.
Import MakeAndImport(const std::string& project, const std::filesystem::path& share) {
  Import result;
  const std::vector<std::string> where = {"--project", project, "--scenario", kScenario};
  std::vector<std::string> checkout = {"scenario", "checkout"};
  checkout.insert(checkout.end(), where.begin(), where.end());
  std::vector<std::string> words = {"import", "simulation", "--simulator", "A", "--file", share.string()};
  words.insert(words.end(), where.begin(), where.end());
  bool ran = false;
  if (plhost::CreateArchivedScenario("bench", project, kScenario) == 0 && plhost::RunCommand(checkout) == 0) {
    result.peak_bytes = static_cast<double>(pl::bench::PeakBytesOver(
        [&] { result.seconds = pl::bench::Seconds([&] { ran = plhost::RunCommand(words) == 0; }); }));
  }
  result.ok = ran;
  return result;
}

// MakeAndImport in a child process of its own, the module started there once.
Import ImportInChild(const std::string& project, const std::filesystem::path& share) {
  return pl::bench::InChildSession<Import>("host import bench", [&] { return MakeAndImport(project, share); });
}

void BM_HostImport(benchmark::State& state) {
  char pattern[] = "/tmp/pl_host_import_bench_XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return state.SkipWithError("no temporary home");
  const std::string home = pattern;
  if (!pl::installation::LayOut(PL_DEFAULT_INSTALLATION_DIR, home).ok() || !pl::settings::SetHome(home).ok()) {
    return state.SkipWithError("the installation home could not be made");
  }
  std::map<int, Import> imports;
  bool failed = false;
  for (auto _ : state) {
    for (const int blocks : pl::bench::SizesToRun({1000, 10000})) {
      const std::filesystem::path share = std::filesystem::path(home) / ("Blocks" + std::to_string(blocks) + ".vds");
      if (!pl::simimport::testing::MakeBlocksShare(blocks, share).ok()) {
        failed = true;
        break;
      }
      const Import import = ImportInChild("Import" + std::to_string(blocks), share);
      failed = failed || !import.ok;
      imports[blocks] = import;
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  if (failed) return state.SkipWithError("an import failed");
  pl::bench::Verdict verdict(state);
  for (const auto& [blocks, import] : imports) {
    verdict.Note(("import_" + std::to_string(blocks) + "_s").c_str(), import.seconds);
    verdict.Note(("peak_bytes_per_block_" + std::to_string(blocks)).c_str(), import.peak_bytes / blocks);
  }
  if (imports.count(10000) != 0) {
    const double small = imports[1000].peak_bytes / 1000;
    const double large = imports[10000].peak_bytes / 10000;
    verdict.Bound("growth", imports[10000].seconds / imports[1000].seconds, 12.0);
    verdict.Bound("peak_bytes_per_block", large, kPeakBytesPerBlock);
    verdict.Bound("peak_per_block_growth", large / small, 1.25);
  }
}
BENCHMARK(BM_HostImport)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
