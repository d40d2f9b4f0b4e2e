/*
 * Lists, escalates and places from unit cost libraries on behalf of the library commands. The
 * callers first ask IsUclLibrary and then call one of the other functions, which opens the file
 * again for itself, so no open library is passed between them. PlaceUcl expects its caller to have
 * checked the checkout and the item's name, and to pass an open project and area.
 */
#include "tools/plhost/library_ucl_commands.h"

#include <cstdio>
#include <memory>

#include "platform/util/float_text.h"
#include "platform/util/string_lib.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/libraries/ucl_library.h"
#include "project/libraries/ucl_object.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "tools/plhost/module_session.h"
#include "tools/plhost/placement_change.h"

namespace plhost {

// Kept outside the unnamed namespace because the equipment model commands use the same flag.
int IsIp(bool metric) { return metric ? 0 : 1; }

namespace {

std::unique_ptr<CplUCLLibrary> OpenUcl(const std::string& file, bool metric) {
  auto library = std::make_unique<CplUCLLibrary>(0, file.c_str(), IsIp(metric), 0);
  // Null stands for a file that could not be opened as a unit cost library; the functions below
  // turn it into a message.
  return library->IsValid() != 0 ? std::move(library) : nullptr;
}

}  // namespace

// The library opened for the test is closed again before the answer is returned.
bool IsUclLibrary(const std::string& library, bool metric) { return OpenUcl(library, metric) != nullptr; }

int ListUcl(const char* command, const std::string& library_file, bool metric) {
  const auto library = OpenUcl(library_file, metric);
  if (!library) return Fail(command, StoreRefusalOr("no library in " + library_file));
  int class_id = 0;
  CStrList ids, descriptions, materials, dates, sources;
  if (library->GetDatabaseEntries(class_id, &ids, &descriptions, &materials, &dates, &sources) == 0) {
    return Fail(command, StoreRefusalOr("the entries of " + library_file + " could not be read"));
  }
  CplString date;
  CplString basis;
  library->GetLibDate(date);
  library->GetLibCostBasis(basis);
  std::printf("unit cost library (%d), date %s, cost basis %s, %lu entries\n", class_id, date.Text(), basis.Text(),
              ids.GetLength());
  // Index i names the same entry in all five lists.
  for (unsigned long i = 0; i < ids.GetLength(); ++i) {
    std::printf("%-6s  %-24s  %-5s  %-8s  %s\n", ids.GetTextAt(i), descriptions.GetTextAt(i), materials.GetTextAt(i),
                dates.GetTextAt(i), sources.GetTextAt(i));
  }
  return 0;
}

int EscalateUcl(const char* command, const std::string& library_file, bool metric, const std::string& date,
                double material_percent, double labor_percent) {
  const auto library = OpenUcl(library_file, metric);
  if (!library) return Fail(command, StoreRefusalOr("no library in " + library_file));
  // Checked before any cost is scaled: 10 characters pass, 11 are refused.
  if (date.size() > kLibraryDateSize) return Fail(command, "the date \"" + date + "\" is longer than 10 characters");
  if (library->Escalate(date.c_str(), material_percent, labor_percent) == 0) {
    return Fail(command, StoreRefusalOr(Shown(library->FnWithPath()) + " could not be escalated"));
  }
  std::printf("%s escalated by %s%% (material) and %s%% (labour), dated %s\n", Shown(library->FnWithPath()).c_str(),
              compiler_float_to_string(material_percent).c_str(), compiler_float_to_string(labor_percent).c_str(),
              date.c_str());
  return 0;
}

int PlaceUcl(const char* command, CplProject& project, CplProjectObject& area, const std::string& name,
             const std::string& library_file, bool metric, const std::string& ref_id) {
  const auto library = OpenUcl(library_file, metric);
  if (!library) return Fail(command, StoreRefusalOr("no library in " + library_file));
  // Created before the item, so that a refusal further down leaves the scenario as it was.
  PlacementChange change(project, area);
  if (!change.ok()) return Fail(command, "the scenario's files cannot be written");
  // The class "LIB" is also the one the caller checked the name against; the two must stay the
  // same.
  CplUCLObject item(name.c_str(), "LIB", area, 1);
  if (item.IsValid() == 0) return Fail(command, "the item \"" + name + "\" could not be made");
  if (item.GetDataFromLib(library.get(), ref_id.c_str()) == 0) {
    return Fail(command, "no entry \"" + ref_id + "\" in " + library_file);
  }
  if (item.Commit() == 0) return Fail(command, "the item's cards could not be written");
  // Comes after Commit and before the printing, so cards are shown only for a placement that was
  // kept.
  if (const int refused = change.Keep(command); refused != 0) return refused;
  char* cards = CplOVRLib::GetObjectCards(item.FnWithPath().c_str(), item.ObjectName());
  std::printf("%s\n%s\n", item.ObjectName(), cards != nullptr ? cards : "");
  // The card text is owned here and was allocated by the library's own routines, so it is released
  // through them.
  CplStringLib::Free(cards);
  return 0;
}

}  // namespace plhost
