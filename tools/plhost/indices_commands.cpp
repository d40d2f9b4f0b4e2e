/*
 * Shows the cost indices of a scenario and, when ACCOUNT=VALUE pairs are given, changes them
 * first. The index set is opened for material or man-hours and loads its index data, which is what
 * the changes are made in. All pairs are checked before the first is applied; then the set saves
 * the data back into its entries. The output gives the display list per category and then the
 * entries, so after a change it shows the state that was saved.
 */
#include "tools/plhost/indices_commands.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/slot.h"
#include "project/accounts/index_data.h"
#include "project/accounts/index_kinds.h"
#include "project/api/pl_api.h"
#include "project/config/config_item.h"
#include "project/config/config_item_set.h"
#include "platform/util/float_text.h"
#include "platform/util/number_field.h"
#include "tools/plhost/module_session.h"

namespace plhost {
namespace {

constexpr const char* kIndicesCommand = "config indices";
// The two numbers choose which index set the configuration object opens, by the kind given on the
// command line.
constexpr unsigned long kManHourSet = 2300;
constexpr unsigned long kMaterialSet = 2301;

struct IndicesOptions {
  std::string project;
  std::string scenario;
  std::string kind;
  std::vector<std::string> values;
};

// One value given for an account: where the editor finds the account.
struct AccountValue {
  const char* key;
  std::string display_name;
  std::string value;
};

// The category key and display name of the account; false when the index
// data has no such account in categories 1 to 8.
bool FindAccount(const CplIndexData& data, std::uint32_t number, AccountValue& found) {
  // Starts at 1, so category 0 is not searched.
  for (int c = 1; c < CplIndexData::kCategories; ++c) {
    const CplCOADataList& list = *data.AccountList(c);
    const int at = list.FindPosByCOA(number);
    if (at < 0) continue;
    const char* name = list.GetCOAAt(at)->GetDesc();
    found.key = CplIndexData::CategoryKey(c);
    // The display name is the description followed by the number: "Pumps" with 105 gives "Pumps
    // (105)". A missing description leaves " (105)".
    found.display_name = std::string(name != nullptr ? name : "") + " (" + std::to_string(number) + ")";
    return true;
  }
  return false;
}

// A slot that is missing or has no text form gives an empty text, so the printed line merely has a
// gap there.
std::string TextOf(CplProjectConfigItem& item, const char* slot) {
  CplSlot value;
  CplString text;
  if (item.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return "";
  return text.str();
}

void PrintDisplay(CplIndexData& data) {
  CplStrListPair shown;
  data.GetMainDisplayListPair(shown);
  for (unsigned long i = 0; i < shown.GetLength(); ++i) std::printf("%s: %s\n", shown.GetNameAt(i), shown.GetValueAt(i));
}

// Prints an entry as its name, its account range and its index, such as "E1 100-199 1.05". The
// labour flag selects the slot names and must match the kind the set was opened with.
void PrintEntries(CplProjectConfigItemSet& set, bool labour) {
  CStrList names;
  if (set.GetEntries(names) == 0 || names.GetLength() == 0) {
    std::printf("no entries\n");
    return;
  }
  std::printf("entries:\n");
  for (const std::string& name : names.Texts()) {
    // The caller owns the instantiated entry; the unique_ptr frees it before the next one is made.
    const std::unique_ptr<CplProjectConfigItem> item(set.InstantiateEntry(name.c_str()));
    if (!item || item->IsValid() == 0) continue;
    std::printf("%s %s-%s %s\n", name.c_str(),
                TextOf(*item, labour ? "IxLaborFromCodeOfAccount" : "IxMaterialFromCodeOfAccount").c_str(),
                TextOf(*item, labour ? "IxLaborToCodeOfAccount" : "IxMaterialToCodeOfAccount").c_str(),
                TextOf(*item, labour ? "IxLaborAccountIndex" : "IxMaterialAccountIndex").c_str());
  }
}

int Indices(const IndicesOptions& options) {
  Session session(kIndicesCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  const bool labour = options.kind == "manhour";
  const bool changes = !options.values.empty();
  // Only a change needs the check-out; without values the command just reads.
  if (changes && !CheckedOutByMe(options.project, options.scenario)) {
    return Fail(kIndicesCommand, NotCheckedOutByYou(options.project, options.scenario));
  }
  CplProjectConfigItemSet set(0, labour ? kManHourSet : kMaterialSet, nullptr, nullptr, nullptr,
                              options.project.c_str(), options.scenario.c_str(), 1, nullptr);
  if (set.IsValid() == 0)
    return Fail(kIndicesCommand, "the index set of " + options.project + "/" + options.scenario + " does not open");
  // Must succeed before GetIndexData is used and accounts are looked up.
  if (set.LoadIndexData() == 0) return Fail(kIndicesCommand, "the scenario's code of accounts could not be read");
  auto* data = dynamic_cast<CplIndexData*>(set.GetIndexData());
  if (data == nullptr) return Fail(kIndicesCommand, "the index data could not be made");

  std::vector<AccountValue> given;
  for (const std::string& pair : options.values) {
    const std::size_t equals = pair.find('=');
    // Without an equals sign an empty text is read, and the test below refuses the pair in any
    // case. The upper limit makes the cast to 32 bits lossless.
    const pl::Result<std::int64_t> number =
        pl::util::ReadWholeNumberField(pair.substr(0, equals == std::string::npos ? 0 : equals), 0, UINT32_MAX);
    AccountValue account;
    // The order matters: the number is read only once it is known to be valid, and the lookup
    // comes last. "105=1.2" looks up account 105 and leaves "1.2" as the value.
    if (equals == std::string::npos || !number.ok() ||
        !FindAccount(*data, static_cast<std::uint32_t>(*number), account)) {
      return Fail(kIndicesCommand, "\"" + pair + "\" names no account of the code of accounts (ACCOUNT=VALUE)");
    }
    // No value takes the account out of the set's ranges.
    const std::string text = pair.substr(equals + 1);
    // "105=" and "105=  " both skip the number checks and keep the value empty.
    if (text.find_first_not_of(' ') != std::string::npos) {
      const pl::Result<double> value = pl::util::ReadNumberField(text);
      if (!value.ok()) return Fail(kIndicesCommand, "the value of \"" + pair + "\": " + value.status().message());
      // (A value its card cannot show whole is refused by the set's commit,
      // which writes the cards.)
      if (pl::accounts::IndexKeptAsZero(*value) || !pl::accounts::IndexKeptWhole(*value)) {
        const std::string kept = pl::accounts::IndexKeptAsZero(*value) ? "0" : pl::accounts::IndexText(*value);
        return Fail(kIndicesCommand, "the value of \"" + pair + "\" would be kept as " + kept + ": an index keeps " +
                                         std::to_string(pl::accounts::kIndexDecimals) + " decimals");
      }
      account.value = compiler_float_to_string(*value);
    }
    given.push_back(account);
  }
  // Runs only after every pair has passed, so one bad pair leaves the index data untouched. The
  // accounts are applied one at a time, in the order given.
  for (const AccountValue& account : given) {
    CStrList names;
    CStrList values;
    names.Append(account.display_name.c_str());
    values.Append(account.value.c_str());
    data->SetIndexSubCategoryDisplayListPair(account.key, names, values, CStrList());
  }
  // Without values nothing is saved. Here success is exactly 1, and any other answer is a failure.
  if (changes && set.SaveIndexData() != 1) return Fail(kIndicesCommand, "the index set could not be written");
  PrintDisplay(*data);
  PrintEntries(set, labour);
  return 0;
}

}  // namespace

void AddIndicesCommand(CLI::App& config_group, Action& chosen) {
  const auto options = std::make_shared<IndicesOptions>();
  CLI::App& indices = AddCommand(config_group, "indices",
                                 "show the cost indices of a scenario per category and commit values per account",
                                 chosen, [options] { return Indices(*options); });
  AddProjectOption(indices, options->project, "the scenario's project")->required();
  AddScenarioOption(indices, options->scenario, "the scenario")->required();
  indices.add_option("kind", options->kind, "the index set")
      ->check(CLI::IsMember({"material", "manhour"}))
      ->required();
  // Not required: leaving the values out turns the command into a plain display.
  indices.add_option("values", options->values, "index values to set")->type_name("ACCOUNT=VALUE");
}

}  // namespace plhost
