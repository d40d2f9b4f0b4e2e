// A template handout plus the seven card-layout reads of one slot (what the
// card writer asks per slot), against std::unordered_map lookups of the
// same keys in the same run. The template has 60 slots in its main object
// and 5 further ones in its extension object, as shipped templates have,
// read from a template source in a temporary directory.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/fs/temp.h"
#include "platform/objstore/open_files.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace {

namespace store = pl::objstore;

constexpr const char* kName = "DCP CENTRIF";
constexpr int kSlots = 60;
// Position in this list fixes the stored value: the attribute at index k gets k + 1 as text, in
// the template and in the map alike, so "Card Pos" at index 3 reads "4".
constexpr const char* kLayout[] = {"Write To Card", "Slot Type",     "Card Number", "Card Pos",
                                   "Data Length",   "Right Justify", "Unit ID"};

std::string SlotName(int i) { return "CpSlot" + std::to_string(i); }

// Fills a new file with slots `first` to `first + count - 1` of the object kName: 60 and 5 give
// CpSlot60 to CpSlot64. Each store failure aborts, so a half-written template is never timed.
void WriteTemplate(const std::filesystem::path& file, int first, int count) {
  std::filesystem::create_directories(file.parent_path());
  store::OpenFiles& table = store::OpenFiles::Instance();
  auto opened = table.Create(file.string());
  if (!opened.ok() || !(*opened)->CreateObject(kName).ok()) std::abort();
  for (int s = first; s < first + count; ++s) {
    const std::string slot = SlotName(s);
    if (!(*opened)->PutSlot(kName, slot, store::SlotValue::Text("")).ok()) std::abort();
    int value = 1;
    for (const char* attribute : kLayout) {
      const store::Facet facet{attribute, 1, store::SlotValue::Text(std::to_string(value++))};
      if (!(*opened)->PutFacet(kName, slot, facet).ok()) std::abort();
    }
  }
  if (!table.Close(file.string()).ok()) std::abort();
}

// The template source and the process-wide list, made once.
struct Source {
  // Members are destroyed in reverse order, so declaring the directory first keeps it alive until
  // the list is gone.
  std::unique_ptr<pl::fs::TempDirectory> dir;
  std::unique_ptr<CplTemplateList> list;
  // Keyed by template name, then slot, then attribute.
  std::unordered_map<std::string, std::unordered_map<std::string, std::unordered_map<std::string, std::string>>> map;

  Source() {
    auto made = pl::fs::TempDirectory::Create("pl_template_bench");
    if (!made.ok()) std::abort();
    dir = std::make_unique<pl::fs::TempDirectory>(std::move(*made));
    // The home, both directories and both files are in place before the list is constructed.
    if (!pl::settings::SetHome((dir->path() / "home").string()).ok()) std::abort();
    const std::filesystem::path templates = dir->path() / "templates";
    if (PlRegSetInstallDir("TemplatesDir", templates.c_str()) != 1) std::abort();
    if (PlRegSetInstallDir("UserDataDir", (dir->path() / "user").c_str()) != 1) std::abort();
    WriteTemplate(templates / "ip" / "TPLMAIN", 0, kSlots);
    // The extension object bears the same name as the main one, and its slot numbers start where
    // the main ones end, so no slot is written twice.
    WriteTemplate(templates / "ip" / "TPLEXT", kSlots, 5);
    list = std::make_unique<CplTemplateList>();
    for (int s = 0; s < kSlots; ++s) {
      int value = 1;
      for (const char* attribute : kLayout) map[kName][SlotName(s)][attribute] = std::to_string(value++);
    }
  }
};

// Built at the first call, whichever benchmark makes it. Both call it ahead of their loops, which
// keeps the setup out of the timings.
Source& TheSource() {
  static Source source;
  return source;
}

void BM_TemplateLayoutOfASlot(benchmark::State& state) {
  // Called only for the setup it triggers, as GetATemplate is static and takes no list.
  TheSource();
  const std::string slot = SlotName(kSlots / 2);
  CplString value;
  for (auto _ : state) {
    CplTemplate* slot_template = nullptr;
    // The handout sits inside the loop, so each iteration pays for it once and for seven reads.
    if (CplTemplateList::GetATemplate(2207, kName, 1, &slot_template) == 0) std::abort();
    for (const char* attribute : kLayout) {
      benchmark::DoNotOptimize(slot_template->GetSlotAttribute(slot.c_str(), attribute, value));
    }
  }
}
BENCHMARK(BM_TemplateLayoutOfASlot);

void BM_UnorderedMapLayoutOfASlot(benchmark::State& state) {
  Source& source = TheSource();
  const std::string slot = SlotName(kSlots / 2);
  std::string value;
  for (auto _ : state) {
    // The finds are dereferenced unchecked, which relies on Source having filled the map from the
    // same constants: CpSlot30 is among its slots 0 to 59.
    const auto& slots = source.map.find(kName)->second;
    const auto& attributes = slots.find(slot)->second;
    for (const char* attribute : kLayout) {
      value = attributes.find(attribute)->second;
      benchmark::DoNotOptimize(value);
    }
  }
}
BENCHMARK(BM_UnorderedMapLayoutOfASlot);

}  // namespace

BENCHMARK_MAIN();
