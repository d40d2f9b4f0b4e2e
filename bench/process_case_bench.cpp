// The process case's connections (the step of the simulator import that
// records which streams each unit operation is connected to) in a process
// file of 1,000 and of 10,000 unit operations all fed by one stream, each
// with a product stream of its own, against writing the same process file:
// at most 6 times that, and ten times the operations within 12 times the
// time (each new end of the shared stream once read and searched all its
// ports, which made the step grow with the square of the operations).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "bench/sizes.h"
#include "bench/verdict.h"
#include "platform/fs/temp.h"
#include "platform/objstore/open_files.h"
#include "platform/objstore/value.h"
#include "platform/relations/process_case.h"

namespace {

using pl::objstore::OpenFiles;
using pl::objstore::SlotValue;

// A process file "proc" of `blocks` operations on the main flowsheet, each
// fed by the stream "FEED" and making its own product; false on a failure.
bool WriteProcessFile(const std::string& proc, int blocks) {
  auto made = OpenFiles::Instance().Create(proc);
  if (!made.ok()) return false;
  pl::objstore::ObjectFile& file = **made;
  bool ok = file.CreateObject("stream_list").ok() && file.CreateObject("_other_object_").ok() &&
            file.PutSlot("stream_list", "FEED", SlotValue::Text("")).ok() && file.CreateObject("FEED").ok();
  for (int i = 0; ok && i < blocks; ++i) {
    const std::string block = "B" + std::to_string(i);
    const std::string product = "P" + std::to_string(i);
    ok = file.PutSlot("stream_list", product, SlotValue::Text("")).ok() && file.CreateObject(product).ok() &&
         file.PutSlot("_other_object_", block, SlotValue::Text("")).ok() && file.CreateObject(block).ok() &&
         file.PutSlot(block, "__UNITOP_GUID", SlotValue::Text(block)).ok() &&
         file.PutSlot(block, "__FLOWSHEET_GUID", SlotValue::Text("F0")).ok() &&
         file.PutSlot(block, "INLET STREAM", SlotValue::List({"FEED"})).ok() &&
         file.PutSlot(block, "EXIT STREAM", SlotValue::List({product})).ok();
  }
  return OpenFiles::Instance().Close(proc).ok() && OpenFiles::Instance().CommitAll().ok() && ok;
}

void BM_OneStreamFeedingEveryBlock(benchmark::State& state) {
  static std::map<int, double> connected_seconds;
  const int blocks = static_cast<int>(state.range(0));
  auto temp = pl::fs::TempDirectory::Create("pl_process_case_bench");
  if (!temp.ok()) return state.SkipWithError("no temporary folder");
  double written = 1e30;
  double connected = 1e30;
  int run = 0;
  for (auto _ : state) {
    const std::string proc = (temp->path() / ("proc" + std::to_string(++run))).string();
    bool ok = false;
    written = std::min(written, pl::bench::Seconds([&] { ok = WriteProcessFile(proc, blocks); }));
    if (!ok) return state.SkipWithError("the process file could not be written");
    connected = std::min(connected, pl::bench::Seconds([&] { ok = pl::relations::ProcessConnectionsFile(proc).ok(); }));
    if (!ok || !OpenFiles::Instance().CloseAll().ok()) return state.SkipWithError("the connections failed");
  }
  pl::bench::Verdict verdict(state);
  verdict.Note("written_ms", written * 1e3);
  verdict.Note("connected_ms", connected * 1e3);
  verdict.Bound("connected_vs_written", connected / written, 6.0);
  verdict.BoundGrowth("growth", connected_seconds, blocks, connected);
}
BENCHMARK(BM_OneStreamFeedingEveryBlock)
    ->Apply(pl::bench::Sizes<1000, 10000>)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
