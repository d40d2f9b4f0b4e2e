#include "tools/plhost/config_commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/util/string_lib.h"
#include "project/api/pl_api.h"
#include "project/config/config_class_names.h"
#include "project/config/config_in_memory.h"
#include "project/config/config_item.h"
#include "project/config/project_config.h"
#include "project/config/set_value_check.h"
#include "project/core/text_tests.h"
#include "project/core/whole_change.h"
#include "project/decks/field_width_watch.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"
#include "tools/plhost/bulk_commands.h"
#include "tools/plhost/coa_commands.h"
#include "tools/plhost/compare_commands.h"
#include "tools/plhost/config_apply_command.h"
#include "tools/plhost/conset_commands.h"
#include "tools/plhost/flat_file_commands.h"
#include "tools/plhost/indices_commands.h"
#include "tools/plhost/module_session.h"
#include "tools/plhost/number_options.h"

namespace plhost {
namespace {

constexpr const char* kItemSetCommand = "config item-set";
constexpr const char* kShowCommand = "config show";
constexpr const char* kSetCommand = "config set";
constexpr const char* kTitleSlot = "Title";
constexpr const char* kNoName = "(no name)";

struct ConfigOptions {
  std::string project;
  std::string scenario;
  unsigned long class_id = 0;
  std::string object;
  std::string add;
  std::string remove;
  bool commit = false;
  std::string entry;
  std::vector<std::string> assignments;
};

// The editors' lists of the SLOT=VALUE assignments (no units); false, with
// the offending text in `bad`, for one without "=" or without a slot name.
bool ParseAssignments(const std::vector<std::string>& assignments, CStrList& names, CStrList& values, CStrList& units,
                      std::string& bad) {
  for (const std::string& assignment : assignments) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos || equals == 0) {
      bad = assignment;
      return false;
    }
    names.Append(assignment.substr(0, equals).c_str());
    values.Append(assignment.substr(equals + 1).c_str());
    units.Append("");
  }
  return true;
}

void PrintCards(const CplString& cards, int found) {
  std::printf("cards:\n%s\n", found != 0 ? cards.Text() : "(none)");
}

// The summary object whose deck the commit of a set of the class stores;
// 0 when the set keeps its own deck.
unsigned long SummaryClassOf(unsigned long class_id) {
  struct Family {
    unsigned long first;
    unsigned long last;
    unsigned long summary;
  };
  constexpr Family kFamilies[] = {{2303, 2304, 2352}, {2306, 2306, 2352}, {2313, 2313, 2352}, {2317, 2319, 2350},
                                  {2320, 2323, 2351}, {2307, 2309, 2353}, {2311, 2312, 2354}};
  for (const Family& family : kFamilies) {
    if (class_id >= family.first && class_id <= family.last) return family.summary;
  }
  return 0;
}

std::string StoredDeck(CplProjectConfigItemSet& set) {
  const unsigned long summary = SummaryClassOf(set.ClassId());
  const char* summary_name = summary != 0 ? pl::config::DefaultObjectNameOf(summary) : nullptr;
  const std::string object = summary_name != nullptr ? summary_name : set.ObjectName();
  const std::string slot = (summary != 0 ? object : std::string(CplProjectConfigItemSet::kEntriesSlot)) +
                           CplProjectConfigItemSet::kCardsSuffix;
  char* deck = CplOVRLib::GetObjectCardsForSlot(set.FnWithPath().c_str(), object.c_str(), slot.c_str());
  if (deck == nullptr) return {};
  std::string text = deck;
  CplStringLib::Free(deck);
  return text;
}

// Each entry by its number and name; an entry a file lists without a name
// (no set adds one) is shown as such.
void ListEntries(CplProjectConfigItemSet& set) {
  CStrList slots;
  CStrList names;
  if (set.IsValid() == 0 || set.GetEntrySlotsAndNames(slots, names) == 0 || names.GetLength() == 0) {
    std::printf("no entries\n");
    return;
  }
  const std::string prefix = CplProjectConfigItemSet::kEntryPrefix;
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    const std::string slot = pl::core::TextAt(slots, i);
    const std::string name = pl::core::TextAt(names, i);
    const std::string number = slot.rfind(prefix, 0) == 0 ? slot.substr(prefix.size()) : slot;
    std::printf("%s %s\n", number.c_str(), name.empty() ? kNoName : name.c_str());
  }
}

int ItemSet(const ConfigOptions& options) {
  Session session(kItemSetCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  if (CplOVRLib::IsProjectConfigItemSetClass(options.class_id) == 0) {
    return Fail(kItemSetCommand, std::to_string(options.class_id) + " is not a class of item sets");
  }
  const bool changes = !options.add.empty() || !options.remove.empty() || options.commit;
  if (changes && !CheckedOutByMe(options.project, options.scenario)) {
    return Fail(kItemSetCommand, NotCheckedOutByYou(options.project, options.scenario));
  }
  CplProjectConfigItemSet set(0, options.class_id, nullptr, nullptr, nullptr, options.project.c_str(),
                              options.scenario.c_str(), options.add.empty() ? 0 : 1, nullptr);
  if (!options.add.empty()) {
    if (set.IsValid() == 0 || set.AddEntry(options.add.c_str()) != 1) {
      return Fail(kItemSetCommand, "the entry \"" + options.add + "\" could not be added");
    }
    std::printf("added \"%s\"\n", options.add.c_str());
  }
  if (!options.remove.empty()) {
    if (set.IsValid() == 0 || set.DeleteEntry(options.remove.c_str()) != 1) {
      return Fail(kItemSetCommand, "the entry \"" + options.remove + "\" could not be deleted");
    }
    std::printf("deleted \"%s\"\n", options.remove.c_str());
  }
  std::printf("entries of \"%s\" (%lu):\n", set.ObjectName(), options.class_id);
  ListEntries(set);
  if (!options.commit) return 0;
  if (set.Commit() != 1) return Fail(kItemSetCommand, "the set's cards could not be rebuilt");
  const std::string deck = StoredDeck(set);
  std::printf("committed; deck:\n%s%s", deck.c_str(), deck.empty() ? "(empty)\n" : "\n");
  return 0;
}

// The slot's value in the object as stored, or "-" when it has none.
std::string ValueText(CplValueObject& object, const char* slot) {
  CplSlot value;
  CplString text;
  if (object.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return "-";
  return text.str();
}

// An attribute the template works out for its object, or "-" when it has none.
std::string AttributeText(int (CplTemplate::*attribute)(const char*, CplString&), CplTemplate& tpl, const char* slot) {
  CplString text;
  if ((tpl.*attribute)(slot, text) == 0 || text.str().empty()) return "-";
  return text.str();
}

bool IsRequired(CplTemplate& tpl, const char* slot) {
  CplString indicator;
  return tpl.GetSlotReq(slot, indicator) != 0 && std::atoi(indicator.Text()) != 0;
}

// The object file of configuration class `class_id` in the scenario's
// directory; empty for none.
std::string ClassFileInScenario(const ConfigOptions& options, unsigned long class_id) {
  const char* file = pl::config::ConfigFileNameOf(class_id);
  const std::string dir = ScenarioDirectory(options.project, options.scenario, 0);
  return file == nullptr || dir.empty() ? std::string() : (std::filesystem::path(dir) / file).string();
}

// Whether the object is in its file in the scenario's directory, opened
// without creating it.
bool IsInScenario(const ConfigOptions& options) {
  const std::string path = ClassFileInScenario(options, options.class_id);
  if (path.empty()) return false;
  const CplGenericObject probe(0, path.c_str(), options.object.c_str());
  return probe.IsValid() != 0;
}

// Whether the class's own object is in its file already, looked at without
// making anything: a set into it then checks its values before anything
// is written, and a refusal leaves the file byte for byte as it was.
bool ClassObjectIsThere(const ConfigOptions& options, unsigned long class_id) {
  const std::string path = ClassFileInScenario(options, class_id);
  const char* object = pl::config::DefaultObjectNameOf(class_id);
  if (path.empty() || object == nullptr) return false;
  const CplGenericObject probe(0, path.c_str(), object);
  return probe.IsValid() != 0;
}

// What a first use would make of the class's object, held in memory: its
// first use makes it empty, so that a set into it is checked on the same
// cards before anything is made.
CplProjectConfigInMemory FirstUseOf(const ConfigOptions& options, unsigned long class_id) {
  return CplProjectConfigInMemory(class_id, pl::config::DefaultObjectNameOf(class_id), options.project.c_str(),
                                  options.scenario.c_str());
}

// A named object may hold slots its class's template does not describe (the
// unit cross references the input unit groups write are such objects): they
// are listed with their values after the template's.
void ListStoredSlots(CplValueObject& object, CStrList& template_slots) {
  const std::vector<std::string> described = template_slots.Texts();
  const std::set<std::string> known(described.begin(), described.end());
  CStrList stored;
  if (object.GetSlots(stored) == 0) return;
  bool headed = known.empty();
  for (const std::string& slot : stored.Texts()) {
    if (known.count(slot) != 0) continue;
    if (!headed) std::printf("slots not in the template:\n");
    headed = true;
    std::printf("%s value \"%s\"\n", slot.c_str(), ValueText(object, slot.c_str()).c_str());
  }
}

int Show(const ConfigOptions& options) {
  Session session(kShowCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  const std::string where =
      " of class " + std::to_string(options.class_id) + " in " + options.project + "/" + options.scenario;
  // Opening a configuration object makes it when it is missing: the class's
  // own object is made as the module makes it on first use, but a named
  // object must be there already, so a mistyped name adds nothing.
  if (!options.object.empty() && !IsInScenario(options)) {
    return Fail(kShowCommand, "no configuration object \"" + options.object + "\"" + where);
  }
  CplProjectConfig config(0, options.class_id, nullptr, options.object.empty() ? nullptr : options.object.c_str(),
                          options.project.c_str(), options.scenario.c_str(), 0, nullptr);
  if (config.IsValid() == 0) return Fail(kShowCommand, StoreRefusalOr("no configuration object" + where));
  CplTemplate* tpl = nullptr;
  if (CplTemplateList::GetATemplate(&config, &tpl) == 0 || tpl == nullptr) {
    if (!options.object.empty()) {
      std::printf("slots of \"%s\" (%lu), which has no template:\n", config.ObjectName(), options.class_id);
      CStrList none;
      ListStoredSlots(config, none);
      return 0;
    }
    return Fail(kShowCommand, std::string("the configuration object \"") + config.ObjectName() + "\" has no template");
  }
  CStrList slots;
  tpl->GetSlots(slots, 0, 0);
  std::printf("slots of \"%s\" (%lu):\n", config.ObjectName(), options.class_id);
  for (const std::string& slot : slots.Texts()) {
    // "Title" describes the template itself (its title and columns), not a slot of the object.
    if (slot == kTitleSlot) continue;
    const char* name = slot.c_str();
    std::printf("%s value \"%s\" unit \"%s\" min \"%s\" max \"%s\" default \"%s\" required %d hidden %d\n", name,
                ValueText(config, name).c_str(), AttributeText(&CplTemplate::GetSlotUnits, *tpl, name).c_str(),
                AttributeText(&CplTemplate::GetSlotMin, *tpl, name).c_str(),
                AttributeText(&CplTemplate::GetSlotMax, *tpl, name).c_str(),
                AttributeText(&CplTemplate::GetSlotDefault, *tpl, name).c_str(), IsRequired(*tpl, name) ? 1 : 0,
                tpl->IsSlotHidden(name));
  }
  if (!options.object.empty()) ListStoredSlots(config, slots);
  return 0;
}

// A value its card would not show whole: the change is dropped (the
// caller's WholeChange is not kept).
int RefuseUnshownSetValue(const std::string& unshown) {
  return Fail(kSetCommand, "the value " + unshown + "; nothing was changed");
}

// The change of a set begun before its object is made: what the object's
// first use makes (the object, an item set's list of entries) is dropped
// with the rest of a refused set. None for a class without a file.
void BeginFirstUse(const ConfigOptions& options, std::optional<pl::core::WholeChange>& made) {
  if (const std::string file = ClassFileInScenario(options, options.class_id); !file.empty()) made.emplace(file);
}

// Keeps what BeginFirstUse began, once the set's own change is kept.
pl::Status KeepFirstUse(std::optional<pl::core::WholeChange>& made) { return made ? made->Keep() : pl::Status::Ok(); }

// What the cards of the entry of the set would not read back of the
// values: the entry's own, or a new entry's.
std::optional<std::string> EntryValuesMisread(CplProjectConfigItemSet& set, const std::string& entry, CStrList& names,
                                              CStrList& values, CStrList& units) {
  const std::unique_ptr<CplProjectConfigItem> item(set.InstantiateEntry(entry.c_str()));
  if (item && item->IsValid() != 0) return pl::config::ConfigValuesMisread(*item, names, values, units);
  return pl::config::NewEntryValuesMisread(set, names, values, units);
}

// Writes the assignments into an entry of an item set (added when new),
// commits the entry and the set, and prints the entry's cards.
int SetEntry(const ConfigOptions& options, CStrList& names, CStrList& values, CStrList& units) {
  if (ClassObjectIsThere(options, options.class_id)) {
    CplProjectConfigItemSet set(0, options.class_id, nullptr, nullptr, nullptr, options.project.c_str(),
                                options.scenario.c_str(), 0, nullptr);
    if (set.IsValid() != 0) {
      if (const auto unshown = EntryValuesMisread(set, options.entry, names, values, units)) {
        return RefuseUnshownSetValue(*unshown);
      }
    }
  } else if (CplProjectConfigInMemory set = FirstUseOf(options, options.class_id);
             const auto unshown = pl::config::NewEntryValuesMisread(set, names, values, units)) {
    return RefuseUnshownSetValue(*unshown);
  }
  std::optional<pl::core::WholeChange> made;
  BeginFirstUse(options, made);
  CplProjectConfigItemSet set(0, options.class_id, nullptr, nullptr, nullptr, options.project.c_str(),
                              options.scenario.c_str(), 1, nullptr);
  if (set.IsValid() == 0) return Fail(kSetCommand, "no item set of class " + std::to_string(options.class_id));
  // A set made by this first use is checked once made, within its change.
  if (const auto unshown = EntryValuesMisread(set, options.entry, names, values, units)) {
    return RefuseUnshownSetValue(*unshown);
  }
  // The entry added, its values and the commits are one change: a refused
  // one leaves nothing of it.
  pl::core::WholeChange change(set.FnWithPath());
  if (!change.ok()) return Fail(kSetCommand, StoreRefusalOr("the item set's file could not be written"));
  // An entry is found without regard to case; only a name found nowhere is added.
  std::unique_ptr<CplProjectConfigItem> item(set.InstantiateEntry(options.entry.c_str()));
  if (!item) {
    if (set.AddEntry(options.entry.c_str()) != 1) {
      return Fail(kSetCommand, "the entry \"" + options.entry + "\" could not be added");
    }
    item.reset(set.InstantiateEntry(options.entry.c_str()));
  }
  pl::decks::SetValueWatch shown(names.Texts());
  if (!item || item->IsValid() == 0 || item->SaveData(1, names, values, units, nullptr) == 0) {
    return Fail(kSetCommand, "the values of \"" + options.entry + "\" could not be written");
  }
  if (item->Commit() == 0 || set.Commit() == 0) return Fail(kSetCommand, "the entry could not be committed");
  if (const auto unshown = shown.Take()) return RefuseUnshownSetValue(*unshown);
  if (pl::Status kept = change.Keep(); !kept.ok() || !(kept = KeepFirstUse(made)).ok()) {
    return Fail(kSetCommand, "the entry could not be stored: " + kept.message());
  }
  std::printf("set %lu value(s) of \"%s\" in \"%s\"\n", names.GetLength(), options.entry.c_str(), set.ObjectName());
  CplString cards;
  const int found = item->GetCards(cards);
  PrintCards(cards, found);
  return 0;
}

constexpr unsigned long kInputUnitsClass = 2229;
constexpr unsigned long kOutputUnitsClass = 2232;

// The units specification a unit group is a slot of (input 2233-2241,
// output 2242-2250); 0 for any other class.
unsigned long UnitsSpecificationOf(unsigned long class_id) {
  if (class_id >= 2233 && class_id <= 2241) return kInputUnitsClass;
  if (class_id >= 2242 && class_id <= 2250) return kOutputUnitsClass;
  return 0;
}

// Writes the assignments into a unit group, a slot of its units
// specification rather than an object of its own: the group is committed
// (which writes the unit cross references of an input group), then the
// specification, which gathers the cards of all its groups.
int SetUnitGroup(const ConfigOptions& options, unsigned long specification_class, CStrList& names, CStrList& values,
                 CStrList& units) {
  if (ClassObjectIsThere(options, specification_class)) {
    CplProjectConfig specification(0, specification_class, nullptr, nullptr, options.project.c_str(),
                                   options.scenario.c_str(), 0, nullptr);
    CplProjectConfigItem group(options.class_id, &specification, nullptr, 0);
    if (specification.IsValid() != 0 && group.IsValid() != 0) {
      if (const auto unshown = pl::config::ConfigValuesMisread(group, names, values, units)) {
        return RefuseUnshownSetValue(*unshown);
      }
    }
  } else if (CplProjectConfigInMemory group = FirstUseOf(options, options.class_id);
             const auto unshown = pl::config::ConfigValuesMisread(group, names, values, units)) {
    return RefuseUnshownSetValue(*unshown);
  }
  // The specification and the group made by their first use, the group's
  // values, its cross references and the commits are one change: a refused
  // one leaves nothing of it.
  pl::core::WholeChange change(ClassFileInScenario(options, specification_class));
  if (!change.ok()) return Fail(kSetCommand, StoreRefusalOr("the units specification's file could not be written"));
  CplProjectConfig specification(0, specification_class, nullptr, nullptr, options.project.c_str(),
                                 options.scenario.c_str(), 0, nullptr);
  if (specification.IsValid() == 0) {
    return Fail(kSetCommand, "no units specification of class " + std::to_string(specification_class));
  }
  // Validating makes the group's slot when the units specification has none yet.
  CplProjectConfigItem group(options.class_id, &specification, nullptr, 1);
  if (group.IsValid() != 0) {
    if (const auto unshown = pl::config::ConfigValuesMisread(group, names, values, units)) {
      return RefuseUnshownSetValue(*unshown);
    }
  }
  pl::decks::SetValueWatch shown(names.Texts());
  if (group.IsValid() == 0 || group.SaveData(1, names, values, units, nullptr) == 0) {
    return Fail(kSetCommand, "the values of unit group " + std::to_string(options.class_id) + " could not be written");
  }
  if (group.Commit() == 0) {
    return Fail(kSetCommand, "unit group " + std::to_string(options.class_id) + " could not be committed");
  }
  // The group's commit made its cards. Refused here, before the
  // specification's commit, which reloads the project's units and with them
  // brings the design criteria up to this build (and says so).
  if (const auto unshown = shown.Take()) return RefuseUnshownSetValue(*unshown);
  if (specification.Commit() == 0) {
    return Fail(kSetCommand, std::string("\"") + specification.ObjectName() +
                                 "\" could not be committed: none of its unit groups has cards");
  }
  if (const pl::Status kept = change.Keep(); !kept.ok()) {
    return Fail(kSetCommand,
                "unit group " + std::to_string(options.class_id) + " could not be stored: " + kept.message());
  }
  std::printf("set %lu value(s) of \"%s\" in \"%s\" (%lu)\n", names.GetLength(), group.SlotName(),
              specification.ObjectName(), options.class_id);
  CplString cards;
  const int found = group.GetCards(cards);
  PrintCards(cards, found);
  return 0;
}

int Set(const ConfigOptions& options) {
  Session session(kSetCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  CStrList names;
  CStrList values;
  CStrList units;
  if (std::string bad; !ParseAssignments(options.assignments, names, values, units, bad)) {
    return Fail(kSetCommand, "\"" + bad + "\" is not SLOT=VALUE");
  }
  if (!CheckedOutByMe(options.project, options.scenario)) {
    return Fail(kSetCommand, NotCheckedOutByYou(options.project, options.scenario));
  }
  if (!options.entry.empty()) {
    if (CplOVRLib::IsProjectConfigItemSetClass(options.class_id) == 0) {
      return Fail(kSetCommand, std::to_string(options.class_id) + " is not a class of item sets");
    }
    return SetEntry(options, names, values, units);
  }
  if (const unsigned long specification = UnitsSpecificationOf(options.class_id); specification != 0) {
    return SetUnitGroup(options, specification, names, values, units);
  }
  if (ClassObjectIsThere(options, options.class_id)) {
    CplProjectConfig config(0, options.class_id, nullptr, nullptr, options.project.c_str(), options.scenario.c_str(), 0,
                            nullptr);
    if (config.IsValid() != 0) {
      if (const auto unshown = pl::config::ConfigValuesMisread(config, names, values, units)) {
        return RefuseUnshownSetValue(*unshown);
      }
    }
  } else if (CplProjectConfigInMemory config = FirstUseOf(options, options.class_id);
             const auto unshown = pl::config::ConfigValuesMisread(config, names, values, units)) {
    return RefuseUnshownSetValue(*unshown);
  }
  std::optional<pl::core::WholeChange> made;
  BeginFirstUse(options, made);
  CplProjectConfig config(0, options.class_id, nullptr, nullptr, options.project.c_str(), options.scenario.c_str(), 0,
                          nullptr);
  if (config.IsValid() == 0) {
    return Fail(kSetCommand, StoreRefusalOr("no configuration object of class " + std::to_string(options.class_id)));
  }
  // An object made by this first use is checked once made, within its change.
  if (const auto unshown = pl::config::ConfigValuesMisread(config, names, values, units)) {
    return RefuseUnshownSetValue(*unshown);
  }
  // The values and the commit are one change: a refused commit leaves
  // nothing of it.
  pl::core::WholeChange change(config.FnWithPath());
  pl::decks::SetValueWatch shown(names.Texts());
  if (!change.ok() || config.SaveData(1, names, values, units, nullptr) == 0) {
    return Fail(kSetCommand, std::string("the values of \"") + config.ObjectName() + "\" could not be written");
  }
  if (config.Commit() == 0) {
    // A units specification is only the cards of its unit groups, which are
    // written by class (2233-2250), not as slots of the units specification.
    const bool units = options.class_id == kInputUnitsClass || options.class_id == kOutputUnitsClass;
    return Fail(kSetCommand, std::string("\"") + config.ObjectName() + "\" could not be committed" +
                                 (units ? ": none of its unit groups has cards; write a group's slots with its "
                                          "class (2233 to 2241 input, 2242 to 2250 output)"
                                        : ""));
  }
  if (const auto unshown = shown.Take()) return RefuseUnshownSetValue(*unshown);
  if (pl::Status kept = change.Keep(); !kept.ok() || !(kept = KeepFirstUse(made)).ok()) {
    return Fail(kSetCommand,
                std::string("the values of \"") + config.ObjectName() + "\" could not be stored: " + kept.message());
  }
  std::printf("set %lu value(s) of \"%s\" (%lu)\n", names.GetLength(), config.ObjectName(), options.class_id);
  CplString cards;
  const int found = config.GetCards(cards);
  PrintCards(cards, found);
  return 0;
}

}  // namespace

void AddConfigCommands(CLI::App& app, Action& chosen) {
  CLI::App& group = AddGroup(app, "config", "configuration objects and item sets of a checked-out scenario");
  AddCompareCommands(group, chosen);
  const auto options = std::make_shared<ConfigOptions>();
  CLI::App& item_set = AddCommand(group, "item-set", "list, add and delete the entries of an item set and commit it",
                                  chosen, [options] { return ItemSet(*options); });
  AddProjectOption(item_set, options->project, "the scenario's project")->required();
  AddScenarioOption(item_set, options->scenario, "the scenario")->required();
  item_set.add_option("--class", options->class_id, "the item set's class (2300 to 2325, 2355, 2387, 10103 to 10113)")
      ->type_name("ID")
      ->transform(WholeNumberIn(0, kLargestClassId))
      ->required();
  item_set.add_option("--add", options->add, "add an entry of this name")->type_name("NAME");
  item_set.add_option("--delete", options->remove, "delete the entry of this name")->type_name("NAME");
  item_set.add_flag("--commit", options->commit, "rebuild the set's cards and print the deck stored");

  const auto shown = std::make_shared<ConfigOptions>();
  CLI::App& show = AddCommand(group, "show", "list a configuration object's slots with their template attributes",
                              chosen, [shown] { return Show(*shown); });
  AddProjectOption(show, shown->project, "the scenario's project")->required();
  AddScenarioOption(show, shown->scenario, "the scenario")->required();
  show.add_option("--class", shown->class_id, "the configuration class")
      ->type_name("ID")
      ->transform(WholeNumberIn(0, kLargestClassId))
      ->required();
  show.add_option("--object", shown->object, "the object (default: the class's own)")->type_name("NAME");

  AddBulkCommand(group, chosen);
  AddFlatFileCommand(group, chosen);
  AddConfigApplyCommand(group, chosen);
  AddIndicesCommand(group, chosen);
  AddCoaCommand(group, chosen);
  AddConsetCommand(group, chosen);

  const auto set = std::make_shared<ConfigOptions>();
  CLI::App& set_command =
      AddCommand(group, "set", "write slots of a configuration object, commit it and print its cards", chosen,
                 [set] { return Set(*set); });
  AddProjectOption(set_command, set->project, "the scenario's project")->required();
  AddScenarioOption(set_command, set->scenario, "the scenario")->required();
  set_command.add_option("--class", set->class_id, "the configuration class")
      ->type_name("ID")
      ->transform(WholeNumberIn(0, kLargestClassId))
      ->required();
  set_command.add_option("--entry", set->entry, "the entry of an item set (added when new)")->type_name("NAME");
  set_command.add_option("assignments", set->assignments, "the values to write")->type_name("SLOT=VALUE")->required();
}

}  // namespace plhost
