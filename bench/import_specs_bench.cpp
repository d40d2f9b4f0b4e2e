// The deck import of a project at two sizes, through the shared module in a
// fresh installation home, into a new project each run: ImportSpecs of a deck
// of 10 areas of 20 and of 200 named pumps (200 and 2,000 components) into
// a project of the inch-pound template, and of a deck of 200 and of 2,000
// areas of one pump each into a copy of the sample project, whose standard
// basis holds the contractor set that links every new area. The time should
// grow with the work: 10 times the components, or the areas, within 12 times
// the time in the same run ("growth", an error when missed); so should the
// steps of the object-file store's reading statements ("read_growth"), which
// a busy machine does not blur. The times compared are the best of the
// iterations.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "bench/pump_project_home.h"
#include "bench/verdict.h"
#include "platform/objstore/read_count.h"
#include "platform/ui/text_output.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kAreas = 10;
constexpr const char* kDescription = "Feed pump";

// A card holding each text at its column (from 1).
std::string Card(std::initializer_list<std::pair<std::size_t, std::string>> fields) {
  std::string card;
  for (const auto& [column, text] : fields) {
    if (card.size() < column - 1) card.resize(column - 1, ' ');
    card.replace(column - 1, text.size(), text);
  }
  return card;
}

// `areas` areas of `per_area` pumps, each pump named "P-<area>-<n>", in the
// card layout the shipped templates read: the description in columns 75-104
// of the "Q" card.
bool WriteDeck(const std::string& path, int areas, int per_area) {
  std::ofstream deck(path, std::ios::binary);
  for (int a = 1; a <= areas; ++a) {
    deck << Card({{1, "U01"}, {10, "Area " + std::to_string(a)}}) << "\n";
    for (int n = 1; n <= per_area; ++n) {
      const std::string name = "P-" + std::to_string(a) + "-" + std::to_string(n);
      deck << Card({{1, "Q"}, {75, kDescription}}) << "\n"
           << Card({{1, "DCP "}, {21, "CENTRIF"}, {41, "    1"}, {56, name}}) << "\n";
    }
  }
  return static_cast<bool>(deck);
}

// Whether every pump of the project took the deck's description, as a deck
// read whole does.
bool DescriptionsRead(CplProject& project) {
  TList<CplObjectInfoNode> items;
  project.GetEquipment(&items, nullptr, 0, 0);
  if (items.GetLength() == 0) return false;
  for (unsigned long i = 0; i < items.GetLength(); ++i) {
    const std::unique_ptr<CplProjectObject> item(items.ItemAt(i)->Instantiate(project, 0));
    char description[64] = {};
    if (!item || item->GetValue("CpItemDescription", description, sizeof description) == 0 ||
        std::string(description) != kDescription) {
      return false;
    }
  }
  return true;
}

// The project a deck is imported into: a copy of a template project, or of
// an archived one.
struct Source {
  const char* project;
  int from_template;
};
constexpr Source kTemplate{"US_IP", 1};
constexpr Source kSample{"P1", 0};

// The best seconds and the reads of a benchmark's runs, by size.
struct Series {
  std::map<int, double> seconds;
  std::map<int, double> reads;
};

// Imports a deck of `areas` areas of `per_area` pumps into a new copy of
// `source` at each iteration, and bounds the growth of the best time and of
// the reads in `series` from the benchmark's size a tenth of this one.
void ImportDeck(benchmark::State& state, const Source& source, int areas, int per_area, Series& series) {
  pl::bench::BenchHome& home = pl::bench::TheBenchHome();
  if (!home.ready()) return state.SkipWithError("the module could not be started");
  const std::string size = std::to_string(areas) + "x" + std::to_string(per_area);
  const std::string deck = "/tmp/import_specs_bench_" + std::to_string(::getpid()) + "_" + size + ".txt";
  if (!WriteDeck(deck, areas, per_area)) return state.SkipWithError("the deck could not be written");
  const auto previous = pl::ui::SetTextSink(nullptr);
  double best = 1e30;
  std::uint64_t reads = 0;
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string name = "Into" + size + "-" + std::to_string(++run);
    char from[] = "BaseCase";
    char to[] = "BaseCase";
    if (CplOVRLib::CopyProject(source.project, name.c_str(), source.from_template, from, to,
                               source.from_template == 0 ? 1 : 0) == 0) {
      return state.SkipWithError("the target project could not be made");
    }
    auto target = std::make_unique<CplProject>(1, name.c_str(), pl::bench::kScenario, 0, nullptr, nullptr, 0);
    state.ResumeTiming();
    const auto start = Clock::now();
    const std::uint64_t reads_before = pl::objstore::ReadStepCount();
    const int imported = target->ImportSpecs(deck.c_str(), PL_SPECS_PL2, 0, 0);
    reads = pl::objstore::ReadStepCount() - reads_before;
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    if (imported != 1) {
      state.SkipWithError("nothing was imported");
      break;
    }
    // A project made from the template holds no pumps but the deck's.
    if (run == 1 && source.from_template != 0 && !DescriptionsRead(*target)) {
      state.SkipWithError("the deck's descriptions were not read");
      break;
    }
  }
  std::remove(deck.c_str());
  pl::ui::SetTextSink(previous);
  pl::bench::Verdict verdict(state);
  verdict.Note("seconds", best);
  verdict.Note("reads", static_cast<double>(reads));
  verdict.BoundGrowth("growth", series.seconds, static_cast<int>(state.range(0)), best);
  verdict.BoundGrowth("read_growth", series.reads, static_cast<int>(state.range(0)), static_cast<double>(reads));
}

void BM_ImportSpecs(benchmark::State& state) {
  static Series series;
  const int components = static_cast<int>(state.range(0));
  ImportDeck(state, kTemplate, kAreas, components / kAreas, series);
}

void BM_ImportSpecsAreas(benchmark::State& state) {
  static Series series;
  ImportDeck(state, kSample, static_cast<int>(state.range(0)), 1, series);
}

BENCHMARK(BM_ImportSpecs)->Apply(pl::bench::Sizes<200, 2000>)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ImportSpecsAreas)->Apply(pl::bench::Sizes<200, 2000>)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
