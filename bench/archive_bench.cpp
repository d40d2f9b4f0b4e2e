// Packing and unpacking a scenario of 200 MB in 2,000 files with the archive
// engine, beside the "zip" and "unzip" tools on the same tree in the same
// run (the target: the engine within 1.2 times the tools' time). The tree is
// made once, of text that compresses about as scenario files do; a tenth of
// it when only the smallest sizes run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/sizes.h"
#include "platform/archive/zip_engine.h"
#include "platform/fs/temp.h"
#include "platform/process/launch.h"

namespace {

namespace stdfs = std::filesystem;

constexpr int kFiles = 2000;
constexpr std::size_t kFileSize = 100 * 1024;
// Has to match the .dat names BenchTree gives its files: the engine is handed this mask, the zip
// tool only the directory.
const std::vector<std::string> kMasks = {"*.dat"};

// Text of words drawn by a fixed sequence, so every run packs the same bytes.
std::string FileText(std::uint32_t seed) {
  static const char* kWords[] = {"PUMP ",    "1705 ",   "CENTRIF ", "AREA ",   "0.25 ",  "DESIGN ",
                                 "BASIS ",   "METRIC ", "1250.0 ",  "P-101 ",  "FLOW ",   "STEEL ",
                                 "SS316 ",   "\n",      "-40.5 ",   "COA 3 ",  "VESSEL ", "TEMP "};
  std::string text;
  // The last round starts below kFileSize and adds at most 14 characters ("CENTRIF " and a
  // five-digit number with its blank), so with 16 to spare the string never reallocates.
  text.reserve(kFileSize + 16);
  // Unsigned arithmetic wraps, so any seed is valid; seed 0 starts at 1, and the multiplication
  // sets neighbouring file numbers far apart.
  std::uint32_t state = seed * 2654435761u + 1;
  while (text.size() < kFileSize) {
    state = state * 1664525u + 1013904223u;
    // The upper 16 bits pick the word because the low bits of such a generator repeat after short
    // cycles.
    text += kWords[(state >> 16) % (sizeof kWords / sizeof *kWords)];
    if ((state & 0xFF) < 12) text += std::to_string(state % 100000) + " ";
  }
  text.resize(kFileSize);
  return text;
}

// The outputs of the rows are written to home, beside scenario and not in it, so no archive ends
// up among the files being packed.
struct Tree {
  pl::fs::TempDirectory home;
  stdfs::path scenario;
};

// Built on the first call and shared by the rows, which reach it before their timing loops, so
// writing the files is not timed.
const Tree& BenchTree() {
  static const Tree tree = [] {
    auto home = pl::fs::TempDirectory::Create("pl_archive_bench");
    const stdfs::path scenario = home->path() / "scenario";
    stdfs::create_directories(scenario);
    const int files = pl::bench::SmallestOnly() ? kFiles / 10 : kFiles;
    for (int i = 0; i < files; ++i) {
      std::ofstream(scenario / ("file" + std::to_string(i) + ".dat"), std::ios::binary) << FileText(i);
    }
    return Tree{std::move(*home), scenario};
  }();
  return tree;
}

// Takes the first of three fixed directories that has the tool, without looking at PATH; an empty
// answer makes the caller skip its row.
std::string Tool(const char* name) {
  for (const char* dir : {"/usr/bin/", "/bin/", "/usr/local/bin/"}) {
    if (stdfs::exists(std::string(dir) + name)) return std::string(dir) + name;
  }
  return {};
}

bool Run(const std::string& program, std::vector<std::string> arguments) {
  const auto outcome = pl::process::Launch({program, std::move(arguments), std::nullopt, {}});
  return outcome.ok() && outcome->Succeeded();
}

stdfs::path Output(const char* name) { return BenchTree().home.path() / name; }

void BM_PackEngine(benchmark::State& state) {
  const Tree& tree = BenchTree();
  const stdfs::path archive = Output("engine.pzp");
  for (auto _ : state) {
    if (!pl::archive::PackArchive(archive.string(), tree.scenario.string(), kMasks, pl::archive::ArchiveKind::kProject)
             .ok()) {
      // SkipWithError does not leave the loop by itself. The return does, and also keeps file_size
      // below from throwing when there is no archive.
      state.SkipWithError("the engine could not pack");
      return;
    }
  }
  state.counters["MB"] = static_cast<double>(stdfs::file_size(archive)) / (1 << 20);
}

void BM_PackZipTool(benchmark::State& state) {
  const Tree& tree = BenchTree();
  const std::string zip = Tool("zip");
  if (zip.empty()) return state.SkipWithError("no zip tool");
  const stdfs::path archive = Output("tool.zip");
  for (auto _ : state) {
    state.PauseTiming();
    // zip updates an archive that already exists, so a leftover would turn the next run into an
    // update rather than a full pack.
    stdfs::remove(archive);
    state.ResumeTiming();
    // -r takes the whole directory and -j drops the paths, leaving bare file names in the archive;
    // the time to start the process counts too.
    if (!Run(zip, {"-q", "-r", "-j", archive.string(), tree.scenario.string()})) {
      state.SkipWithError("zip failed");
      return;
    }
  }
  state.counters["MB"] = static_cast<double>(stdfs::file_size(archive)) / (1 << 20);
}

// The engine's own archive, unpacked by the engine and by the unzip tool.
const stdfs::path& PackedOnce() {
  static const stdfs::path archive = [] {
    const stdfs::path path = Output("unpack_source.pzp");
    pl::IgnoreFailure(pl::archive::PackArchive(path.string(), BenchTree().scenario.string(), kMasks,
                                               pl::archive::ArchiveKind::kProject),
                      "without the archive the unpack runs fail visibly");
    return path;
  }();
  return archive;
}

void BM_UnpackEngine(benchmark::State& state) {
  const stdfs::path& archive = PackedOnce();
  const stdfs::path target = Output("engine_out");
  for (auto _ : state) {
    state.PauseTiming();
    // Each run unpacks into an empty directory, so no run has files to overwrite; the clearing is
    // left out of the time.
    stdfs::remove_all(target);
    stdfs::create_directories(target);
    state.ResumeTiming();
    if (!pl::archive::UnpackArchive(archive.string(), target.string()).ok()) {
      state.SkipWithError("the engine could not unpack");
      return;
    }
  }
}

void BM_UnpackUnzipTool(benchmark::State& state) {
  const stdfs::path& archive = PackedOnce();
  const std::string unzip = Tool("unzip");
  if (unzip.empty()) return state.SkipWithError("no unzip tool");
  const stdfs::path target = Output("tool_out");
  for (auto _ : state) {
    state.PauseTiming();
    stdfs::remove_all(target);
    stdfs::create_directories(target);
    state.ResumeTiming();
    if (!Run(unzip, {"-q", "-o", archive.string(), "-d", target.string()})) {
      state.SkipWithError("unzip failed");
      return;
    }
  }
}

// Wall-clock time, since the tools work in child processes whose CPU time the benchmark's own
// clock would miss.
BENCHMARK(BM_PackEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PackZipTool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_UnpackEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_UnpackUnzipTool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
