/*
 * Builds, deletes and wipes the links between a project's areas and its configuration items.
 * Creating and deleting both walk the areas through ForEachArea, hold the project's files
 * meanwhile, and commit an area only when its link call succeeds. Cleaning works from the other
 * end: it goes through the configuration sets of a basis file and removes the area link records
 * from each item's link file. Results are 1 or 0, and a failing area or entry does not stop the
 * rest from being handled.
 */
#include "project/upgrade/area_links.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/ui/progress.h"
#include "project/config/area_raw_links.h"
#include "project/config/project_config.h"
#include "project/core/class_files.h"
#include "project/core/class_ids.h"
#include "project/core/model_names.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/core/relation_types.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_files_held.h"
#include "project/objecttree/project_object.h"

namespace pl::upgrade {
namespace {

using pl::classes::kAreaClass;
using pl::classes::kContractorSetClass;
using pl::classes::kContractorSetDefinitionClass;
using pl::classes::kPanelboardSetClass;
using pl::classes::kPipelineAreaClass;
using pl::classes::kPowerUnitSetClass;
using pl::relation_types::kAreaLink;

// CleanAreaLinkInfo wipes these sets without letting their failures touch its result.
constexpr unsigned long kControlCentreSetClasses[] = {2321, 2322, 2323};

using Item = std::unique_ptr<CplProjectConfigItem>;

// Calls `visit` for each area of the project's sorted list but the pipeline
// areas, with the area's position and the length of the list; 0 when an
// area was not valid, else 1.
int ForEachArea(CplProject& project,
                const std::function<void(unsigned long position, unsigned long count, CplProjectObject& area)>& visit) {
  CStrList names;
  project.GetAreas(names, 1);
  const std::string project_file = project.FnWithPath();
  int result = 1;
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    std::string name = names.GetTextAt(i) != nullptr ? names.GetTextAt(i) : "";
    if (name.empty()) continue;
    // The class is read from the project file before the area is opened, so a pipeline area is not
    // opened under the plain area class.
    if (pl::classes::GetClassId(project_file.c_str(), name.data()) == kPipelineAreaClass) continue;
    CplProjectObject area(name.c_str(), kAreaClass, project, 0);
    if (area.IsValid() == 0) {
      // The failure is remembered and the walk goes on, so one bad area does not keep the others
      // from being visited.
      result = 0;
      continue;
    }
    // The position counts skipped names as well, so it matches the list and not the number of
    // visits.
    visit(i, names.GetLength(), area);
  }
  return result;
}

void ReportArea(unsigned long position, unsigned long count, const CplProjectObject& area) {
  const std::string object = area.ObjectName();
  std::vector<char> display(object.size() + 1, '\0');
  // Without a display name, the zero-based position in the list stands in for it.
  const std::string text = pl::names::GetAreaDisplayName(object.c_str(), display.data()) != 0
                               ? "Processing area " + std::string(display.data())
                               : "Processing area " + std::to_string(position);
  // One is added so that the first area already shows progress: position 0 of 4 gives 25 and
  // position 3 gives 100. The division is safe from zero because a visited area means a list of at
  // least one.
  status_write(static_cast<int>((position + 1) * 100 / count), 3, text.c_str());
}

// Removes the record of the item's area links from its link file: the
// objects the link slot names, then the slot.
void WipeAreaLinkInfo(CplProjectConfigItem& item) {
  // An item without a link file has nothing to wipe, and its caller hears no failure from here.
  char link_file[512] = {};
  if (item.GetLF(link_file) == 0) return;
  CplString holder;
  CplString slot;
  item.getLinkObjectName(holder);
  item.getLinkSlotName(kAreaLink, slot);
  pl::facade::ObjectFileUse use(link_file, pl::facade::ObjectFileUse::Mode::kWrite);
  if (!use.ok()) return;
  const auto named = pl::core::ReadText(link_file, holder.str(), slot.str());
  if (!named.ok()) return;
  CStrList objects;
  objects.AddTextList(named->c_str());
  // The objects go before the slot because the slot's text is what names them; with the slot gone
  // first, a stop halfway would leave objects that nothing here could find again.
  for (const std::string& object : objects.Texts()) {
    if (!object.empty() && pl::core::ObjectExists(link_file, object)) {
      pl::IgnoreFailure(pl::core::DeleteObject(link_file, object), "the slot naming it goes all the same");
    }
  }
  pl::IgnoreFailure(pl::core::DeleteSlot(link_file, holder.str(), slot.str()), "nothing more to undo");
}

// What wiping the entries of a set met.
struct Wiped {
  bool set = false;      // the set could be had
  bool entries = false;  // and so could each of its entries
};

// Both flags are false when the set is invalid or its entries cannot be listed. A set with an
// empty list gives both true, since no entry failed.
Wiped WipeEntries(unsigned long set_class, unsigned long user_instance, const char* basis_file, const char* project,
                  const char* scenario) {
  CplProjectConfigItemSet set(user_instance, set_class, basis_file, nullptr, nullptr, project, scenario, 0, nullptr);
  CStrList names;
  if (set.IsValid() == 0 || set.GetEntries(names) == 0) return {};
  Wiped wiped{true, true};
  for (const std::string& name : names.Texts()) {
    // The instantiated entry is owned here and released at the end of each pass.
    const Item entry(set.InstantiateEntry(name.c_str()));
    if (!entry || entry->IsValid() == 0) {
      wiped.entries = false;
      continue;
    }
    WipeAreaLinkInfo(*entry);
  }
  return wiped;
}

}  // namespace

// The result tells only whether every area that was opened was valid. A link that could not be set
// leaves that area uncommitted but does not lower the result, and a project without areas gives 1.
int CreateProjectLinksFromRaw(CplProject& project) {
  if (project.IsValid() == 0) return 0;
  status_init("Creating project area link information");
  int result = 0;
  {
    // The inner block ends the hold on the project's files before the function returns, after the
    // last commit and the closing of the status window.
    const pl::objecttree::ProjectFilesHeld files(project);
    result = ForEachArea(project, [&](unsigned long position, unsigned long count, CplProjectObject& area) {
      ReportArea(position, count, area);
      if (pl::objecttree::SetLinkFromRawInfo(kAreaLink, &area, nullptr, project.ProjectName(),
                                             project.ScenarioName()) != 0) {
        area.Commit();
      }
    });
    status_close();
  }
  return result;
}

// The basis file plays no part here; the links are found through the project's areas. As with
// creating, a link that could not be deleted only skips the commit.
int DeleteAllProjectLinks(unsigned long user_instance, const char* /*basis_file*/, const char* project,
                          const char* scenario) {
  CplProject accessor(user_instance, project, scenario, 0, nullptr, nullptr, 0);
  if (accessor.IsValid() == 0) return 0;
  // Declared after the accessor it refers to, so it is destroyed first.
  const pl::objecttree::ProjectFilesHeld files(accessor);
  const int result = ForEachArea(accessor, [&](unsigned long, unsigned long, CplProjectObject& area) {
    if (pl::objecttree::DeleteLinkFromRawInfo(kAreaLink, &area, nullptr, accessor.ProjectName(),
                                              accessor.ScenarioName()) != 0) {
      area.Commit();
    }
  });
  // A caller may have left its window open.
  status_close();
  return result;
}

int CleanAreaLinkInfo(unsigned long user_instance, const char* basis_file, const char* project, const char* scenario) {
  // The one case that returns before anything is wiped.
  if (basis_file == nullptr || *basis_file == '\0') return 0;
  int result = 1;

  CplProjectConfigItem definition(user_instance, kContractorSetDefinitionClass, basis_file, nullptr, "1", project,
                                  scenario, 0, nullptr);
  // An invalid definition skips its contractor sets too, as the groups are listed by it, and
  // leaves the result at 1.
  if (definition.IsValid() != 0) {
    WipeAreaLinkInfo(definition);
    CStrList groups;
    definition.GetGroupList(groups);
    for (const std::string& group : groups.Texts()) {
      CplProjectConfigItem contractor_set(user_instance, kContractorSetClass, basis_file, nullptr, group.c_str(),
                                          project, scenario, 0, nullptr);
      if (contractor_set.IsValid() == 0) {
        result = 0;
        continue;
      }
      WipeAreaLinkInfo(contractor_set);
    }
  }

  // Power units are the strict case: a set that cannot be had gives 0 just as a bad entry does.
  if (!WipeEntries(kPowerUnitSetClass, user_instance, basis_file, project, scenario).entries) result = 0;
  for (const unsigned long set_class : kControlCentreSetClasses) {
    // Centres that cannot be had are passed over.
    static_cast<void>(WipeEntries(set_class, user_instance, basis_file, project, scenario));
  }
  // A basis without panelboards has none to wipe.
  const Wiped panelboards = WipeEntries(kPanelboardSetClass, user_instance, basis_file, project, scenario);
  // With the set missing both flags are false and the result stands; with the set there and one
  // entry invalid the result becomes 0.
  if (panelboards.set && !panelboards.entries) result = 0;
  return result;
}

}  // namespace pl::upgrade
