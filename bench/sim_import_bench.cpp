// The simulator import of a flat flowsheet of 1,000 and of 10,000 blocks,
// each with one feed and one product stream, into a fresh scenario. Targets,
// checked in the same run: ten times the blocks within twelve times the
// time, and an import per block at most ten times a pass that reads the same
// properties of the same records through the record layer alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "bench/bench_timing.h"
#include "bench/pump_project_home.h"
#include "bench/verdict.h"
#include "platform/vdb/VdbComInterfaces.h"
#include "project/core/pl_types.h"
#include "project/facade/cpl_ovr_lib.h"
#include "records/process/VcpBlock.h"
#include "records/process/VcpConnection.h"
#include "records/process/VcpFlowsheet.h"
#include "records/process/VcpStream.h"
#include "records/process/VcpTopRecord.h"
#include "records/process/VcpUoBlock.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/testing/named_shares.h"

namespace {

using pl::bench::kScenario;

// What the walk reads of a stream's end: whether it carries another stream.
bool CarriesOther(VcpConnection connection, const std::string& guid) {
  if (connection.Record() == nullptr) return false;
  VcpStream carried = connection.CarriedStream();
  return carried.Record() != nullptr && guid != carried.Guid();
}

// The walk's reads of every stream and block of the open share's main
// flowsheet, through the record layer alone; the entries read.
int ReadThroughRecords() {
  IVdbTop* top = CplSimulationCase::GetVdbTop();
  IVdbRecord* record = nullptr;
  if (top == nullptr || FAILED(top->GetTopRecord(&record)) || record == nullptr) return 0;
  VcpTopRecord top_record(record, true);
  record->Release();
  VcpFlowsheet main = top_record.MainFlowsheet();
  int read = 0;
  VcpArray<VString, VcpStream>& streams = main.Streams();
  for (int i = 0, n = streams.Length(); i < n; ++i) {
    VcpStream stream = streams.ValueAtLocation(i);
    const std::string guid = stream.Guid();
    VString name = stream.StreamName();
    if (!CarriesOther(stream.ToConnection(), guid) && !CarriesOther(stream.FromConnection(), guid) &&
        name.CValue() != nullptr) {
      ++read;
    }
  }
  VcpArray<VString, VcpBlock>& blocks = main.Blocks();
  for (int i = 0, n = blocks.Length(); i < n; ++i) {
    VcpBlock block = blocks.ValueAtLocation(i);
    const VcpUoBlock unit(block);
    VString name = block.BlockName();
    VString type = block.ObjectType();
    const bool switched_off = !unit.ActiveFlag().isNull() && !unit.ActiveFlag();
    if (!switched_off && name.CValue() != nullptr && type.CValue() != nullptr) ++read;
  }
  return read;
}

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
  for (auto _ : state) {
    for (const int blocks : {1000, 10000}) {
      const std::filesystem::path share = dir / ("Blocks" + std::to_string(blocks) + ".vds");
      std::filesystem::remove(share, error);
      if (!pl::simimport::testing::MakeBlocksShare(blocks, share).ok()) {
        return state.SkipWithError("the share could not be made");
      }
      CplSimulationCase sim_case(0, "SimBench", kScenario, share.c_str(), PL_SIMULATOR_A);
      bool read = false;
      import_seconds[blocks] = pl::bench::Seconds([&] { read = sim_case.Read(); });
      if (!read) return state.SkipWithError("the import failed");
      int entries = 0;
      record_seconds[blocks] = pl::bench::Seconds([&] { entries = ReadThroughRecords(); });
      if (entries != 3 * blocks) return state.SkipWithError("the record pass missed entries");
    }
  }
  pl::bench::Verdict verdict(state);
  verdict.Note("import_1000_s", import_seconds[1000]);
  verdict.Note("import_10000_s", import_seconds[10000]);
  verdict.Bound("growth", import_seconds[10000] / import_seconds[1000], 12.0);
  verdict.Bound("per_block_vs_records", import_seconds[10000] / record_seconds[10000], 10.0);
  // The share stays open until the next case; this one opens nothing.
  CplSimulationCase(0, nullptr, nullptr, nullptr, PL_SIMULATOR_A);
  std::filesystem::remove_all(dir, error);
}

BENCHMARK(BM_SimImport)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
