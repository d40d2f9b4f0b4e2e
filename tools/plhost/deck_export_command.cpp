/*
 * Exports one area or component of a cached scenario as a specification file and lists the
 * components written. The item is found by trying a fixed list of classes in order, and the class
 * that matches decides which of two export calls is used. Both calls fill the same pair of lists,
 * names and display names, which are then read side by side by index. The listing is printed only
 * after the export has succeeded.
 */
#include "tools/plhost/deck_export_command.h"

#include <CLI/CLI.hpp>

#include <limits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/lists/str_list.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "tools/plhost/command_line.h"
#include "tools/plhost/module_session.h"
#include "tools/plhost/number_options.h"

namespace plhost {
namespace {

constexpr const char* kExportItemCommand = "deck export-item";
// Tried in this order: an item's name is an area's display name or a
// component's object name.
constexpr unsigned long kItemClasses[] = {155, 165, 1705, 9501, 9001};

// The defaults give a scrambled file of the scan type, so only the scenario, the item and the file
// have to be named.
struct ExportItemOptions {
  std::string project;
  std::string scenario;
  std::string item;
  std::string file;
  int type = PL_SPECS_SCAN;
  bool plain = false;
};

// The item with its exports, which the object tree keeps to its own family.
class ExportedItem : public CplProjectObject {
 public:
  using CplProjectObject::CplProjectObject;
  using CplProjectObject::aTS;
  using CplProjectObject::eTS;

  // Divides the classes tried by OpenItem into two groups: 155 and 165 are exported as areas, and
  // the remaining three as components.
  bool IsArea() const { return ClassId() == 155 || ClassId() == 165; }
};

// Returns the first valid match, or null when no class fits. Because the area classes come first
// in the list, a name that both an area and a component bear opens the area. The object made for
// each class that does not fit is destroyed before the next is tried.
std::unique_ptr<ExportedItem> OpenItem(const ExportItemOptions& options, CplProject& project) {
  for (const unsigned long class_id : kItemClasses) {
    auto item = std::make_unique<ExportedItem>(options.item.c_str(), class_id, project, 0);
    if (item->IsValid() != 0) return item;
  }
  return nullptr;
}

// The session must be ready before the project is opened, and the item is opened in that project.
// Their order of declaration also makes the item go first and the session last when the function
// returns.
int Export(const ExportItemOptions& options) {
  Session session(kExportItemCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  CplProject project(0, options.project.c_str(), options.scenario.c_str(), 0, nullptr, nullptr, 0);
  if (project.IsValid() == 0) {
    return Fail(kExportItemCommand, "no scenario " + options.project + "/" + options.scenario + " in the cache");
  }
  const std::unique_ptr<ExportedItem> item = OpenItem(options, project);
  if (!item) return Fail(kExportItemCommand, "no area or component \"" + options.item + "\"");
  const auto type = static_cast<PL_SPECS_TYPE>(options.type);
  // The option is the reverse of the export's argument: --plain gives 0, and its absence gives 1
  // for a scrambled file.
  const int encode = options.plain ? 0 : 1;
  CStrList names;
  CStrList display_names;
  const int exported = item->IsArea()
                           ? item->aTS(options.file.c_str(), type, encode, &names, &display_names, 1)
                           : item->eTS(options.file.c_str(), type, encode, &names, &display_names, 0);
  if (exported == 0)
    return Fail(kExportItemCommand, "\"" + options.item + "\" could not be exported to " + options.file);
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    // Each entry of the names list carries a number beside its text, fetched by the same call. It
    // is widened for printing because the type behind a 64-bit integer differs between platforms.
    std::uint64_t number = 0;
    const char* name = names.GetTextAt(i, &number);
    // A component may have no display name in the list. The null is replaced by an empty string
    // when printed, as printf must not be given a null for %s.
    const char* display = display_names.GetTextAt(i);
    std::printf("item %llu %s: %s\n", static_cast<unsigned long long>(number), name, display != nullptr ? display : "");
  }
  std::printf("exported %s\n", Shown(options.file).c_str());
  return 0;
}

}  // namespace

// The callback's copy of the shared pointer keeps the options alive after this function returns,
// while the parser still fills them by reference.
void AddDeckExportCommand(CLI::App& deck_group, Action& chosen) {
  const auto options = std::make_shared<ExportItemOptions>();
  CLI::App& command = AddCommand(deck_group, "export-item",
                                 "export a component with its area, or an area with its items, as a specification file",
                                 chosen, [options] { return Export(*options); });
  AddProjectOption(command, options->project, "the scenario's project")->required();
  AddScenarioOption(command, options->scenario, "the scenario (in the cache)")->required();
  command.add_option("--item", options->item, "an area's display name or a component's object name")
      ->type_name("NAME")
      ->required();
  command.add_option("--file", options->file, "the specs file to write")
      ->type_name("FILE")
      ->transform(CallersPath())
      ->required();
  // Two tests apply to the value: it must be a whole number in range, and then one of the two
  // listed types. For example, 5 passes the first and is refused by the second. The cast to the
  // enumeration in Export relies on this.
  command.add_option("--type", options->type, "the specs type: 4 scan (default) or 6 P&ID sizing")
      ->type_name("4|6")
      ->transform(WholeNumberIn(0, std::numeric_limits<int>::max()))
      ->check(CLI::IsMember({4, 6}));
  command.add_flag("--plain", options->plain, "write the file unscrambled");
}

}  // namespace plhost
