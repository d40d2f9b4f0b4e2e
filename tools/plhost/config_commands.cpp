#include "tools/plhost/config_commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/util/string_lib.h"
#include "project/api/pl_api.h"
#include "project/config/config_class_names.h"
#include "project/config/project_config.h"
#include "project/facade/cpl_ovr_lib.h"
#include "tools/plhost/module_session.h"

namespace plhost {
namespace {

constexpr const char* kCommand = "config item-set";

struct Options {
  std::string project;
  std::string scenario;
  unsigned long class_id = 0;
  std::string add;
  std::string remove;
  bool commit = false;
};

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

void ListEntries(CplProjectConfigItemSet& set) {
  CStrList names;
  if (set.IsValid() == 0 || set.GetEntries(names) == 0 || names.GetLength() == 0) {
    std::printf("no entries\n");
    return;
  }
  const std::string prefix = CplProjectConfigItemSet::kEntryPrefix;
  for (const std::string& name : names.Texts()) {
    const std::string slot = set.EntrySlotName(name.c_str());
    std::printf("%s %s\n", slot.substr(prefix.size()).c_str(), name.c_str());
  }
}

int ItemSet(const Options& options) {
  Session session(kCommand);
  if (!session.ready()) return 1;
  if (CplOVRLib::IsProjectConfigItemSetClass(options.class_id) == 0) {
    return Fail(kCommand, std::to_string(options.class_id) + " is not a class of item sets");
  }
  const bool changes = !options.add.empty() || !options.remove.empty() || options.commit;
  if (changes && DidILockTheProjectScenario(options.project.c_str(), options.scenario.c_str(), nullptr) != 1) {
    return Fail(kCommand, options.project + "/" + options.scenario + " is not checked out by you");
  }
  CplProjectConfigItemSet set(0, options.class_id, nullptr, nullptr, nullptr, options.project.c_str(),
                              options.scenario.c_str(), options.add.empty() ? 0 : 1, nullptr);
  if (!options.add.empty()) {
    if (set.IsValid() == 0 || set.AddEntry(options.add.c_str()) != 1) {
      return Fail(kCommand, "the entry \"" + options.add + "\" could not be added");
    }
    std::printf("added \"%s\"\n", options.add.c_str());
  }
  if (!options.remove.empty()) {
    if (set.IsValid() == 0 || set.DeleteEntry(options.remove.c_str()) != 1) {
      return Fail(kCommand, "the entry \"" + options.remove + "\" could not be deleted");
    }
    std::printf("deleted \"%s\"\n", options.remove.c_str());
  }
  std::printf("entries of \"%s\" (%lu):\n", set.ObjectName(), options.class_id);
  ListEntries(set);
  if (!options.commit) return 0;
  if (set.Commit() != 1) return Fail(kCommand, "the set's cards could not be rebuilt");
  const std::string deck = StoredDeck(set);
  std::printf("committed; deck:\n%s%s", deck.c_str(), deck.empty() ? "(empty)\n" : "\n");
  return 0;
}

}  // namespace

void AddConfigCommands(CLI::App& app, Action& chosen) {
  CLI::App& group = AddGroup(app, "config", "configuration objects and item sets of a checked-out scenario");
  const auto options = std::make_shared<Options>();
  CLI::App& item_set = AddCommand(group, "item-set", "list, add and delete the entries of an item set and commit it",
                                  chosen, [options] { return ItemSet(*options); });
  AddProjectOption(item_set, options->project, "the scenario's project")->required();
  AddScenarioOption(item_set, options->scenario, "the scenario")->required();
  item_set.add_option("--class", options->class_id, "the item set's class (2300 to 2325, 2355, 2387, 10103 to 10113)")
      ->type_name("ID")
      ->required();
  item_set.add_option("--add", options->add, "add an entry of this name")->type_name("NAME");
  item_set.add_option("--delete", options->remove, "delete the entry of this name")->type_name("NAME");
  item_set.add_flag("--commit", options->commit, "rebuild the set's cards and print the deck stored");
}

}  // namespace plhost
