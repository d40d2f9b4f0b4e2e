// The simulator import of a flat flowsheet of about 1,000, 10,000 and
// 100,000 blocks of the reader block mix (pumps, valves, mixers, heaters and
// flashes with heat curves, compressors, plug-flow reactors with profiles),
// each with one feed and one product stream, into a fresh scenario. Targets,
// checked in the same run: ten times the blocks within twelve times the
// time, an import per block at most ten times a pass that reads the same
// properties of the same records through the record layer alone, and a peak
// of memory (the share opened and imported) per block at 100,000 blocks at
// most a quarter more than at 10,000 and, at both sizes, at most 11,067 bytes
// (a quarter of what the import once took).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "bench/bench_timing.h"
#include "bench/peak_memory.h"
#include "bench/pump_project_home.h"
#include "bench/sim_import_records.h"
#include "bench/verdict.h"
#include "project/core/pl_types.h"
#include "project/facade/cpl_ovr_lib.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/testing/named_shares.h"
#include "simimport/testing/reader_block_mix.h"

namespace {

using pl::bench::kScenario;
using pl::simimport::testing::kReaderBlockMixBlocks;

constexpr double kPeakBytesPerBlock = 11067;

void BM_SimImport(benchmark::State& state) {
  if (!pl::bench::TheBenchHome().ready()) return state.SkipWithError("the installation home could not be made");
  char from[] = "BaseCase";
  char to[] = "BaseCase";
  if (CplOVRLib::CopyProject("US_IP", "SimBench", 1, from, to, 0) == 0) {
    return state.SkipWithError("the project could not be made");
  }
  std::error_code error;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pl_sim_import_bench";
  std::filesystem::remove_all(dir, error);
  std::filesystem::create_directories(dir, error);

  std::map<int, double> import_seconds;
  std::map<int, double> record_seconds;
  std::map<int, double> peak_bytes_per_block;
  for (auto _ : state) {
    for (const int size : pl::bench::SizesToRun({1000, 10000, 100000})) {
      const int lines = (size + kReaderBlockMixBlocks - 1) / kReaderBlockMixBlocks;
      const int blocks = lines * kReaderBlockMixBlocks;
      const std::filesystem::path share = dir / ("Blocks" + std::to_string(blocks) + ".vds");
      std::filesystem::remove(share, error);
      if (!pl::simimport::testing::MakeBlocksShare(blocks, share).ok()) {
        return state.SkipWithError("the share could not be made");
      }
      // The share of the size before is closed first.
      CplSimulationCase(0, nullptr, nullptr, nullptr, PL_SIMULATOR_A);
      bool read = false;
      const std::size_t peak = pl::bench::PeakBytesOver([&] {
        CplSimulationCase sim_case(0, "SimBench", kScenario, share.c_str(), PL_SIMULATOR_A);
        import_seconds[size] = pl::bench::Seconds([&] { read = sim_case.Read(); });
      });
      if (!read) return state.SkipWithError("the import failed");
      peak_bytes_per_block[size] = static_cast<double>(peak) / blocks;
      int entries = 0;
      record_seconds[size] = pl::bench::Seconds([&] { entries = pl::bench::ReadThroughRecords(); });
      // Every line has its feed and a product of each block.
      if (entries != blocks + lines * (kReaderBlockMixBlocks + 1)) return state.SkipWithError("the record pass missed entries");
    }
  }
  pl::bench::Verdict verdict(state);
  for (const auto& [size, seconds] : import_seconds)
    verdict.Note(("import_" + std::to_string(size) + "_s").c_str(), seconds);
  for (const auto& [size, bytes] : peak_bytes_per_block) {
    if (size >= 10000)
      verdict.Bound(("peak_bytes_per_block_" + std::to_string(size)).c_str(), bytes, kPeakBytesPerBlock);
  }
  if (import_seconds.count(10000) != 0) {
    verdict.Bound("growth", import_seconds[10000] / import_seconds[1000], 12.0);
    verdict.Bound("per_block_vs_records", import_seconds[10000] / record_seconds[10000], 10.0);
  }
  if (peak_bytes_per_block.count(100000) != 0) {
    verdict.Bound("peak_per_block_growth", peak_bytes_per_block[100000] / peak_bytes_per_block[10000], 1.25);
  }
  // The share stays open until the next case; this one opens nothing.
  CplSimulationCase(0, nullptr, nullptr, nullptr, PL_SIMULATOR_A);
  std::filesystem::remove_all(dir, error);
}

BENCHMARK(BM_SimImport)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
