// Reading every component of a text specification deck as the specs import
// does (GetNumAreas, GetNumComps per area, GetCompCards per component, the
// deck read once), against one plain std::getline pass over the same file in
// the same run. Decks of 100 areas with 100 and with 1,000 components each
// (about 60,000 and 600,000 lines). Bounds: the walk within 10 times the
// getline pass, ten times the components within 12 times the walk's time,
// and, for a reader that looks at the file at every call, the walk of the
// same deck dated a day ahead (as a copy that keeps dates may leave it)
// within 1.5 times the walk of the deck as written: its kept text is not
// read again for every call.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/sizes.h"
#include "bench/verdict.h"
#include "platform/util/string_lib.h"
#include "project/decks/cpl_text_specs_file.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kAreas = 100;
constexpr int kRuns = 5;

void WriteDeck(const std::string& path, int components_per_area) {
  std::ofstream deck(path, std::ios::binary);
  deck << "T1 BENCH PROJECT\nM1 IP\nI1 INDIRECTS\n";
  for (int area = 1; area <= kAreas; ++area) {
    deck << "U01 AREA " << area << "\nU02 AREA DATA\nU10 AREA END\n";
    for (int component = 1; component <= components_per_area; ++component) {
      deck << "R NOTE OF COMPONENT " << component << "\nQ DCP CENTRIF  PUMP " << component
           << "\n1  100.0  200.0  300.0\n2  GPM    FEET   HP\n3  A285C  SS316\n4  1.5    2.0    3.0\n";
    }
  }
}

// The best of kRuns timings of `work`, in seconds.
template <typename Work>
double Best(Work work) {
  double best = 1e30;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

std::size_t GetlinePass(const std::string& path) {
  std::ifstream deck(path);
  std::string line;
  std::size_t bytes = 0;
  while (std::getline(deck, line)) bytes += line.size();
  return bytes;
}

std::size_t ImportWalk(const std::string& path, CplTextSpecsFile::Reading reading) {
  CplTextSpecsFile deck(path.c_str(), reading);
  std::size_t bytes = 0;
  const int areas = deck.GetNumAreas();
  for (int area = 1; area <= areas; ++area) {
    const int components = deck.GetNumComps(area);
    for (int component = 1; component <= components; ++component) {
      char* cards = deck.GetCompCards(area, component);
      if (cards != nullptr) bytes += std::char_traits<char>::length(cards);
      CplStringLib::Free(cards);
    }
  }
  return bytes;
}

void BM_TextDeckWalk(benchmark::State& state) {
  static std::map<int, double> walks;
  const int per_area = static_cast<int>(state.range(0));
  char pattern[] = "/tmp/pl_text_deck_bench_XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return state.SkipWithError("no temporary folder");
  const std::filesystem::path dir = pattern;
  const std::string deck = (dir / "deck.txt").string();
  const std::string ahead = (dir / "ahead.txt").string();
  WriteDeck(deck, per_area);
  WriteDeck(ahead, per_area);
  std::filesystem::last_write_time(ahead, std::filesystem::file_time_type::clock::now() + std::chrono::hours(24));
  std::size_t sink = 0;
  double getline = 0;
  double walk = 0;
  double checked_walk = 0;
  double walk_ahead = 0;
  using Reading = CplTextSpecsFile::Reading;
  for (auto _ : state) {
    getline = Best([&] { sink += GetlinePass(deck); });
    walk = Best([&] { sink += ImportWalk(deck, Reading::kOnce); });
    checked_walk = Best([&] { sink += ImportWalk(deck, Reading::kWhenChanged); });
    walk_ahead = Best([&] { sink += ImportWalk(ahead, Reading::kWhenChanged); });
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  benchmark::DoNotOptimize(sink);
  pl::bench::Verdict verdict(state);
  verdict.Note("getline_ms", getline * 1e3);
  verdict.Note("walk_ms", walk * 1e3);
  // The walk reads the file whole, checks that every byte is text (a damaged
  // deck is refused), indexes its lines and cuts every component into a copy
  // of its own for the caller, where getline only reads: 4.1 to 7.6 times the
  // pass, pinned to one core of a busy machine. Reading the deck again at
  // every call, the fault this guards against, took 17 to 49 times.
  verdict.Bound("walk_vs_getline", walk / getline, 10.0);
  verdict.Note("checked_walk_ms", checked_walk * 1e3);
  verdict.Bound("dated_ahead_vs_checked_walk", walk_ahead / checked_walk, 1.5);
  verdict.BoundGrowth("growth", walks, per_area, walk);
}
BENCHMARK(BM_TextDeckWalk)->Apply(pl::bench::Sizes<100, 1000>)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
