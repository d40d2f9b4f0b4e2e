// Matching a deck of 10,000 cards into value objects, card by card, each
// item's six cards into an object of its own, as the item-deck readers do (the value-object form of
// ProcessLineForIdiomMatchGroup, with the template's slot list), against
// cutting the same fields of the same cards with std::string_view and
// strtod in the same run. The template has six cards of eight fields, half
// of them numbers, read from a template source in a temporary directory.
// Matching must stay within 3 times the plain cut per card ("ratio"; a full
// run reports an error when it does not). Both are timed by the thread's CPU
// clock, best of the runs, so that a busy machine's preemptions count in
// neither.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_timing.h"
#include "bench/verdict.h"
#include "platform/base/generic_object.h"
#include "platform/fs/temp.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/open_files.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "project/decks/card_line_matching.h"
#include "project/templates/cpl_template.h"

namespace {

namespace store = pl::objstore;


constexpr const char* kMatchTemplateName = "DCP MATCHBENCH";
constexpr int kCardsPerItem = 6;
constexpr int kFieldsPerCard = 8;
constexpr int kFieldWidth = 9;
constexpr int kDeckCards = 10000;

struct Field {
  std::string slot;
  int card;
  int first;
  bool number;
};

std::vector<Field> Fields() {
  std::vector<Field> fields;
  for (int card = 1; card <= kCardsPerItem; ++card) {
    for (int f = 0; f < kFieldsPerCard; ++f) {
      fields.push_back({"CpField" + std::to_string(card) + "_" + std::to_string(f), card, 11 + f * kFieldWidth, f % 2 == 1});
    }
  }
  return fields;
}

// The template source, the template and the deck, made once.
struct MatchSource {
  std::unique_ptr<pl::fs::TempDirectory> dir;
  std::unique_ptr<CplTemplate> card_template;
  CStrList slots;
  std::vector<Field> fields = Fields();
  std::vector<std::string> deck;

  MatchSource() {
    auto made = pl::fs::TempDirectory::Create("pl_cards_match_bench");
    if (!made.ok()) std::abort();
    dir = std::make_unique<pl::fs::TempDirectory>(std::move(*made));
    if (!pl::settings::SetHome((dir->path() / "home").string()).ok()) std::abort();
    const std::filesystem::path templates = dir->path() / "templates";
    if (PlRegSetInstallDir("TemplatesDir", templates.c_str()) != 1) std::abort();
    WriteTemplate(templates / "ip" / "TPLMAIN");
    card_template = std::make_unique<CplTemplate>(8000, kMatchTemplateName, 1, 0);
    if (card_template->IsValid() == 0 || card_template->GetSlots(slots, 0, 0) == 0) std::abort();
    for (int c = 0; c < kDeckCards; ++c) deck.push_back(Card(c % kCardsPerItem + 1, c));
  }

  void WriteTemplate(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    store::OpenFiles& table = store::OpenFiles::Instance();
    auto opened = table.Create(file.string());
    if (!opened.ok() || !(*opened)->CreateObject(kMatchTemplateName).ok()) std::abort();
    for (const Field& field : fields) {
      if (!(*opened)->PutSlot(kMatchTemplateName, field.slot, store::SlotValue::Text("")).ok()) std::abort();
      const std::pair<const char*, int> attributes[] = {
          {"Card Number", field.card}, {"Card Pos", field.first}, {"Data Length", kFieldWidth - 1},
          {"Slot Type", field.number ? 2 : 0}, {"Right Justify", field.number ? 1 : 0}};
      for (const auto& [attribute, value] : attributes) {
        const store::Facet facet{attribute, 1, store::SlotValue::Text(std::to_string(value))};
        if (!(*opened)->PutFacet(kMatchTemplateName, field.slot, facet).ok()) std::abort();
      }
    }
    if (!table.Close(file.string()).ok()) std::abort();
  }

  // Card `card` of item `item`: its code, then its fields, numbers right
  // justified.
  std::string Card(int card, int item) const {
    std::string line(11 + kFieldsPerCard * kFieldWidth, ' ');
    line.replace(0, 4, std::to_string(card + 2) + "CP");
    for (const Field& field : fields) {
      if (field.card != card) continue;
      const std::string text = field.number ? std::to_string(item % 997) + ".25" : "TEXT" + std::to_string(item % 89);
      const std::size_t at = field.first - 1 + (field.number ? kFieldWidth - 1 - text.size() : 0);
      line.replace(at, text.size(), text);
    }
    return line;
  }
};

MatchSource& TheMatchSource() {
  static MatchSource source;
  return source;
}

double MatchDeck(MatchSource& source) {
  const double start = pl::bench::ThreadSeconds();
  std::unique_ptr<CplGenericObjectInMemory> item;
  for (int c = 0; c < kDeckCards; ++c) {
    if (c % kCardsPerItem == 0) item = std::make_unique<CplGenericObjectInMemory>(1, "bench");
    ProcessLineForIdiomMatchGroup(source.deck[c].c_str(), item.get(), source.card_template.get(), source.slots,
                                  c % kCardsPerItem + 1, 1, 0, nullptr);
  }
  return pl::bench::ThreadSeconds() - start;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

double CutDeck(MatchSource& source) {
  const double start = pl::bench::ThreadSeconds();
  std::size_t taken = 0;
  double sum = 0;
  for (int c = 0; c < kDeckCards; ++c) {
    const std::string_view line = source.deck[c];
    const int card = c % kCardsPerItem + 1;
    for (const Field& field : source.fields) {
      if (field.card != card) continue;
      const std::string_view text = Trimmed(line.substr(field.first - 1, kFieldWidth - 1));
      if (field.number) {
        const std::string number(text);
        sum += std::strtod(number.c_str(), nullptr);
      } else {
        taken += text.size();
      }
    }
  }
  benchmark::DoNotOptimize(sum);
  benchmark::DoNotOptimize(taken);
  return pl::bench::ThreadSeconds() - start;
}

void BM_MatchTenThousandCards(benchmark::State& state) {
  MatchSource& source = TheMatchSource();
  double best_match = 1e9;
  double best_cut = 1e9;
  for (auto _ : state) {
    best_match = std::min(best_match, MatchDeck(source));
    best_cut = std::min(best_cut, CutDeck(source));
  }
  pl::bench::Verdict verdict(state);
  verdict.Note("match_ns_per_card", best_match / kDeckCards * 1e9);
  verdict.Note("cut_ns_per_card", best_cut / kDeckCards * 1e9);
  verdict.Bound("ratio", best_match / best_cut, 3.0);
}
BENCHMARK(BM_MatchTenThousandCards)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
