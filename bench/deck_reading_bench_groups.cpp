// Grouping a project-level deck of 2,000 and 20,000 cards into a fresh
// object file with the installation's templates: title, specification,
// wage (several entry sets), account, remark, unit (M1 and M2) and
// power-distribution cards, repeated. The time should grow with the cards:
// at 20,000 cards within 12 times that at 2,000 in the same run ("growth",
// reported as a counter; a full run reports an error when the bound is
// missed). The times
// compared are the best of the iterations. The templates are a copy of the
// installation's in a temporary home (under TMPDIR). Every value written
// into a group entry is committed on its own, so on a disk the flushes of
// those commits dominate the figures; a memory file system for TMPDIR shows
// the work of the grouping itself.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "bench/sizes.h"
#include "bench/verdict.h"
#include "platform/base/odb.h"
#include "platform/fs/temp.h"
#include "platform/fs/tree.h"
#include "platform/lists/str_list.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "platform/ui/text_output.h"
#include "project/decks/project_card_groups.h"
#include "project/templates/cpl_template_list.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kIterations = 1;

// Lays `pieces` (column, text) over a line of blanks.
std::string Card(const std::vector<std::pair<int, std::string>>& pieces) {
  std::string line;
  for (const auto& [column, text] : pieces) {
    const std::size_t end = column - 1 + text.size();
    if (line.size() < end) line.resize(end, ' ');
    line.replace(column - 1, text.size(), text);
  }
  return line;
}

// A deck of `count` cards: one block of project-level cards after another.
CStrList Deck(int count) {
  const std::vector<std::string> block = {
      Card({{1, "T 1"}, {7, "BENCH PROJECT"}, {70, "129"}}),
      Card({{1, "T 2"}, {7, "US"}}),
      Card({{1, "G EQUIP"}, {11, "1.0"}}),
      Card({{1, "G PIPE"}, {11, "A106"}}),
      Card({{1, "W1"}, {11, "25.00"}}),
      Card({{1, "W2"}, {11, "PIPE"}, {15, "42.50"}, {25, "WELD"}, {29, "44.00"}, {39, "ELEC"}, {43, "40.25"}}),
      Card({{1, "A1"}, {10, "1000"}, {15, "SITE WORK"}, {45, "2000"}, {50, "PIPING"}}),
      Card({{1, "R"}, {3, "A REMARK OF THE BENCH DECK"}}),
      Card({{1, "M1"}, {11, "F"}, {21, "INCH"}}),
      Card({{1, "M2"}, {4, " 1"}, {7, "YD"}, {15, "3.0"}, {23, " 8"}, {26, "BBL"}, {34, "0.159"}}),
      Card({{1, "PD"}, {10, "UNIT"}, {15, "1"}}),
  };
  CStrList deck;
  for (int i = 0; i < count; ++i) deck.Append(block[static_cast<std::size_t>(i) % block.size()].c_str());
  return deck;
}

// A temporary home whose templates are the installation's, and the
// process's template list; made once.
struct Setting {
  std::unique_ptr<pl::fs::TempDirectory> dir;
  std::unique_ptr<CplTemplateList> templates;
  bool ready = false;

  Setting() {
    auto made = pl::fs::TempDirectory::Create("pl_deck_groups_bench");
    if (!made.ok()) return;
    dir = std::make_unique<pl::fs::TempDirectory>(std::move(*made));
    const std::filesystem::path copy = dir->path() / "templates";
    const pl::Status copied =
        pl::fs::CopyTree((std::filesystem::path(PL_DEFAULT_INSTALLATION_DIR) / "templates").string(), copy.string(),
                         dir->path().string());
    if (!copied.ok() || !pl::settings::SetHome((dir->path() / "home").string()).ok() ||
        PlRegSetInstallDir("TemplatesDir", copy.c_str()) != 1) {
      return;
    }
    templates = std::make_unique<CplTemplateList>();
    ready = true;
  }
};

Setting& TheSetting() {
  static Setting setting;
  return setting;
}

std::map<int, double>& BestTimes() {
  static std::map<int, double> best;
  return best;
}

void BM_GroupProjectDeck(benchmark::State& state) {
  Setting& setting = TheSetting();
  if (!setting.ready) return state.SkipWithError("the templates could not be laid out");
  const int count = static_cast<int>(state.range(0));
  CStrList deck = Deck(count);
  const std::filesystem::path dir = setting.dir->path() / "groups";
  std::filesystem::create_directories(dir);
  // The dots and totals of the grouping stay out of the report.
  const auto previous = pl::ui::SetTextSink(nullptr);
  double best = 1e30;
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string file = (dir / ("GROUPS" + std::to_string(count) + "_" + std::to_string(run++))).string();
    CplODB groups(1, file.c_str(), 1);
    groups.Open(1);
    state.ResumeTiming();
    const auto start = Clock::now();
    ProcessProjectCardUsingGroups(&deck, &groups, 1);
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    state.PauseTiming();
    groups.Close(1);
    state.ResumeTiming();
  }
  pl::ui::SetTextSink(previous);

  pl::bench::Verdict verdict(state);
  verdict.Note("seconds", best);
  verdict.BoundGrowth("growth", BestTimes(), count, best);
}
BENCHMARK(BM_GroupProjectDeck)
    ->Apply(pl::bench::Sizes<2000, 20000>)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations);

}  // namespace
