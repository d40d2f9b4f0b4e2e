// The seven card-layout reads of one slot, as card writing does per slot,
// from a shipped-size template object against std::unordered_map look-ups
// of the same keys in the same run. The template reads should stay within
// four times the map's.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/template_object.h"
#include "platform/fs/temp.h"
#include "platform/objstore/open_files.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"

namespace {

constexpr int kSlots = 40;
// Values follow the order here, counted from 1 in each slot: "Req Ind" holds 1 and "Right Justify"
// 7.
constexpr const char* kLayout[] = {"Req Ind",  "Write To Card", "Slot Type",    "Card Number",
                                   "Card Pos", "Data Length",   "Right Justify"};

std::string SlotName(int i) { return "CpBenchSlot" + std::to_string(i); }

// The installation's templates directory with one template "BENCH" of
// kSlots slots, each with the seven layout attributes and units; made once.
void MakeTemplates() {
  // The initializer runs once and its result is kept, so later calls only test the flag.
  static bool made = [] {
    // Static so that the directory object outlives this lambda, since the templates are read after
    // it returns.
    static auto dir = pl::fs::TempDirectory::Create("pl_template_bench");
    const std::filesystem::path home = dir->path() / "home";
    const std::filesystem::path templates = dir->path() / "templates";
    std::filesystem::create_directories(templates / "ip");
    // A failure passed over here does not stop the setup; only creating and closing the file
    // decide the result.
    pl::IgnoreFailure(pl::settings::SetHome(home.string()), "the bench fails visibly without templates");
    PlRegSetInstallDir("TemplatesDir", templates.c_str());
    pl::objstore::OpenFiles& table = pl::objstore::OpenFiles::Instance();
    const std::string file = (templates / "ip" / "TPLMAIN").string();
    auto created = table.Create(file);
    if (!created.ok()) return false;
    pl::objstore::ObjectFile& out = **created;
    pl::IgnoreFailure(out.CreateObject("BENCH"), "checked by the reads");
    for (int s = 0; s < kSlots; ++s) {
      const std::string slot = SlotName(s);
      pl::IgnoreFailure(out.PutSlot("BENCH", slot, pl::objstore::SlotValue::Text("")), "checked by the reads");
      int value = 1;
      for (const char* attribute : kLayout) {
        pl::IgnoreFailure(out.PutFacet("BENCH", slot, {attribute, 6, pl::objstore::SlotValue::Number(value++)}),
                          "checked by the reads");
      }
      // "Units" is not in kLayout, so the timed loops never ask for it; it brings each slot to
      // eight facets.
      pl::IgnoreFailure(out.PutFacet("BENCH", slot, {"Units", 1, pl::objstore::SlotValue::Text("IN DIAM")}),
                        "checked by the reads");
    }
    return table.Close(file).ok();
  }();
  if (!made) std::abort();
}

void BM_TemplateLayoutReads(benchmark::State& state) {
  MakeTemplates();
  // Constructed once ahead of the loop, so the timing covers reads and not the making of the
  // object.
  CplTemplateObject object(8000, "BENCH", 1, 1);
  if (object.IsValid() == 0) {
    state.SkipWithError("no template");
    return;
  }
  // Names are built beforehand to keep string formatting out of the timing. The loop leaves the
  // vector unchanged, so the pointers taken from it stay valid.
  std::vector<std::string> slots;
  for (int s = 0; s < kSlots; ++s) slots.push_back(SlotName(s));
  CplString value;
  std::size_t i = 0;
  for (auto _ : state) {
    // Walks the slots in turn: iterations 0 to 39 take each slot once, and iteration 40 is back at
    // CpBenchSlot0.
    const char* slot = slots[i++ % slots.size()].c_str();
    for (const char* attribute : kLayout) {
      benchmark::DoNotOptimize(object.GetSlotAttribute(slot, attribute, value));
    }
  }
}
BENCHMARK(BM_TemplateLayoutReads);

void BM_UnorderedMapLayoutReads(benchmark::State& state) {
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> map;
  std::vector<std::string> slots;
  for (int s = 0; s < kSlots; ++s) {
    slots.push_back(SlotName(s));
    int value = 1;
    for (const char* attribute : kLayout) map[slots.back()][attribute] = std::to_string(value++);
    // Gives each slot of the map the same eight entries as in the template.
    map[slots.back()]["Units"] = "IN DIAM";
  }
  std::string value;
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& slot = slots[i++ % slots.size()];
    for (const char* attribute : kLayout) {
      // The slot is looked up again for each attribute, as GetSlotAttribute is handed the slot
      // name at each call. Moving this out of the inner loop would cut seven slot look-ups to one
      // and change the comparison.
      const auto found = map.find(slot);
      if (found == map.end()) continue;
      const auto read = found->second.find(attribute);
      // All 280 pairs of slot and attribute were filled above, so neither miss occurs; a miss here
      // would leave the previous value in place.
      if (read != found->second.end()) value = read->second;
      benchmark::DoNotOptimize(value);
    }
  }
}
BENCHMARK(BM_UnorderedMapLayoutReads);

}  // namespace

BENCHMARK_MAIN();
