// A real property read and written through the record layer (VcpReal on a
// VcpTestStream) on the object database engine, beside a plain
// std::unordered_map lookup of the same GUID text and the engine's own calls.
// The run ends with the ratio of each time to the plain lookup's.
//
// Built twice: record_layer_bench links the layers statically, and
// record_layer_bench_shared links libplproject.so, the way hosts use the
// module, so this file calls only what the module exports.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/com/com.h"
#include "platform/vdb/engine.h"
#include "runtime/records/VcpFactory.h"
#include "runtime/records/VcpTestStream.h"

namespace {

constexpr int kRecordCount = 100000;
constexpr char kRealGuid[] = "af848d7d-586a-4438-9cf5-4f9dc2bdf7be";
// The scalar properties each record holds, as the plain map holds them.
constexpr const char* kProperties[] = {
    "af848d7d-586a-4438-9cf5-4f9dc2bdf7be", "0998552d-31cf-4a22-80a5-d0f6a183b4c9",
    "03ead80e-6abe-4c03-9e32-ecd1ddff1b60", "e6bba5e6-4cd2-432c-9366-9ac9574e9752",
    "c76e255a-ab1f-435a-a8d6-a94a263cd438", "db0b17a3-4e13-4b5f-b4f2-b18b6bd0f59d",
};

struct TransparentHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

// A fresh directory under the system's temporary one, removed with all it holds.
class BenchDirectory {
 public:
  BenchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "record_bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("record_layer_bench: mkdtemp");
      std::exit(1);
    }
    path_ = pattern;
  }
  BenchDirectory(const BenchDirectory&) = delete;
  BenchDirectory& operator=(const BenchDirectory&) = delete;
  ~BenchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A BSTR of `text`, made through the module's exported allocator.
pl::com::UniqueBstr MakeBstr(const std::string& text) {
  const std::wstring wide = pl::com::NarrowToWide(text);
  return pl::com::UniqueBstr::Adopt(SysAllocStringLen(wide.data(), static_cast<unsigned int>(wide.size())));
}

// One data share of kRecordCount test streams, built once for all benchmarks.
struct Share {
  Share() {
    pl::vdb::RegisterEngine();
    dir = std::make_unique<BenchDirectory>();
    manager = pl::com::ComPtr<IVdbManager>::Adopt(VcpFactory::Manager());
    const pl::com::UniqueBstr path = MakeBstr((dir->path() / "bench.vds").string());
    manager->Open(path.Get(), VdbOpenCreate, top.Receive());
    for (int i = 0; i < kRecordCount; ++i) {
      VcpTestStream stream = VcpTestStream::Create(top.Get());
      stream.realValue = i;
      stream.integerValue = i;
      stream.secondRealValue = i;
      if (i == kRecordCount / 2) probe = std::make_unique<VcpTestStream>(stream);
    }
    double value = 0;
    for (const char* property : kProperties) plain.emplace(property, value++);
  }
  ~Share() {
    probe.reset();
    top.Reset();  // saves the share while its directory still exists
  }

  std::unique_ptr<BenchDirectory> dir;
  pl::com::ComPtr<IVdbManager> manager;
  pl::com::ComPtr<IVdbTop> top;
  std::unique_ptr<VcpTestStream> probe;
  std::unordered_map<std::string, double, TransparentHash, std::equal_to<>> plain;
};

Share& TheShare() {
  static Share share;
  return share;
}

void BM_VcpRealRead(benchmark::State& state) {
  VcpTestStream& stream = *TheShare().probe;
  for (auto _ : state) {
    const double value = stream.realValue;
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_VcpRealRead);

void BM_VcpRealWrite(benchmark::State& state) {
  VcpTestStream& stream = *TheShare().probe;
  double number = 0;
  for (auto _ : state) {
    stream.realValue = number;
    number += 1;
  }
}
BENCHMARK(BM_VcpRealWrite);

// The engine's own read and write with a ready-made property name: the floor
// under the record layer's times.
void BM_EngineRead(benchmark::State& state) {
  IVdbRecord* record = TheShare().probe->Record();
  const pl::com::UniqueBstr name = MakeBstr(kRealGuid);
  for (auto _ : state) {
    VARIANT value;
    record->GetValue(name.Get(), nullptr, &value);
    benchmark::DoNotOptimize(value.dblVal);
  }
}
BENCHMARK(BM_EngineRead);

void BM_EngineWrite(benchmark::State& state) {
  IVdbRecord* record = TheShare().probe->Record();
  const pl::com::UniqueBstr name = MakeBstr(kRealGuid);
  double number = 0;
  for (auto _ : state) {
    record->SetValue(name.Get(), pl::com::MakeR8Variant(number));
    number += 1;
  }
}
BENCHMARK(BM_EngineWrite);

void BM_PlainMapLookup(benchmark::State& state) {
  const auto& plain = TheShare().plain;
  const std::string_view name = kRealGuid;
  for (auto _ : state) {
    const auto found = plain.find(name);
    benchmark::DoNotOptimize(found->second);
  }
}
BENCHMARK(BM_PlainMapLookup);

// Prints the usual table, and keeps each benchmark's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
  }
  void PrintRatios() const {
    const auto plain = times_.find("BM_PlainMapLookup");
    if (plain == times_.end() || plain->second <= 0) return;
    for (const char* name : {"BM_VcpRealRead", "BM_VcpRealWrite", "BM_EngineRead", "BM_EngineWrite"}) {
      const auto found = times_.find(name);
      if (found == times_.end()) continue;
      std::printf("%s / BM_PlainMapLookup = %.2f\n", name, found->second / plain->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
