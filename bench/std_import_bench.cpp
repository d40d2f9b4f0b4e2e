// A standard basis imported from a text deck of 1,000 and 10,000 project
// cards (a title card, a general wage card and craft-wage cards of five
// crafts each), as `plhost import std` does, into the standard basis of a
// project of its own; against, in the same run, cutting the same cards'
// fields and writing their values into an SQLite table in one transaction.
// Bounds: at most 70 times the baseline per card ("per_card_ratio"), and
// ten times the cards within 11 times the time ("growth"). The times
// compared are the best of the iterations, each a first import.
// The import files each craft as an entry of the wage set (its name in the
// set's entry list, its values with their units, its cards): about a hundred
// statements a card against the baseline's dozen rows, and as many
// instructions a card at 10,000 cards as at 1,000. At 10,000 cards that is
// 33 to 53 times the baseline with the project on a disk and 45 to 64 times
// on a memory file system, the larger figures on a busy machine, where the
// import's files and memory no longer fit the processor's caches. At 1,000
// cards the ratio is smaller on a disk because the baseline's fixed cost (a
// new file and its synced commit, some 45 ms) weighs on each of few cards.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_timing.h"
#include "bench/pump_project_home.h"
#include "bench/sqlite_file.h"
#include "bench/verdict.h"
#include "platform/ui/text_output.h"

namespace {

constexpr int kCraftsPerCard = 5;
constexpr int kCraftColumn = 11;  // the first craft's code, from column 1
constexpr int kCraftCodeWidth = 4;
constexpr int kCraftRateWidth = 10;

// `cards` cards: the title, the general wage and craft-wage cards.
std::vector<std::string> WageDeck(int cards) {
  std::vector<std::string> deck = {"T 1   WAGE STANDARD BASIS                                            STD",
                                   "W1 GENRL       42.50HOURLY"};
  char craft[32];
  for (int card = 0; static_cast<int>(deck.size()) < cards; ++card) {
    std::string line = "W2 RATES  ";
    for (int i = 0; i < kCraftsPerCard; ++i) {
      const int number = card * kCraftsPerCard + i;
      std::snprintf(craft, sizeof craft, "%-4.4s%10.2f", ("C" + std::to_string(number % 999)).c_str(),
                    40.0 + number % 7);
      line += craft;
    }
    deck.push_back(line);
  }
  return deck;
}

std::string_view Stripped(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string_view Field(std::string_view line, int column, int width) {
  if (static_cast<std::size_t>(column - 1) >= line.size()) return {};
  return Stripped(line.substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width)));
}

// The baseline: every card's fields cut (its kind and label, and on a
// craft-wage card each craft's code and rate, the rate read as a number)
// and written as rows of one table of a new SQLite file, in one transaction.
bool WriteFieldsToSqlite(const std::vector<std::string>& deck, const std::string& path) {
  std::filesystem::remove(path);
  const pl::bench::SqliteFile file(path);
  if (!file.Run("CREATE TABLE fields(card INTEGER, slot TEXT, value); BEGIN")) return false;
  const pl::bench::SqliteStatement insert(file, "INSERT INTO fields VALUES(?1, ?2, ?3)");
  int card = 0;
  const auto write = [&](const char* slot, std::string_view text, bool number) {
    if (text.empty()) return true;
    sqlite3_bind_int(insert.get(), 1, card);
    sqlite3_bind_text(insert.get(), 2, slot, -1, SQLITE_STATIC);
    if (number) {
      sqlite3_bind_double(insert.get(), 3, std::strtod(std::string(text).c_str(), nullptr));
    } else {
      sqlite3_bind_text(insert.get(), 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    const bool written = sqlite3_step(insert.get()) == SQLITE_DONE;
    sqlite3_reset(insert.get());
    return written;
  };
  static const char* const kCraftSlots[kCraftsPerCard][2] = {
      {"Craft1", "Rate1"}, {"Craft2", "Rate2"}, {"Craft3", "Rate3"}, {"Craft4", "Rate4"}, {"Craft5", "Rate5"}};
  for (const std::string& line : deck) {
    ++card;
    if (!write("Kind", Field(line, 1, 2), false) || !write("Label", Field(line, 4, 5), false)) return false;
    if (!line.starts_with("W2")) continue;
    for (int i = 0; i < kCraftsPerCard; ++i) {
      const int column = kCraftColumn + i * (kCraftCodeWidth + kCraftRateWidth);
      if (!write(kCraftSlots[i][0], Field(line, column, kCraftCodeWidth), false) ||
          !write(kCraftSlots[i][1], Field(line, column + kCraftCodeWidth, kCraftRateWidth), true)) {
        return false;
      }
    }
  }
  return file.Run("COMMIT");
}

// A project of its own for one import, with the deck in its folder.
struct ImportTarget {
  std::unique_ptr<CplProject> project;
  std::string name;
  std::string deck_path;
  std::string basis;
  std::string baseline_path;
};

std::optional<ImportTarget> MakeImportTarget(const std::string& name, const std::vector<std::string>& deck) {
  char from[] = "BaseCase";
  char to[] = "BaseCase";
  if (CplOVRLib::CopyProject("US_IP", name.c_str(), 1, from, to, 0) == 0) return std::nullopt;
  ImportTarget target;
  target.project = std::make_unique<CplProject>(1, name.c_str(), pl::bench::kScenario, 0, nullptr, nullptr, 0);
  if (target.project->IsValid() == 0) return std::nullopt;
  target.name = name;
  // The project layer names directories with either separator.
  std::string project_directory = target.project->Path();
  std::replace(project_directory.begin(), project_directory.end(), '\\', '/');
  const std::filesystem::path directory = project_directory;
  target.deck_path = (directory / "WAGES.TXT").string();
  // Named as the host names it.
  target.basis = std::string(target.project->Path()) + "\\STD";
  target.baseline_path = (directory / "fields.sqlite").string();
  std::ofstream file(target.deck_path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : deck) file << line << '\n';
  return file.good() ? std::optional(std::move(target)) : std::nullopt;
}

void BM_ImportStandardBasis(benchmark::State& state) {
  static std::map<int, double> best_import;
  pl::bench::BenchHome& home = pl::bench::TheBenchHome();
  if (!home.ready()) return state.SkipWithError("the module could not be started");
  const int cards = static_cast<int>(state.range(0));
  const std::vector<std::string> deck = WageDeck(cards);

  const auto previous = pl::ui::SetTextSink(nullptr);
  double import = 1e30;
  double baseline = 1e30;
  int iteration = 0;
  // Each iteration imports into a project of its own, so that every one
  // measures a first import into an empty basis rather than some of them an
  // import over an earlier one.
  for (auto _ : state) {
    const std::optional<ImportTarget> target =
        MakeImportTarget("StdImport" + std::to_string(cards) + "_" + std::to_string(++iteration), deck);
    if (!target) {
      state.SkipWithError("the project could not be made");
      break;
    }
    baseline = std::min(baseline, pl::bench::Seconds([&] {
      if (!WriteFieldsToSqlite(deck, target->baseline_path)) state.SkipWithError("the baseline table was not written");
    }));
    import = std::min(import, pl::bench::Seconds([&] {
      const pl::bench::Silenced quiet;
      if (CplOVRLib::ImportSTDSpecs(target->deck_path.c_str(), PL_SPECS_CST, target->basis.c_str(),
                                    target->name.c_str(), pl::bench::kScenario) == 0) {
        state.SkipWithError("the deck was not imported");
      }
    }));
  }
  pl::ui::SetTextSink(previous);

  pl::bench::Verdict verdict(state);
  verdict.Note("import_ms_per_card", import * 1e3 / cards);
  verdict.Note("baseline_ms_per_card", baseline * 1e3 / cards);
  verdict.Bound("per_card_ratio", import / baseline, 70.0);
  best_import[cards] = import;
  if (const auto smaller = best_import.find(cards / 10); smaller != best_import.end()) {
    verdict.Bound("growth", import / smaller->second, 11.0);
  }
}
BENCHMARK(BM_ImportStandardBasis)->Apply(pl::bench::Sizes<1000, 10000>)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
