#include "tools/plhost/flat_file_commands.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/slot.h"
#include "project/api/pl_api.h"
#include "project/config/config_in_memory.h"
#include "project/config/project_config.h"
#include "project/core/unit_system.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "tools/plhost/module_session.h"

namespace plhost {
namespace {

constexpr const char* kFlatFileCommand = "config flat-file";

struct FlatFileOptions {
  std::string project;
  std::string scenario;
  std::string file;
  bool commit = false;
};

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// The text-file class whose default file name is `file` (any case); 0 when
// none is.
unsigned long ClassOfFile(const std::string& file) {
  constexpr unsigned long kFirstTextFileClass = 22003;
  constexpr unsigned long kLastTextFileClass = 22026;
  constexpr unsigned long kOtherTextFileClasses[] = {24000, 24026};
  const auto named = [&file](unsigned long id) {
    char name[kPathSize] = {};
    return CplOVRLib::IsTextFileClass(id) != 0 && CplOVRLib::GetDefaultTextFileNameByClass(id, name) != 0 &&
           SameIgnoringCase(name, file);
  };
  for (unsigned long id = kFirstTextFileClass; id <= kLastTextFileClass; ++id) {
    if (named(id)) return id;
  }
  for (const unsigned long id : kOtherTextFileClasses) {
    if (named(id)) return id;
  }
  return 0;
}

// A part's cards as its commit makes them (in memory; the file is written
// only by the flat file's commit).
void PrintCards(const char* label, CplProjectConfig* part) {
  CplString cards;
  if (part != nullptr && part->Commit() != 0 && part->GetCards(cards) != 0) {
    std::printf("%s: %s\n", label, cards.Text());
  } else {
    std::printf("%s: -\n", label);
  }
}

// An entry's slot and name in the set's entry list.
struct ListedEntry {
  std::string slot;
  std::string name;
};

// The set's entry list in entry order, taken once: the set checks its list
// against the stored one whole each time it is asked for it.
std::vector<ListedEntry> EntryList(CplProjectConfigItemSetInMemory* set) {
  std::vector<ListedEntry> list;
  const CplStrListPair* listed = set != nullptr ? set->Entries() : nullptr;
  for (unsigned long i = 0; listed != nullptr && i < listed->GetLength(); ++i) {
    list.push_back({listed->GetNameAt(i), listed->GetValueAt(i)});
  }
  return list;
}

// The cards of the entry `entry` of the set, whose slot is `slot` when the
// entry list gives it (else empty); empty when it has none. The set holds
// each entry's cards beside its values once the entries are committed, as
// the flat file's load does for all of them together; an entry whose cards
// are not there yet is committed on its own.
std::string EntryCards(CplProjectConfigItemSetInMemory* set, const std::string& slot, const std::string& entry) {
  if (set == nullptr) return {};
  const auto cards_in_set = [set](const std::string& slot_name) {
    CplSlot cards;
    if (slot_name.empty() ||
        set->GetValue((slot_name + CplProjectConfigItemSetInMemory::kCardsSuffix).c_str(), cards) == 0 ||
        cards.Text() == nullptr) {
      return std::string();
    }
    return std::string(cards.Text());
  };
  if (std::string cards = cards_in_set(slot); !cards.empty()) return cards;
  const std::unique_ptr<CplProjectConfigItemInMemory> item(
      !slot.empty() ? new CplProjectConfigItemInMemory(set, slot.c_str()) : set->InstantiateEntry(entry.c_str()));
  if (item == nullptr || item->SlotName() == nullptr || item->Commit() == 0) return {};
  return cards_in_set(item->SlotName());
}

void PrintFlatFile(CplFlatFile& flat_file) {
  unsigned long version = 0;
  if (flat_file.GetVersion(version) != 0) {
    std::printf("version: %lu\n", version);
  } else {
    std::printf("version: -\n");
  }
  CStrList remarks;
  flat_file.GetRemarks(remarks);
  std::printf("remarks: %lu\n", remarks.GetLength());
  for (const std::string& remark : remarks.Texts()) std::printf("%s\n", remark.c_str());
  PrintCards("units", flat_file.GetUOMObject());
  CStrList entries;
  flat_file.GetEntries(entries);
  std::printf("entries: %lu\n", entries.GetLength());
  CplProjectConfigItemSetInMemory* set = flat_file.GetSpecsSet();
  // Each entry's commit chooses its card template by the project's unit
  // system: read once for all of them.
  const pl::facade::ProjectFileUnitsMemo units;
  const std::vector<ListedEntry> list = EntryList(set);
  for (unsigned long i = 0; i < entries.GetLength(); ++i) {
    const std::string entry = entries.GetTextAt(i);
    // The entry list gives the entries in file order, so entry i is
    // normally its i-th.
    const bool in_order = i < list.size() && list[i].name == entry;
    const std::string cards = EntryCards(set, in_order ? list[i].slot : std::string(), entry);
    std::printf("%s: %s\n", entry.c_str(), cards.empty() ? "-" : cards.c_str());
  }
}

int ShowFlatFile(const FlatFileOptions& options) {
  Session session(kFlatFileCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  const unsigned long class_id = ClassOfFile(options.file);
  if (class_id == 0) return Fail(kFlatFileCommand, "no flat-file class keeps its data in \"" + options.file + "\"");
  if (options.commit &&
      !CheckedOutByMe(options.project, options.scenario)) {
    return Fail(kFlatFileCommand, NotCheckedOutByYou(options.project, options.scenario));
  }
  CplProjectConfig config(0, class_id, nullptr, nullptr, options.project.c_str(), options.scenario.c_str(), 0,
                          nullptr);
  CplFlatFile* flat_file = config.IsValid() != 0 ? config.GetFFSpecsObj() : nullptr;
  if (flat_file == nullptr || flat_file->IsValid() == 0) {
    return Fail(kFlatFileCommand,
                "no flat file \"" + options.file + "\" in " + options.project + "/" + options.scenario);
  }
  if (flat_file->LoadRefused()) {
    return Fail(kFlatFileCommand, "\"" + options.file + "\" is no flat file: " + flat_file->LoadRefusal());
  }
  std::printf("flat file \"%s\" (%lu)\n", options.file.c_str(), class_id);
  PrintFlatFile(*flat_file);
  if (!options.commit) return 0;
  if (config.Commit() == 0) return Fail(kFlatFileCommand, "\"" + options.file + "\" could not be written");
  std::printf("committed\n");
  return 0;
}

}  // namespace

void AddFlatFileCommand(CLI::App& config_group, Action& chosen) {
  const auto options = std::make_shared<FlatFileOptions>();
  CLI::App& command =
      AddCommand(config_group, "flat-file", "show a scenario's flat file, entry by entry, and write it back", chosen,
                 [options] { return ShowFlatFile(*options); });
  AddProjectOption(command, options->project, "the scenario's project")->required();
  AddScenarioOption(command, options->scenario, "the scenario")->required();
  command.add_option("--file", options->file, "the flat file's name, e.g. PIPESPEC.DAT")->type_name("NAME")->required();
  command.add_flag("--commit", options->commit, "write the file back");
}

}  // namespace plhost
