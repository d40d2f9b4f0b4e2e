#include "tools/plhost/bulk_commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/objstore/loader.h"
#include "platform/objstore/open_files.h"
#include "platform/util/string_lib.h"
#include "project/api/pl_api.h"
#include "project/bulks/bulk_value_check.h"
#include "project/bulks/installation_bulk_set.h"
#include "project/core/whole_change.h"
#include "project/decks/field_width_watch.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "tools/plhost/module_session.h"
#include "tools/plhost/number_options.h"

namespace plhost {
namespace {

constexpr const char* kBulkCommand = "config bulk";
constexpr const char* kEntryPrefix = "__$$__NB_ENTRY_";

struct BulkOptions {
  std::string project;
  std::string scenario;
  std::string component;
  unsigned long class_id = 0;
  std::string entry;
  std::vector<std::string> values;
};

std::string TextOf(CplValueObject& object, const char* slot) {
  CplSlot value;
  CplString text;
  if (object.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return "";
  return text.str();
}

// The component of that display name or object name in any area.
std::unique_ptr<CplProjectObject> FindComponent(CplProject& project, const std::string& name) {
  TList<CplObjectInfoNode> areas;
  project.GetAreas(&areas, 1);
  for (unsigned long i = 0; i < areas.GetLength(); ++i) {
    const std::unique_ptr<CplProjectObject> area(areas.ItemAt(i)->Instantiate(project, 0));
    if (!area) continue;
    TList<CplObjectInfoNode> items;
    area->GetEquipment(&items, 1);
    for (unsigned long j = 0; j < items.GetLength(); ++j) {
      std::unique_ptr<CplProjectObject> item(items.ItemAt(j)->Instantiate(*area, 0));
      if (item && (name == item->ObjectName() || name == TextOf(*item, "Display Name"))) return item;
    }
  }
  return nullptr;
}

// SLOT=VALUE into the two lists; false for an argument without a slot.
bool SplitValues(const std::vector<std::string>& given, CStrList& names, CStrList& values) {
  for (const std::string& pair : given) {
    const std::size_t equals = pair.find('=');
    if (equals == std::string::npos || equals == 0) return false;
    names.Append(pair.substr(0, equals).c_str());
    values.Append(pair.substr(equals + 1).c_str());
  }
  return true;
}

void PrintEntries(CplInstallationBulkSet& set) {
  CStrList names;
  if (set.GetEntries(names) == 0 || names.GetLength() == 0) {
    std::printf("no entries\n");
    return;
  }
  std::printf("entries of \"%s\" (%lu):\n", set.ObjectName(), set.ClassId());
  const std::string prefix = kEntryPrefix;
  for (const std::string& name : names.Texts()) {
    const std::unique_ptr<CplInstallationBulk> entry(set.InstantiateEntry(name.c_str()));
    const std::string slot = entry ? entry->SlotName() : "";
    std::printf("%s %s\n", slot.substr(slot.rfind(prefix) == 0 ? prefix.size() : 0).c_str(), name.c_str());
  }
}

// What the command writes into the bulk file is one change: the library
// keeps values it could not lay out in cards, the command does not, and a
// refused command leaves nothing there. The component's deck, which the
// bulk's commit rebuilds in the component's file, is a change of its own,
// kept first, before the bulk file's.
using BulkChange = pl::core::WholeChange;

// A value its card would not show whole; the change is not kept.
int RefuseUnshownBulkValue(const std::string& unshown) {
  return Fail(kBulkCommand, "the value " + unshown + "; nothing was changed");
}

int RefuseUnbuiltCards() { return Fail(kBulkCommand, "the bulk cards could not be rebuilt; nothing was changed"); }

// A write into the object file of `written` that failed: `what` and the
// file named, with the store's reason (which names the file itself); the
// change is not kept.
int RefuseUnwritten(const std::string& what, const CplValueObject& written) {
  const std::string file = written.FnWithPath() + std::string(pl::objstore::kObjectFileExtension);
  const std::string reason =
      pl::objstore::LastError() != pl::objstore::LoadError::kNone ? pl::objstore::LastErrorMessage() : "";
  const std::string why = reason.find(file) != std::string::npos ? ": " + reason
                          : reason.empty()                       ? " into " + file
                                                                 : " into " + file + ": " + reason;
  return Fail(kBulkCommand, what + " could not be written" + why + "; nothing was changed");
}

// Commits the bulk (or entry) `what` names: its values, then its cards.
int Committed(CplInstallationBulk& bulk, const std::string& what) {
  int cards = 0;
  if (bulk.CommitValuesAndCards(cards) == 0) return RefuseUnwritten("the values of " + what, bulk);
  return cards != 0 ? 0 : RefuseUnbuiltCards();
}

int Kept(BulkChange& change) {
  if (const pl::Status kept = change.Keep(); !kept.ok()) {
    return Fail(kBulkCommand, "the bulk could not be stored: " + kept.message());
  }
  return 0;
}

void PrintDeck(CplProjectObject& component) {
  char* deck = CplOVRLib::GetObjectNBCards(component.FnWithPath().c_str(), component.ObjectName());
  const std::string text = deck != nullptr ? deck : "";
  CplStringLib::Free(deck);
  std::printf("bulk cards:\n%s%s", text.c_str(), text.empty() ? "(empty)\n" : "\n");
}

// What the cards of the bulk or entry of `options` would not read back of
// the values, when it is there already (looked at, nothing made).
std::optional<std::string> ValuesMisread(const BulkOptions& options, CplProjectObject& component, CStrList& names,
                                         CStrList& values) {
  if (CplOVRLib::IsSingleInstallBulkClass(options.class_id) != 0) {
    CplInstallationBulk bulk(options.class_id, component, 0);
    return bulk.IsValid() != 0 ? pl::bulks::BulkValuesMisread(bulk, names, values, nullptr) : std::nullopt;
  }
  CplInstallationBulkSet set(options.class_id, component, 0);
  if (set.IsValid() == 0) return std::nullopt;
  const std::unique_ptr<CplInstallationBulk> entry(set.InstantiateEntry(options.entry.c_str()));
  if (entry && entry->IsValid() != 0) return pl::bulks::BulkValuesMisread(*entry, names, values, nullptr);
  return pl::bulks::NewBulkEntryValuesMisread(set, names, values, nullptr);
}

int Bulk(const BulkOptions& options) {
  Session session(kBulkCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  const bool single = CplOVRLib::IsSingleInstallBulkClass(options.class_id) != 0;
  if (!single && CplOVRLib::IsMultipleInstallBulkClass(options.class_id) == 0) {
    return Fail(kBulkCommand, std::to_string(options.class_id) + " is not a class of installation bulks");
  }
  if (!single && options.entry.empty()) return Fail(kBulkCommand, "an entry of a multiple bulk needs --entry");
  CStrList names;
  CStrList values;
  if (!SplitValues(options.values, names, values)) return Fail(kBulkCommand, "values are given as SLOT=VALUE");
  if (!CheckedOutByMe(options.project, options.scenario)) {
    return Fail(kBulkCommand, NotCheckedOutByYou(options.project, options.scenario));
  }
  CplProject project(0, options.project.c_str(), options.scenario.c_str(), 0, nullptr, nullptr, 0);
  if (project.IsValid() == 0)
    return Fail(kBulkCommand, "the scenario " + options.project + "/" + options.scenario + " does not open");
  const std::unique_ptr<CplProjectObject> component = FindComponent(project, options.component);
  if (!component) return Fail(kBulkCommand, "no component \"" + options.component + "\"");

  // A bulk or entry there already is checked before anything is written (a
  // refusal leaves the files byte for byte as they were); one this command
  // makes, once made, within the change.
  if (const auto unshown = ValuesMisread(options, *component, names, values)) {
    return RefuseUnshownBulkValue(*unshown);
  }
  if (single) {
    CplInstallationBulk bulk(options.class_id, *component, 1);
    if (bulk.IsValid() == 0) return Fail(kBulkCommand, "the bulk could not be written");
    if (const auto unshown = pl::bulks::BulkValuesMisread(bulk, names, values, nullptr)) {
      return RefuseUnshownBulkValue(*unshown);
    }
    BulkChange change(bulk.FnWithPath());
    BulkChange deck(component->FnWithPath());
    pl::decks::SetValueWatch shown(names.Texts());
    if (!change.ok() || !deck.ok() || bulk.UnLoadAllSlots(names, values, 0) == 0) {
      return Fail(kBulkCommand, "the bulk could not be written");
    }
    if (const int failed = Committed(bulk, "the bulk of class " + std::to_string(options.class_id)); failed != 0) {
      return failed;
    }
    if (const auto unshown = shown.Take()) return RefuseUnshownBulkValue(*unshown);
    if (const int failed = Kept(deck); failed != 0) return failed;
    if (const int failed = Kept(change); failed != 0) return failed;
    PrintDeck(*component);
    return 0;
  }
  std::optional<BulkChange> change;
  pl::decks::SetValueWatch shown(names.Texts());
  {
    CplInstallationBulkSet set(options.class_id, *component, 1);
    if (set.IsValid() == 0) return Fail(kBulkCommand, "the component's bulk set could not be made");
    change.emplace(set.FnWithPath());
    if (!change->ok()) return Fail(kBulkCommand, "the bulk set could not be written");
    // An entry is found without regard to case; only a name found nowhere is added.
    std::unique_ptr<CplInstallationBulk> entry(set.InstantiateEntry(options.entry.c_str()));
    if (!entry) {
      if (set.AddEntry(options.entry.c_str()) == 0) {
        return Fail(kBulkCommand, "the entry \"" + options.entry + "\" could not be added");
      }
      entry.reset(set.InstantiateEntry(options.entry.c_str()));
    }
    if (entry && entry->IsValid() != 0) {
      if (const auto unshown = pl::bulks::BulkValuesMisread(*entry, names, values, nullptr)) {
        return RefuseUnshownBulkValue(*unshown);
      }
    }
    if (!entry || entry->IsValid() == 0 || entry->UnLoadAllSlots(names, values, 0) == 0) {
      return Fail(kBulkCommand, "the entry \"" + options.entry + "\" could not be written");
    }
    if (const int failed = Committed(*entry, "the entry \"" + options.entry + "\""); failed != 0) return failed;
  }
  BulkChange deck(component->FnWithPath());
  if (!deck.ok()) return Fail(kBulkCommand, "the component's deck could not be written");
  CplInstallationBulkSet set(options.class_id, *component, 0);
  if (set.Commit() == 0) return RefuseUnwritten("the entry list and the joined cards of the bulk set", set);
  if (const auto unshown = shown.Take()) return RefuseUnshownBulkValue(*unshown);
  if (const int failed = Kept(deck); failed != 0) return failed;
  if (const int failed = Kept(*change); failed != 0) return failed;
  PrintEntries(set);
  PrintDeck(*component);
  return 0;
}

}  // namespace

void AddBulkCommand(CLI::App& config_group, Action& chosen) {
  const auto options = std::make_shared<BulkOptions>();
  CLI::App& bulk =
      AddCommand(config_group, "bulk", "write and commit an installation bulk or bulk entry of a component", chosen,
                 [options] { return Bulk(*options); });
  AddProjectOption(bulk, options->project, "the scenario's project")->required();
  AddScenarioOption(bulk, options->scenario, "the scenario")->required();
  bulk.add_option("--component", options->component, "the component (display name or object name)")
      ->type_name("NAME")
      ->required();
  bulk.add_option("--class", options->class_id, "the bulk class (7105 to 7225)")
      ->type_name("ID")
      ->transform(WholeNumberIn(0, kLargestClassId))
      ->required();
  bulk.add_option("--entry", options->entry, "the entry of a multiple bulk")->type_name("NAME");
  bulk.add_option("values", options->values, "values to write")->type_name("SLOT=VALUE");
}

}  // namespace plhost
