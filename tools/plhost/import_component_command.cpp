/*
 * Copies items of one scenario into another through CplProject::ImportComponent. The arguments are
 * checked first, then the target and the source, and only then is the target opened. The import
 * would ask its questions in dialogs, so policies that answer from the command line are installed
 * before it starts. A callback prints the items as they arrive and counts them, and that count
 * decides which failure is reported.
 */
#include "tools/plhost/import_component_command.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/project_path.h"
#include "platform/ui/conversion_dialog.h"
#include "platform/ui/rename_import_dialog.h"
#include "project/api/pl_api.h"
#include "project/objecttree/cpl_project.h"
#include "tools/plhost/module_session.h"
#include "tools/plhost/scenario_files_check.h"
#include "tools/plhost/number_options.h"

namespace plhost {
namespace {

constexpr const char* kImportComponentCommand = "import component";

// An empty item or area means that the option was not given. The group is either empty or holds
// exactly a title and a number.
struct ImportComponentOptions {
  std::string project;
  std::string scenario;
  std::string from;
  std::string item;
  std::string area;
  std::vector<std::string> group;
  std::string flags = "0";
  std::optional<double> factor;
  std::vector<std::string> renames;
};

// The items the import reported; the callback is a plain function.
int g_imported = 0;

// Called by the project during ImportComponent. A reason that is neither component nor area is
// printed as a stream.
void PrintImported(const char* name, enumPlAPICallbackReason reason) {
  ++g_imported;
  const char* kind = reason == PL_API_CALLBACK_COMPONENT ? "component" : reason == PL_API_CALLBACK_AREA ? "area"
                                                                                                       : "stream";
  std::printf("%s \"%s\"\n", kind, name);
}

// The import takes null for an option left out. The pointer refers into text, which must therefore
// outlive its use.
const char* OrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

int ImportComponent(const ImportComponentOptions& options) {
  const std::size_t slash = options.from.find('/');
  // Both sides of the first slash must be non-empty: "P2/S2" splits into "P2" and "S2", while
  // "P2", "/S2" and "P2/" are refused.
  if (slash == std::string::npos || slash == 0 || slash + 1 == options.from.size()) {
    return Fail(kImportComponentCommand, "--from takes PROJECT/SCENARIO");
  }
  const std::string source_project = options.from.substr(0, slash);
  const std::string source_scenario = options.from.substr(slash + 1);
  // The option's check let through 1 to 8 hexadecimal digits alone.
  const unsigned long flags = std::stoul(options.flags, nullptr, 16);

  Session session(kImportComponentCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  if (const std::string why = WhyNotWritable(options.project, options.scenario); !why.empty()) {
    return Fail(kImportComponentCommand, why);
  }
  // The source is only read, so it is tested for being readable and need not be writable as the
  // target must.
  if (const std::string why = WhySourceUnreadable(source_project, source_scenario); !why.empty()) {
    return Fail(kImportComponentCommand, why);
  }
  if (RefuseUnreadableScenario(kImportComponentCommand, source_project, source_scenario) != 0) return 1;
  CplProject target(0, options.project.c_str(), options.scenario.c_str(), 0, nullptr, nullptr, 0);
  if (target.IsValid() == 0) {
    return Fail(kImportComponentCommand,
                "the scenario \"" + options.project + "/" + options.scenario + "\" cannot be opened");
  }
  // The callback and both policies have to be in place before ImportComponent, which may call them
  // while it runs.
  target.SetCallback(PrintImported);
  // The factor is captured by value, and the same one answers every conversion dialog; without
  // --factor the empty optional is returned.
  pl::ui::SetConversionPolicy([factor = options.factor](const pl::ui::ConversionRecord&) { return factor; });
  // The queue is held by a shared pointer, so the policy owns its names and copies of it would
  // take them from the same queue. With --rename A --rename B, the first dialog gets A, the second
  // B and a third no name.
  auto names = std::make_shared<std::deque<std::string>>(options.renames.begin(), options.renames.end());
  pl::ui::SetRenamePolicy([names](const pl::ui::RenameRecord&) -> std::optional<std::string> {
    if (names->empty()) return std::nullopt;
    std::string next = names->front();
    names->pop_front();
    return next;
  });
  const char* location = CplProjectPath::GetArchiveLocation();
  // Without --group the vector is empty and both of its arguments are passed as null.
  const bool grouped = options.group.size() == 2;
  const int result = target.ImportComponent(
      location != nullptr ? location : "", OrNull(options.item), OrNull(options.area),
      grouped ? options.group[0].c_str() : nullptr, grouped ? options.group[1].c_str() : nullptr, nullptr,
      source_project.c_str(), source_scenario.c_str(), static_cast<unsigned int>(flags), 0, 0);
  // Tested before the result, so that a mistyped item name gets the message that names it instead
  // of the general one.
  if (!options.item.empty() && g_imported == 0) {
    return Fail(kImportComponentCommand, options.from + " has no item \"" + options.item + "\" to import");
  }
  if (result == 0) return Fail(kImportComponentCommand, "nothing was imported from " + options.from);
  std::printf("imported\n");
  return 0;
}

}  // namespace

void AddImportComponentCommand(CLI::App& import_group, Action& chosen) {
  const auto options = std::make_shared<ImportComponentOptions>();
  CLI::App& command = AddCommand(import_group, "component", "import an area or component of another project",
                                 chosen, [options] { return ImportComponent(*options); });
  AddProjectOption(command, options->project, "the target scenario's project")->required();
  AddScenarioOption(command, options->scenario, "the target scenario (in the cache)")->required();
  command.add_option("--from", options->from, "the source scenario")->required()->type_name("PROJECT/SCENARIO");
  command.add_option("--item", options->item, "the area, pipeline area or component (default: every area)")
      ->type_name("NAME");
  command.add_option("--area", options->area, "the target area")->type_name("NAME");
  command.add_option("--group", options->group, "import at report-group level: its title and number")
      ->expected(2)
      ->type_name("TITLE NUMBER")
      ->transform(WholeNumberIn(0, std::numeric_limits<int>::max()).application_index(1));
  command.add_option("--flags", options->flags, "the import options, hexadecimal")
      ->type_name("HEX")
      ->check(HexadecimalFlags());
  command.add_option("--factor", options->factor, "confirm the currency dialog with this factor")
      ->type_name("F")
      ->transform(RealNumber(NumberSign::kPositive));
  // Repeated options are gathered in the order given, which is the order in which the dialogs use
  // them.
  command.add_option("--rename", options->renames, "the names the rename dialog answers, in turn")
      ->type_name("NAME")
      ->take_all();
}

}  // namespace plhost
