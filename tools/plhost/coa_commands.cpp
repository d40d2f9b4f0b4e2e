/*
 * Prints a scenario's code of accounts in three parts: categories, allocations and reporting
 * accounts. CodeOfAccounts picks the configuration, the scenario's own or the system's, and its
 * file is then loaded a second time as a specs deck. The categories come from the configuration,
 * the other two lists from the deck. Nothing is printed on standard output until both have loaded,
 * so a refused deck gives one error and no partial listing.
 */
#include "tools/plhost/coa_commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/lists/str_list_pair.h"
#include "platform/settings/registry.h"
#include "platform/ui/text_output.h"
#include "project/accounts/coa_specs_file.h"
#include "project/config/coa_data_list.h"
#include "project/config/config_object.h"
#include "project/facade/cpl_ovr_lib.h"
#include "tools/plhost/module_session.h"

namespace plhost {
namespace {

constexpr const char* kCoaCommand = "config coa";
// The class id given to both the configuration object and the specs deck, so that both read the
// same kind of data.
constexpr unsigned long kCodeOfAccounts = 2220;

struct CoaOptions {
  std::string project;
  std::string scenario;
};

// The account categories in their order, with their account groups.
constexpr const char* kCategories[9] = {"equipment (EQ)", "piping (P)",     "civil (C)",
                                        "steel (ST)",     "instruments (I)", "electrical (E)",
                                        "insulation (IN)", "paint (PT)",    "other accounts"};

// The scenario's code of accounts, else the system's; null when neither is.
std::unique_ptr<CplProjectConfig> CodeOfAccounts(const CoaOptions& options) {
  // The scenario's own accounts win; the system file is tried only when these are not valid.
  auto own = std::make_unique<CplProjectConfig>(0, kCodeOfAccounts, nullptr, nullptr, options.project.c_str(),
                                                options.scenario.c_str(), 0, nullptr);
  if (own->IsValid() != 0) return own;
  char dir[kPathSize] = {};
  if (OVRRegGetInstallDir("SystemCacheDir", dir, sizeof dir) == 0) return nullptr;
  const std::string system = (std::filesystem::path(dir) / "PELORIN.COA").string();
  auto fallback = std::make_unique<CplProjectConfig>(0, kCodeOfAccounts, system.c_str(), nullptr,
                                                     options.project.c_str(), options.scenario.c_str(), 0, nullptr);
  // The move is needed because this is a conditional expression and not a plain return of a local:
  // without it the pointer would have to be copied, which unique_ptr does not allow.
  return fallback->IsValid() != 0 ? std::move(fallback) : nullptr;
}

void PrintCategories(CplProjectConfig& config) {
  // The call fills ten lists, but only the first nine have a heading in kCategories and are
  // printed.
  CplStrListPair lists[10];
  if (config.GetCategoryLists(lists[0], lists[1], lists[2], lists[3], lists[4], lists[5], lists[6], lists[7], lists[8],
                              lists[9]) == 0) {
    std::printf("categories: -\n");
    return;
  }
  for (int category = 0; category < 9; ++category) {
    CplStrListPair& list = lists[category];
    // Sorted as numbers, so that account 20 comes before 100; text order would put 100 first.
    list.SortAsNumber();
    std::printf("%s: %lu\n", kCategories[category], list.GetLength());
    for (unsigned long i = 0; i < list.GetLength(); ++i) {
      std::printf("  %s %s\n", list.GetNameAt(i), list.GetValueAt(i));
    }
  }
}

void PrintAllocations(const CplCOADataList& list) {
  std::printf("allocations: %lu\n", list.GetLength());
  for (unsigned long i = 0; i < list.GetLength(); ++i) {
    // The accessor takes an int, hence the cast. The index stays below GetLength, so there is an
    // entry to refer to.
    const CplCOADataItem& entry = *list.GetCOAAt(static_cast<int>(i));
    std::printf("  %u-%u: material %u, labour %u\n", entry.GetFromPELORIN(), entry.GetToPELORIN(),
                entry.GetMaterialNumber(), entry.GetLaborNumber());
  }
}

void PrintReporting(const CplCOADataList& list) {
  std::printf("reporting accounts: %lu\n", list.GetLength());
  for (unsigned long i = 0; i < list.GetLength(); ++i) {
    const CplCOADataItem& entry = *list.GetCOAAt(static_cast<int>(i));
    // An account without a name shows "-" in its place, which keeps the columns the same.
    std::printf("  %u %s: %u-%u\n", entry.GetRptTo(), entry.HasRptName() != 0 ? entry.GetRptName() : "-",
                entry.GetRptInternalFrom(), entry.GetRptInternalTo());
  }
}

int ShowCoa(const CoaOptions& options) {
  Session session(kCoaCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  // Checked before the accounts are looked up, because the fallback to the system's file could
  // otherwise show accounts for a scenario that does not exist.
  if (CplOVRLib::ProjectExists(options.project.c_str(), 0, options.scenario.c_str(), 0) == 0) {
    return Fail(kCoaCommand, "no scenario " + options.project + "/" + options.scenario);
  }
  // The configuration loads the deck as well, and each load reports a
  // refusal: it is said once, in the error.
  std::shared_ptr<pl::ui::TextSink> reports = pl::ui::SetTextSink(nullptr);
  const std::unique_ptr<CplProjectConfig> config = CodeOfAccounts(options);
  // Taken from whichever configuration was chosen, so the deck reads the same file. Without a
  // configuration the name is empty and Load is not called.
  const std::string file = config != nullptr ? config->FnWithPath() : std::string();
  CplCOASpecsFile deck(file.c_str(), kCodeOfAccounts);
  const int loaded = config != nullptr ? deck.Load() : 0;
  // Puts back the sink saved above. The failures are tested only after this line, so no return
  // leaves the reports switched off.
  pl::ui::SetTextSink(std::move(reports));
  // Has to be tested before loaded, which is also 0 when there is no configuration.
  if (config == nullptr) {
    return Fail(kCoaCommand, "no code of accounts for " + options.project + "/" + options.scenario);
  }
  // The categories fall back on the system's accounts when the deck gives
  // none: a deck that cannot be read is said alone.
  if (loaded == 0) {
    const std::string why = deck.LoadRefusal().empty() ? "could not be read whole" : "is refused: " + deck.LoadRefusal();
    return Fail(kCoaCommand, "\"" + file + "\" " + why);
  }
  std::printf("code of accounts \"%s\"\n", std::filesystem::path(file).filename().c_str());
  PrintCategories(*config);
  CplCOADataList list;
  // A list that cannot be fetched is printed as an empty one, "allocations: 0", and does not fail
  // the command. The reporting accounts below are treated the same way.
  PrintAllocations(deck.GetCOAAllocList(list) != 0 ? list : CplCOADataList());
  PrintReporting(deck.GetCOARptsList(list) != 0 ? list : CplCOADataList());
  return 0;
}

}  // namespace

void AddCoaCommand(CLI::App& config_group, Action& chosen) {
  // The lambda keeps a share of the options, so they outlive this function and are still there
  // when the command runs.
  const auto options = std::make_shared<CoaOptions>();
  CLI::App& command = AddCommand(config_group, "coa", "show a scenario's code of accounts by category", chosen,
                                 [options] { return ShowCoa(*options); });
  AddProjectOption(command, options->project, "the scenario's project")->required();
  AddScenarioOption(command, options->scenario, "the scenario")->required();
}

}  // namespace plhost
