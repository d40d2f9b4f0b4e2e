/*
 * Shows one contractor set of a scenario and, when assignments are given, changes contracts in it
 * first. The assignments are parsed as a whole before the set is opened, then each goes through
 * the category whose display list names its account, and a single commit stores them together.
 * After a commit the set is loaded again, so the printout comes from the stored state and not from
 * the edited object. The scenario's summary object is handed to the set and to the exception
 * entries and has to outlive both.
 */
#include "tools/plhost/conset_commands.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "project/accounts/conset_data.h"
#include "platform/base/slot.h"
#include "project/accounts/conset_scope_lists.h"
#include "project/api/pl_api.h"
#include "project/config/config_item.h"
#include "platform/util/number_field.h"
#include "project/config/config_item_set.h"
#include "tools/plhost/module_session.h"
#include "tools/plhost/number_options.h"

namespace plhost {
namespace {

constexpr const char* kConsetCommand = "config conset";
// The contractor sets' summary object, over which a set is opened.
constexpr unsigned long kConsetSummaryClass = 2352;
// Class of the item set in which PrintExceptions looks up the entries that the contractor set
// names.
constexpr unsigned long kExceptionClass = 2313;

// The parser accepts scope and contracts only together, so Conset needs to look at contracts alone
// to tell a change from a plain display.
struct ConsetOptions {
  std::string project;
  std::string scenario;
  std::string set;
  std::string scope;
  std::vector<std::string> contracts;
};

// Both numbers are kept as text: the account is compared with the end of a display name, and the
// contract is stored as a list value.
struct Contract {
  std::string account;
  std::string contract;
};

// Why `text` is no contract, or nothing when it is one. A contract is a
// contractor number: the set keeps "no contract" (0 or less) only for a
// whole category, never for one account, and skips a blank value, so
// neither would reach the set.
std::optional<std::string> NoContract(const std::string& text, std::int64_t& contract) {
  // The reader gets the full 64-bit range so that the checks below can give their own reasons: 0
  // is answered with "1 or more" and 3000000000 with "at most 2147483647".
  constexpr auto kLowest = std::numeric_limits<std::int64_t>::min();
  constexpr auto kHighest = std::numeric_limits<std::int64_t>::max();
  const pl::Result<std::int64_t> number = pl::util::ReadWholeNumberField(text, kLowest, kHighest);
  // Empty text counts as blank too, since the search for a character other than a space finds
  // nothing in it.
  if (!number.ok()) return text.find_first_not_of(' ') == std::string::npos ? "it is blank" : number.status().message();
  if (*number < 1) return "a contractor number is 1 or more";
  if (*number > std::numeric_limits<int>::max()) {
    return "a contractor number is at most " + std::to_string(std::numeric_limits<int>::max());
  }
  // Written only on success; after a refusal the caller's value is unchanged.
  contract = *number;
  return std::nullopt;
}

// The ACCOUNT=CONTRACT assignments; false with what is wrong in `bad`.
bool ParseContracts(const std::vector<std::string>& texts, std::vector<Contract>& contracts, std::string& bad) {
  for (const std::string& text : texts) {
    const std::size_t equals = text.find('=');
    // Without an equals sign an empty field is read, and the test below refuses the text whatever
    // the reader made of it. The first equals sign splits, so any later one belongs to the
    // contract part.
    const pl::Result<std::int64_t> account =
        pl::util::ReadWholeNumberField(text.substr(0, equals == std::string::npos ? 0 : equals), 1, UINT32_MAX);
    if (equals == std::string::npos || !account.ok()) {
      bad = "\"" + text + "\" is not ACCOUNT=CONTRACT";
      return false;
    }
    const std::string given = text.substr(equals + 1);
    std::int64_t contract = 0;
    if (const auto why = NoContract(given, contract)) {
      bad = "the contract \"" + given + "\" of account " + std::to_string(*account) + " is refused: " + *why;
      return false;
    }
    // Writing the parsed numbers back gives plain decimal text, the form SetContract needs to
    // match an account. Order and duplicates are kept, so when an account is given twice the later
    // assignment is applied last.
    contracts.push_back({std::to_string(*account), std::to_string(contract)});
  }
  return true;
}

// Lists the accounts of one category with their contracts. A listing that reports 0 gives an empty
// pair, so callers can loop over the result without a check of their own.
CplStrListPair SubCategory(CplConsetData& data, bool purchase, const char* key) {
  CplStrListPair pair;
  const int listed = purchase ? data.GetPurchSubCategoryDisplayListPair(key, pair)
                              : data.GetErectSubCategoryDisplayListPair(key, pair);
  if (listed == 0) pair.RemoveAll();
  return pair;
}

// Sets one account's contract in the scope through the category that lists
// it; false when no category does.
bool SetContract(CplConsetData& data, bool purchase, const Contract& contract) {
  // Display names end in the account number in parentheses. The opening parenthesis is part of the
  // suffix so that account 100 matches "... (100)" but not "... (2100)".
  const std::string suffix = " (" + contract.account + ")";
  for (const auto& category : pl::accounts::kConsetCategories) {
    const CplStrListPair accounts = SubCategory(data, purchase, category.key);
    for (unsigned long i = 0; i < accounts.GetLength(); ++i) {
      const std::string name = accounts.GetNameAt(i);
      if (!name.ends_with(suffix)) continue;
      // The set is addressed by the full display name, exactly as the listing gave it, and the
      // one-element lists restrict the change to this account.
      CStrList names;
      CStrList values;
      names.Append(name.c_str());
      values.Append(contract.contract.c_str());
      return (purchase ? data.SetPurchSubCategoryDisplayListPair(category.key, names, values, CStrList())
                       : data.SetErectSubCategoryDisplayListPair(category.key, names, values, CStrList())) != 0;
    }
  }
  return false;
}

void PrintPairs(const CplStrListPair& pair, const char* indent) {
  for (unsigned long i = 0; i < pair.GetLength(); ++i) {
    std::printf("%s%s: %s\n", indent, pair.GetNameAt(i), pair.GetValueAt(i));
  }
}

void PrintScope(CplConsetData& data, bool purchase) {
  std::printf("%s:\n", purchase ? "purchase" : "installation");
  CplStrListPair categories;
  if (purchase) {
    data.GetPurchCategoryDisplayListPair(categories);
  } else {
    data.GetErectCategoryDisplayListPair(categories);
  }
  for (const auto& category : pl::accounts::kConsetCategories) {
    // A new string for each category, so that one without a value cannot show the contracts of the
    // category before it.
    CplString contracts;
    categories.GetValue(category.key, contracts);
    std::printf("  %s: %s\n", category.key, contracts.Text());
    PrintPairs(SubCategory(data, purchase, category.key), "    ");
  }
}

// Joins two sources by entry name: the contractor set supplies the names, the item set under the
// owner supplies the slots. A name without a valid entry is printed as missing and the loop goes
// on.
void PrintExceptions(CplConsetData& data, CplProjectConfig& owner) {
  CStrList names;
  data.GetExceptionEntries(names);
  std::printf("exceptions:%s\n", names.GetLength() == 0 ? " (none)" : "");
  CplProjectConfigItemSet set(kExceptionClass, &owner, nullptr, 0);
  for (const std::string& name : names.Texts()) {
    // The instantiated entry is owned here and freed at the end of each pass. If the item set
    // itself is not valid, each name ends up as missing.
    const std::unique_ptr<CplProjectConfigItem> entry(set.IsValid() != 0 ? set.InstantiateEntry(name.c_str())
                                                                         : nullptr);
    if (!entry || entry->IsValid() == 0) {
      std::printf("  %s: (missing)\n", name.c_str());
      continue;
    }
    // Both steps, reading the slot and turning it into text, have to succeed; otherwise a dash
    // takes the value's place and the line keeps its shape.
    const auto text = [&](const char* slot) {
      CplSlot value;
      CplString form;
      return entry->GetValue(slot, value) != 0 && value.GetValue(form) != 0 ? form.str() : std::string("-");
    };
    // An entry E1 for accounts 100 to 299 with contractor 3 ends in "100-299 contract 3".
    std::printf("  %s: %s %s-%s contract %s\n", name.c_str(), text("CsScopeType").c_str(),
                text("CsFromCodeOfAccount").c_str(), text("CsToCodeOfAccount").c_str(),
                text("CsContractorNumber").c_str());
  }
}

int Conset(const ConsetOptions& options) {
  Session session(kConsetCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  std::vector<Contract> contracts;
  // One bad assignment among several stops the run here, before the contractor set is even opened.
  if (std::string bad; !ParseContracts(options.contracts, contracts, bad)) {
    return Fail(kConsetCommand, bad + "; nothing was changed");
  }
  const bool changes = !contracts.empty();
  // Only a change asks for the check-out; a plain display goes on without it.
  if (changes && !CheckedOutByMe(options.project, options.scenario)) {
    return Fail(kConsetCommand, NotCheckedOutByYou(options.project, options.scenario));
  }
  // Declared before the set that receives its address, so it is destroyed after it. Moving it
  // below would leave the set with a dangling pointer during clean-up.
  CplProjectConfig owner(0, kConsetSummaryClass, nullptr, nullptr, options.project.c_str(), options.scenario.c_str(),
                         0, nullptr);
  if (owner.IsValid() == 0)
    return Fail(kConsetCommand, options.project + "/" + options.scenario + " has no contractor sets");
  auto data = std::make_unique<CplConsetData>(options.set.c_str(), &owner);
  if (data->LoadInfo(nullptr) == 0)
    return Fail(kConsetCommand, "contractor set " + options.set + " could not be loaded");
  if (changes) {
    // The parser admits only "purch" and "erect", so whatever is not "purch" means the erection
    // scope.
    const bool purchase = options.scope == "purch";
    for (const Contract& contract : contracts) {
      // Leaving here skips the commit, so assignments already made in this loop are not committed
      // either.
      if (!SetContract(*data, purchase, contract)) {
        return Fail(kConsetCommand, "account " + contract.account + " is in no category of the code of accounts");
      }
    }
    if (data->Commit() == 0) return Fail(kConsetCommand, "contractor set " + options.set + " could not be committed");
    // Counts assignments as given: the same account named twice counts as two.
    std::printf("committed %zu contract(s)\n", contracts.size());
    // What the set holds now, as the next editor will load it.
    data = std::make_unique<CplConsetData>(options.set.c_str(), &owner);
    if (data->LoadInfo(nullptr) == 0)
      return Fail(kConsetCommand, "contractor set " + options.set + " could not be loaded");
  }
  std::printf("contractor set %s of %s/%s\n", options.set.c_str(), options.project.c_str(), options.scenario.c_str());
  CplStrListPair summary;
  data->GetMainDisplayListPair(summary);
  PrintPairs(summary, "");
  // Both scopes are printed, also when only one was changed.
  PrintScope(*data, true);
  PrintScope(*data, false);
  PrintExceptions(*data, owner);
  return 0;
}

}  // namespace

void AddConsetCommand(CLI::App& config_group, Action& chosen) {
  // Parsing and the run happen after this function has returned. The options registered below
  // write into this object, and the copy of the pointer in the callback keeps it alive until then.
  const auto options = std::make_shared<ConsetOptions>();
  CLI::App& command = AddCommand(config_group, "conset",
                                 "show a contractor set's contracts; with a scope, set contracts of accounts and commit",
                                 chosen, [options] { return Conset(*options); });
  AddProjectOption(command, options->project, "the scenario's project")->required();
  AddScenarioOption(command, options->scenario, "the scenario")->required();
  command.add_option("--set", options->set, "the contractor set's number")
      ->type_name("N")
      ->transform(WholeNumberIn(1, std::numeric_limits<int>::max()))
      ->required();
  // Positional arguments are filled in order: "purch 100=3 200=4" gives the scope purch and two
  // contracts.
  CLI::Option* scope = command.add_option("scope", options->scope, "purch (purchase) or erect (installation)")
                           ->check(CLI::IsMember({"purch", "erect"}));
  CLI::Option* contracts =
      command.add_option("contracts", options->contracts, "the contracts to set")->type_name("ACCOUNT=CONTRACT");
  // Each requires the other, so a scope without contracts is refused instead of being taken for a
  // plain display.
  scope->needs(contracts);
  contracts->needs(scope);
}

}  // namespace plhost
