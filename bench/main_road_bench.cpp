// The host's main road, the whole job, on projects of three sizes, each ten
// times the one before: each road loads two data shares of that many
// blocks, maps them to components, merges the second project's into the
// first and costs, reports, archives and upgrades, in a fresh installation
// home. The work of each step is counted (the entries its searches of name
// lists read, the rows its object-file reads stepped through), and its
// growth is bound by 10.5 for 10x: counts do not vary with the machine, so a
// step that does more than linear work fails here however its time falls.
// The CPU time of each step (the road's process and the programs it runs;
// other work sharing the processor does not lengthen it) is bound too, in
// two sweeps: 10, 100 and 1,000 components by 12 for 10x, and 100, 1,000
// and 10,000 by 16. From 1,000 to 10,000 components the steps that walk
// the project's files grow past 10 in time while their counts grow 10: the
// working set outgrows the processor's caches, and other work on the
// machine, sharing them, makes that worse (measured under load up to 13.2);
// the time bound leaves that room and fails a step whose uncounted work
// grows faster than linear. Counters: the CPU seconds of each step at each
// size and, per step, the larger of the two ratios of a size to the size
// ten times smaller. Each size runs kRoadsPerSize roads, of projects of
// their own, and each step counts its least CPU seconds among them. A step
// under kFloorSeconds at the smaller size is taken as lasting that long, so
// that steps of fixed cost are not judged by their noise. Each road is the
// library call RunMainRoad in a forked process of this program.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "bench/verdict.h"
#include "platform/installation/layout.h"
#include "platform/settings/settings.h"
#include "tools/plhost/main_road.h"

namespace {

constexpr double kFloorSeconds = 0.02;
// Counts of a step under this at the smaller size are taken as this many:
// a step of fixed cost is not judged by the few reads it adds.
constexpr double kFloorCount = 1000;
constexpr double kCountGrowthBound = 10.5;
constexpr int kSweepLength = 3;
constexpr int kRoadsPerSize = 3;

// Standard output of the road's commands goes to /dev/null for the life of
// the object, away from the benchmark's report.
class QuietStdout {
 public:
  QuietStdout() : saved_(::dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      ::dup2(null, STDOUT_FILENO);
      ::close(null);
    }
  }
  ~QuietStdout() {
    std::fflush(stdout);
    if (saved_ >= 0) {
      ::dup2(saved_, STDOUT_FILENO);
      ::close(saved_);
    }
  }
  QuietStdout(const QuietStdout&) = delete;
  QuietStdout& operator=(const QuietStdout&) = delete;

 private:
  int saved_;
};

// What a step took at one size: its least CPU seconds among the roads, and
// the most of each count.
struct StepFigures {
  double cpu_seconds = 0;
  double list_entries_read = 0;
  double rows_read = 0;
};

// Runs the road of `project` with `blocks` components per share and keeps,
// for each step, the least of its CPU seconds and the most of its counts in
// `figures` and this road's; false when the road failed. The road runs in a
// child process of its own (forked, the same code): the module is started
// and ended once a process.
bool RunRoad(const std::string& project, int blocks, std::map<std::string, StepFigures>& figures,
             std::vector<std::string>& order) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return false;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::close(pipe_ends[0]);
    plhost::RoadOptions options;
    options.project = project;
    options.blocks = blocks;
    std::vector<plhost::RoadStep> steps;
    int status = 0;
    {
      const QuietStdout quiet;
      status = plhost::RunMainRoad(options, steps);
    }
    std::string report;
    for (const plhost::RoadStep& step : steps) {
      report += step.name + "\t" + std::to_string(step.cpu_seconds) + "\t" + std::to_string(step.list_entries_read) +
                "\t" + std::to_string(step.rows_read) + "\n";
    }
    for (std::size_t written = 0; written < report.size();) {
      const ssize_t n = ::write(pipe_ends[1], report.data() + written, report.size() - written);
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
    ::_exit(status);
  }
  ::close(pipe_ends[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string name;
    StepFigures taken;
    if (!std::getline(fields, name, '\t') ||
        !(fields >> taken.cpu_seconds >> taken.list_entries_read >> taken.rows_read)) {
      continue;
    }
    const auto [kept, first] = figures.emplace(name, taken);
    if (!first) {
      kept->second.cpu_seconds = std::min(kept->second.cpu_seconds, taken.cpu_seconds);
      kept->second.list_entries_read = std::max(kept->second.list_entries_read, taken.list_entries_read);
      kept->second.rows_read = std::max(kept->second.rows_read, taken.rows_read);
    }
    if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Arguments: the smallest size of the sweep and the bound of each step's
// growth for 10x.
void BM_MainRoad(benchmark::State& state) {
  const int smallest = static_cast<int>(state.range(0));
  const double bound = static_cast<double>(state.range(1));
  const std::vector<int> sizes = pl::bench::SizesToRun({smallest, 10 * smallest, 100 * smallest});
  const int roads = pl::bench::SmallestOnly() ? 1 : kRoadsPerSize;
  char pattern[] = "/tmp/pl_main_road_bench_XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return state.SkipWithError("no temporary home");
  const std::string home = pattern;
  if (!pl::installation::LayOut(PL_DEFAULT_INSTALLATION_DIR, home).ok() || !pl::settings::SetHome(home).ok()) {
    return state.SkipWithError("the installation home could not be made");
  }
  std::map<int, std::map<std::string, StepFigures>> figures;
  std::vector<std::string> order;
  bool failed = false;
  for (auto _ : state) {
    for (int road = 0; road < roads; ++road) {
      for (const int size : sizes) {
        const std::string project = "Road" + std::to_string(size) + "-" + std::to_string(road + 1);
        failed = !RunRoad(project, size, figures[size], order) || failed;
      }
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  if (failed) return state.SkipWithError("a road failed");

  pl::bench::Verdict verdict(state);
  double total[kSweepLength] = {0, 0, 0};
  for (const std::string& step : order) {
    double ratio = 0;
    double list_ratio = 0;
    double rows_ratio = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      const StepFigures& taken = figures[sizes[i]][step];
      total[i] += taken.cpu_seconds;
      verdict.Note((step + " cpu s@" + std::to_string(sizes[i])).c_str(), taken.cpu_seconds);
      if (i == 0) continue;
      const StepFigures& before = figures[sizes[i - 1]][step];
      ratio = std::max(ratio, taken.cpu_seconds / std::max(before.cpu_seconds, kFloorSeconds));
      list_ratio = std::max(list_ratio, taken.list_entries_read / std::max(before.list_entries_read, kFloorCount));
      rows_ratio = std::max(rows_ratio, taken.rows_read / std::max(before.rows_read, kFloorCount));
    }
    if (sizes.size() > 1) {
      verdict.Bound((step + " x10").c_str(), ratio, bound);
      verdict.Bound((step + " list entries x10").c_str(), list_ratio, kCountGrowthBound);
      verdict.Bound((step + " rows x10").c_str(), rows_ratio, kCountGrowthBound);
    }
  }
  if (sizes.size() == static_cast<std::size_t>(kSweepLength)) {
    verdict.Bound("whole road x10", std::max(total[1] / total[0], total[2] / total[1]), bound);
  }
}

// The two sweeps: their smallest sizes and bounds.
void Sweeps(benchmark::internal::Benchmark* benchmark) {
  benchmark->Args({10, 12});
  if (!pl::bench::SmallestOnly()) benchmark->Args({100, 16});
}
BENCHMARK(BM_MainRoad)->Apply(Sweeps)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
