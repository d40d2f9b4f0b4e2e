// Import from another project: whole areas and pipeline areas with their
// components, and every area of a project.
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "platform/lists/str_list.h"
#include "platform/lists/tlist.h"
#include "platform/ui/message_box.h"
#include "project/core/class_ids.h"
#include "project/core/relation_types.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/name_generators.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_object.h"
#include "project/session/import_target_names.h"
#include "project/session/import_work.h"
#include "project/session/project_import_support.h"

namespace {

using pl::classes::kAreaClass;
using pl::classes::kPipelineAreaClass;
using pl::session::SlotText;

using pl::relation_types::kChildrenRelation;
constexpr std::size_t kNameBufferSize = 512;

// 1 when `name` opens as an area of `class_id` in `project` that, with a
// report-group title, carries that title.
bool AreaExists(CplProject& project, const char* name, unsigned long class_id, const char* group_title) {
  CplProjectObject area(name, class_id, project, 0);
  if (area.IsValid() == 0) return false;
  return group_title == nullptr || SlotText(area, "ArReportGroupTitle") == group_title;
}

// Empties an existing area for an overwriting import: the slots an area
// copy takes over go; its identity, numbers, report group and the list of
// its items stay, so the area is still the one its project lists.
int EmptyArea(CplProject& project, const char* name, unsigned long class_id) {
  CplProjectObject area(name, class_id, project, 0);
  if (area.IsValid() == 0) return 0;
  CStrList slots;
  area.GetSlots(slots, 0, 1);
  area.RemoveAreaSlots(slots);
  CStrList doomed;
  for (const std::string& slot : slots.Texts()) {
    if (slot != pl::classes::kClassIdSlot) doomed.Append(slot.c_str());
  }
  if (doomed.GetLength() != 0) area.DeleteSlots(doomed);
  return 1;
}

// The copy of an area that both area importers make once the target area
// is there: its report group, its values, the callback, then its
// components in order. 1 when the copy or one component succeeded.
int FillArea(CplProject& target, const char* location, CplProject* source, CplProjectObject& target_area,
             CplProjectObject& source_area, const char* source_project, unsigned int flags, const char* group_title,
             const char* group_number, const std::function<void(const char*)>& notify) {
  if (group_title != nullptr) {
    target_area.SetValue("ArReportGroupTitle", group_title, 0);
    if (group_number != nullptr) target_area.SetValue("ArReportGroupNumber", group_number, 0);
    target_area.Commit();
  }
  char display_name[kNameBufferSize] = {};
  const bool has_display_name = target_area.GetDisplayName(display_name) == 1;
  const int copied = target_area.CopyAreaInfo(&source_area, source, &target);
  if (copied != 0) {
    if (has_display_name) target_area.SetValue("ArAreaSubAreaTitle", display_name, 0);
    target_area.SetDefaultAreaLinks();
    target_area.Commit();
    notify(target_area.ObjectName());
  }
  int imported = 0;
  TList<CplObjectInfoNode> items;
  if (source_area.GetEquipment(&items, 1) != 0) {
    pl::session::ImportProgressWindow progress;
    const pl::session::TargetNamesScope names(target);
    for (unsigned long i = 0; i < items.GetLength(); ++i) {
      if (target.ImpCmp(location, source, &target_area, &source_area, items.ItemAt(i)->ObjectName(), source_project,
                        flags) != 0) {
        imported = 1;
      }
    }
  }
  return copied != 0 || imported != 0 ? 1 : 0;
}

}  // namespace

int pl::session::ImportWork::ImpArea(CplProject& project, const char* location, CplProject* source, const char* area,
                                     const char* source_project, unsigned int flags, const char* group_title,
                                     const char* group_number) {
  if (source == nullptr || area == nullptr) return 0;
  int overwrite = 0;
  int unused = 0;
  project.GetImportOptionFlags(flags, overwrite, unused, unused, unused, unused, unused);
  CplProjectObject source_area(area, kAreaClass, *source, 0);
  std::unique_ptr<CplProjectObject> target_area;
  if (overwrite != 0 && AreaExists(project, area, kAreaClass, group_title)) {
    // The target is emptied only for a source that is there to fill it again.
    if (source_area.IsValid() == 0 || EmptyArea(project, area, kAreaClass) == 0) return 0;
    target_area = std::make_unique<CplProjectObject>(area, kAreaClass, project, 0);
  } else {
    char name[kNameBufferSize] = {};
    std::strncpy(name, area, sizeof name - 1);
    if (pl::objecttree::NamesGenerateNewAreaName(name, &project, 0) == 0) {
      MessageBoxA(nullptr, "Could not create a unique area name for item.  Import failed.",
                  pl::session::kImportFailedCaption, MB_OK);
      return 0;
    }
    target_area = std::make_unique<CplProjectObject>(name, kAreaClass, project, 1);
  }
  if (target_area->IsValid() == 0 || source_area.IsValid() == 0) return 0;
  return FillArea(project, location, source, *target_area, source_area, source_project, flags, group_title,
                  group_number, [&project](const char* name) { project.NotifyHost(name, PL_API_CALLBACK_AREA); });
}

int pl::session::ImportWork::ImpPipeline(CplProject& project, const char* location, CplProject* source,
                                         const char* area, const char* source_project, unsigned int flags,
                                         const char* group_title) {
  if (source == nullptr || area == nullptr) return 0;
  int overwrite = 0;
  int unused = 0;
  project.GetImportOptionFlags(flags, overwrite, unused, unused, unused, unused, unused);
  CplProjectObject source_area(area, kPipelineAreaClass, *source, 0);
  const bool exists = AreaExists(project, area, kPipelineAreaClass, group_title);
  if (exists && overwrite != 0) {
    if (source_area.IsValid() == 0 || EmptyArea(project, area, kPipelineAreaClass) == 0) return 0;
  }
  // A pipeline area is never made here: one the target lacks imports nothing.
  CplProjectObject target_area(exists ? area : "", kPipelineAreaClass, project, 0);
  if (target_area.IsValid() == 0 || source_area.IsValid() == 0) return 0;
  return FillArea(project, location, source, target_area, source_area, source_project, flags, group_title, nullptr,
                  [&project](const char* name) { project.NotifyHost(name, PL_API_CALLBACK_AREA); });
}

int pl::session::ImportWork::ImpProj(CplProject& project, const char* location, CplProject* source,
                                     const char* source_project, unsigned int flags) {
  if (source == nullptr) return 0;
  const std::unique_ptr<TList<CplObjectInfoNode>> children(source->GetRelatives(kChildrenRelation, 0));
  if (!children) return 0;
  const TargetNamesScope names(project);
  int result = 0;
  for (unsigned long i = 0; i < children->GetLength(); ++i) {
    const std::unique_ptr<CplProjectObject> child(children->ItemAt(i)->Instantiate(*source, 0));
    if (!child || child->IsValid() == 0) continue;
    char name[kNameBufferSize] = {};
    child->GetDisplayName(name);
    result = project.ImpArea(location, source, name, source_project, flags, nullptr, nullptr);
  }
  return result;
}
