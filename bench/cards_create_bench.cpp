// Card creation: the decks of 10,000 components held in memory, each with 40
// fields on five cards, written with a template the template list caches,
// against laying the same field texts into 319-column lines with snprintf
// in the same run. The deck echo goes nowhere, so that only the writing is
// measured. BM_CreateDecksAgainstSnprintf writes all 10,000 decks both ways,
// timed by the thread's CPU clock (best of the runs), and must stay within 4
// times the snprintf lines ("ratio"; a full run reports an error when it
// does not).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "bench/verdict.h"
#include "platform/base/generic_object.h"
#include "platform/fs/temp.h"
#include "platform/objstore/open_files.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "platform/ui/text_output.h"
#include "project/decks/create_cards.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace {

namespace store = pl::objstore;

constexpr const char* kName = "DCP CENTRIF";
constexpr int kFields = 40;
constexpr int kCards = 5;
constexpr int kComponents = 10000;
constexpr int kColumns = 319;

// Card and pos count from 1, as on the finished card; type 0 is text and 2 is real.
struct Layout {
  std::string slot;
  int card;
  int pos;
  int length;
  int type;
};

// Eight fields a card on the cards 1 to 5, alternating text and real.
std::vector<Layout> Layouts() {
  std::vector<Layout> layouts;
  for (int i = 0; i < kFields; ++i) {
    // Fields go round the cards, and each full round moves 12 columns on, two more than a field's
    // length. Field 7 lands on card 1 + 7 % 5 = 3 at column 10 + 1 * 12 = 22 and, being odd, is
    // real.
    layouts.push_back({"CpField" + std::to_string(i), 1 + i % kCards, 10 + (i / kCards) * 12, 10, i % 2 == 0 ? 0 : 2});
  }
  return layouts;
}

// Writes one object with a slot for each field, whose facets hold the layout's numbers as text.
// The file is closed before the template list is asked for it. Failures abort, as no row could run
// without the template.
void WriteTemplate(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  store::OpenFiles& table = store::OpenFiles::Instance();
  auto opened = table.Create(file.string());
  if (!opened.ok() || !(*opened)->CreateObject(kName).ok()) std::abort();
  for (const Layout& layout : Layouts()) {
    if (!(*opened)->PutSlot(kName, layout.slot, store::SlotValue::Text("")).ok()) std::abort();
    const std::pair<const char*, int> attributes[] = {
        {"Slot Type", layout.type}, {"Card Number", layout.card}, {"Card Pos", layout.pos}, {"Data Length", layout.length}};
    for (const auto& [attribute, value] : attributes) {
      if (!(*opened)->PutFacet(kName, layout.slot, {attribute, 1, store::SlotValue::Text(std::to_string(value))}).ok()) {
        std::abort();
      }
    }
  }
  if (!table.Close(file.string()).ok()) std::abort();
}

// The longest text, such as T999-39, has seven characters and the field ten, so no text is cut.
std::string TextValue(int component, int field) { return "T" + std::to_string(component % 1000) + "-" + std::to_string(field); }
double RealValue(int component, int field) { return component * 0.125 + field; }

// The template source, the cached template and the components, made once.
struct Source {
  // Members are destroyed in reverse order, so the components and the list go before the directory
  // that holds the template file.
  std::unique_ptr<pl::fs::TempDirectory> dir;
  std::unique_ptr<CplTemplateList> list;
  CplTemplate* slot_template = nullptr;
  std::vector<std::unique_ptr<CplGenericObjectInMemory>> components;

  // The order matters: the template directory is registered and its file written before
  // GetATemplate asks for the template by class and name. A failed step ends the program.
  Source() {
    auto made = pl::fs::TempDirectory::Create("pl_cards_create_bench");
    if (!made.ok()) std::abort();
    dir = std::make_unique<pl::fs::TempDirectory>(std::move(*made));
    if (!pl::settings::SetHome((dir->path() / "home").string()).ok()) std::abort();
    const std::filesystem::path templates = dir->path() / "templates";
    if (PlRegSetInstallDir("TemplatesDir", templates.c_str()) != 1) std::abort();
    if (PlRegSetInstallDir("UserDataDir", (dir->path() / "user").c_str()) != 1) std::abort();
    WriteTemplate(templates / "ip" / "TPLMAIN");
    list = std::make_unique<CplTemplateList>();
    if (CplTemplateList::GetATemplate(1705, kName, 1, &slot_template) == 0 || slot_template == nullptr) std::abort();
    pl::ui::SetTextSink(nullptr);
    const std::vector<Layout> layouts = Layouts();
    for (int c = 0; c < kComponents; ++c) {
      auto component = std::make_unique<CplGenericObjectInMemory>(1, "memory");
      component->SetClassId(1705);
      component->SetObjectName(("DCP CENTRIF   P-" + std::to_string(c)).c_str());
      for (int f = 0; f < kFields; ++f) {
        // The type picks the text or the real overload, the same choice SnprintfFieldsIntoLines
        // makes, so both ways start from equal values.
        if (layouts[f].type == 0) {
          component->SetValue(layouts[f].slot.c_str(), TextValue(c, f).c_str(), 0);
        } else {
          component->SetValue(layouts[f].slot.c_str(), RealValue(c, f), "", 0);
        }
      }
      components.push_back(std::move(component));
    }
  }
};

// Each row calls this before its loop, so the template and the 400,000 field values are made
// outside the timings.
Source& TheSource() {
  static Source source;
  return source;
}

void BM_CreateComponentDeck(benchmark::State& state) {
  Source& source = TheSource();
  std::string deck;
  int c = 0;
  for (auto _ : state) {
    if (pl::decks::CreateCards(source.components[c].get(), source.slot_template, deck) != 1) std::abort();
    benchmark::DoNotOptimize(deck.data());
    c = (c + 1) % kComponents;
  }
}
BENCHMARK(BM_CreateComponentDeck);

// The same fields of component `c`, formatted with snprintf and laid into
// 319-column lines joined by line feeds.
void SnprintfFieldsIntoLines(const std::vector<Layout>& layouts, int c, std::string& deck) {
  char field[64];
  std::vector<std::string> lines(kCards + 2, std::string(kColumns, ' '));
  for (int f = 0; f < kFields; ++f) {
    const Layout& layout = layouts[f];
    const int length = layout.type == 0 ? std::snprintf(field, sizeof field, "%s", TextValue(c, f).c_str())
                                        : std::snprintf(field, sizeof field, "%.6g", RealValue(c, f));
    // Column 10 is offset 9, hence the - 1. The shorter of text and field is copied, without the
    // terminating null, so a line keeps its 319 characters.
    std::memcpy(lines[layout.card].data() + layout.pos - 1, field,
                static_cast<std::size_t>(std::min(length, layout.length)));
  }
  deck.clear();
  for (const std::string& line : lines) {
    // A blank line gives npos, and npos + 1 wraps to 0, so nothing is appended; otherwise the sum
    // is the length without trailing blanks.
    deck.append(line, 0, line.find_last_not_of(' ') + 1);
    deck += '\n';
  }
}

void BM_SnprintfFieldsIntoLines(benchmark::State& state) {
  TheSource();
  const std::vector<Layout> layouts = Layouts();
  std::string deck;
  int c = 0;
  for (auto _ : state) {
    SnprintfFieldsIntoLines(layouts, c, deck);
    benchmark::DoNotOptimize(deck.data());
    c = (c + 1) % kComponents;
  }
}
BENCHMARK(BM_SnprintfFieldsIntoLines);


// Both ways run over all decks in each iteration, one after the other, so a change in the
// machine's speed is likely to touch both.
void BM_CreateDecksAgainstSnprintf(benchmark::State& state) {
  Source& source = TheSource();
  const std::vector<Layout> layouts = Layouts();
  std::string deck;
  // Larger than any real pass, so the first iteration replaces it.
  double best_create = 1e9;
  double best_snprintf = 1e9;
  for (auto _ : state) {
    double start = pl::bench::ThreadSeconds();
    for (int c = 0; c < kComponents; ++c) {
      if (pl::decks::CreateCards(source.components[c].get(), source.slot_template, deck) != 1) std::abort();
      benchmark::DoNotOptimize(deck.data());
    }
    // The lowest time counts, since disturbance from other work tends only to add to a pass.
    best_create = std::min(best_create, pl::bench::ThreadSeconds() - start);
    start = pl::bench::ThreadSeconds();
    for (int c = 0; c < kComponents; ++c) {
      SnprintfFieldsIntoLines(layouts, c, deck);
      benchmark::DoNotOptimize(deck.data());
    }
    best_snprintf = std::min(best_snprintf, pl::bench::ThreadSeconds() - start);
  }
  pl::bench::Verdict verdict(state);
  verdict.Note("create_ns_per_deck", best_create / kComponents * 1e9);
  verdict.Note("snprintf_ns_per_deck", best_snprintf / kComponents * 1e9);
  // The two bests may come from different iterations; 0.08 s against 0.02 s would give a ratio of
  // 4.
  verdict.Bound("ratio", best_create / best_snprintf, 4.0);
}
BENCHMARK(BM_CreateDecksAgainstSnprintf)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
