// The code-of-accounts deck: a deck of 5,000 definition ("A1"), 1,000
// allocation ("A2") and 500 reporting ("A3") cards loaded through
// CplCOASpecsFile, against parsing the same lines with the card-layout
// driver into pairs alone (ProcessCardsToPairs, each group through its own
// template's layout) in the same run. Load must stay within twice the
// parse (load_ratio); the times compared are the best of the iterations.
// Decks of 10,000 and 100,000 cards show that the load grows with the deck.
//
// The other coa_bench_*.cpp files of the target register their benchmarks
// beside these. The program keeps its freed heap (bench/kept_heap.h): once
// these benchmarks had freed their large decks, the editors' smaller size
// ran on kept memory and the larger on fresh pages, and their growth beside
// the load measured 15.6 to 23.6 in a whole run against 8.1 to 14.6 alone;
// with the heap kept, 11.1 to 11.5 either way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/coa_bench_support.h"
#include "bench/kept_heap.h"
#include "bench/sizes.h"
#include "platform/lists/str_list.h"
#include "platform/lists/str_list_pair.h"
#include "project/accounts/coa_specs_file.h"
#include "project/decks/card_parser_array_list.h"
#include "project/decks/card_processors.h"
#include "project/templates/cpl_template_list.h"

namespace {

[[maybe_unused]] const bool kHeapKept = pl::bench::KeepFreedHeap();

constexpr int kIterations = 5;
constexpr int kDefinitions = 5000;
constexpr int kAllocations = 1000;
constexpr int kReports = 500;

struct Group {
  unsigned long class_id;
  const char* template_name;
  std::vector<std::string> lines;
  CplCardParserArray* layout = nullptr;
};

// The deck's groups, definitions out of account order as a user's deck may be.
std::vector<Group> Groups() {
  std::vector<Group> groups = {{2221, "Account Definition", {}}, {2222, "Account Allocation", {}},
                               {2287, "Account Reporting", {}}};
  char line[128];
  for (int i = 0; i < kDefinitions; ++i) {
    const int number = 1 + (i * 7919) % 9999;
    std::snprintf(line, sizeof line, "A1 DEFIN %4d %-2s %-26s", number, i % 2 == 0 ? "EQ" : "P",
                  ("ACCOUNT " + std::to_string(number)).c_str());
    groups[0].lines.emplace_back(line);
  }
  for (int i = 0; i < kAllocations; ++i) {
    std::snprintf(line, sizeof line, "A2 ALLOC %4d %4d %4d   %4d", 100 + i % 900, 101 + i % 900, i % 9000 + 1,
                  i % 9000 + 9);
    groups[1].lines.emplace_back(line);
  }
  for (int i = 0; i < kReports; ++i) {
    std::snprintf(line, sizeof line, "A3 REPRT %4d    %-26s %4d %4d", i + 1, ("REPORT " + std::to_string(i)).c_str(),
                  i * 10 + 1, i * 10 + 9);
    groups[2].lines.emplace_back(line);
  }
  return groups;
}

// The deck, its file and the groups' layouts, made once.
struct Deck {
  bool ready = false;
  std::vector<Group> groups = Groups();
  std::string path;

  Deck() {
    if (!pl::bench::TheBenchHome().ready()) return;
    char archive[1024] = {};
    if (PlRegGetInstallDir(PlRegGetProjectArchiveDir(), archive, sizeof archive) != 1) return;
    path = (std::filesystem::path(archive) / "P1" / pl::bench::kScenario / "BENCH.COA").string();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    ready = true;
    for (Group& group : groups) {
      CplTemplate* card_template = nullptr;
      ready = ready && CplTemplateList::GetATemplate(group.class_id, group.template_name, 1, &card_template) != 0 &&
              CplCardParserArrayList::GetACardParserArray(card_template, &group.layout) != 0;
      for (const std::string& line : group.lines) file << line << '\n';
    }
  }
};

const Deck& TheDeck() {
  static const Deck deck;
  return deck;
}

// The card-layout driver alone: each line parsed into pairs.
std::size_t ParseLines(const Deck& deck) {
  std::size_t pairs_read = 0;
  CplStrListPair pairs;
  CStrList card;
  for (const Group& group : deck.groups) {
    for (const std::string& line : group.lines) {
      pairs.RemoveAll();
      card.RemoveAll();
      card.Append(line.c_str());
      ProcessCardsToPairs(1, card, &pairs, group.layout);
      pairs_read += pairs.GetLength();
    }
  }
  return pairs_read;
}

void BM_CoaDeckLoad(benchmark::State& state) {
  const Deck& deck = TheDeck();
  if (!deck.ready) return state.SkipWithError("the installation home or the card layouts could not be made");
  double parse = 1e30;
  double load = 1e30;
  for (auto _ : state) {
    parse = std::min(parse, pl::bench::Seconds([&] { benchmark::DoNotOptimize(ParseLines(deck)); }));
    CplCOASpecsFile file(deck.path.c_str(), 2220);
    load = std::min(load, pl::bench::Seconds([&] { benchmark::DoNotOptimize(file.Load()); }));
    if (file.GetNumDefsInt() != kDefinitions || file.GetNumAllocsInt() != kAllocations ||
        file.GetNumRptsInt() != kReports) {
      state.SkipWithError("the deck did not load every card");
    }
  }
  pl::bench::Verdict verdict(state);
  verdict.Note("parse_ms", parse * 1e3);
  verdict.Note("load_ms", load * 1e3);
  verdict.Bound("load_ratio", load / parse, 2.0);
}
BENCHMARK(BM_CoaDeckLoad)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

// Decks of 10,000 and 100,000 definition cards: the load at the larger size
// against the load at the smaller one earlier in the run (growth, at most
// 15: the definitions are sorted by account). The account numbers repeat,
// as four columns hold no more.
void BM_CoaDeckScale(benchmark::State& state) {
  static double smaller_load = 0;
  const int count = static_cast<int>(state.range(0));
  char archive[1024] = {};
  if (!pl::bench::TheBenchHome().ready() ||
      PlRegGetInstallDir(PlRegGetProjectArchiveDir(), archive, sizeof archive) != 1) {
    return state.SkipWithError("the installation home could not be made");
  }
  const std::string path =
      (std::filesystem::path(archive) / "P1" / pl::bench::kScenario / ("SCALE" + std::to_string(count) + ".COA"))
          .string();
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    char line[128];
    for (int i = 0; i < count; ++i) {
      std::snprintf(line, sizeof line, "A1 DEFIN %4d EQ ACCOUNT %d\n", 1 + (i * 7919) % 9999, i);
      file << line;
    }
  }
  double load = 1e30;
  for (auto _ : state) {
    CplCOASpecsFile file(path.c_str(), 2220);
    load = std::min(load, pl::bench::Seconds([&] { benchmark::DoNotOptimize(file.Load()); }));
    if (file.GetNumDefsInt() == 0) state.SkipWithError("the deck did not load");
  }
  pl::bench::Verdict verdict(state);
  verdict.Note("load_ms", load * 1e3);
  if (count == 10000) smaller_load = load;
  if (count == 100000 && smaller_load > 0) verdict.Bound("growth", load / smaller_load, 15.0);
}
BENCHMARK(BM_CoaDeckScale)
    ->Apply(pl::bench::Sizes<10000, 100000>)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations);

}  // namespace
