// A project's areas and components brought up to date from their stored
// cards when another build of the program exploded them last.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/generic_object.h"
#include "platform/lists/tlist.h"
#include "platform/lists/text_compare.h"
#include "platform/objstore/open_files.h"
#include "platform/services/version_info.h"
#include "platform/settings/registry.h"
#include "platform/ui/progress.h"
#include "project/core/class_files.h"
#include "project/core/class_ids.h"
#include "project/core/object_factory.h"
#include "project/core/relation_types.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/explosion_stamp.h"
#include "project/objecttree/explosion_templates.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_object.h"

namespace {

constexpr const char* kProjectInformation = "Project File Information";
using pl::classes::kAreaClass;
using pl::classes::kEmlItemClass;
using pl::classes::kUclItemClass;
using pl::objecttree::kExplosionStamp;
using pl::relation_types::kChildrenRelation;
using pl::relation_types::kParentRelation;

// The program's build, when its version information can be read.
bool ProgramBuild(OVR_VERSION_INFO& version) { return ovr_dlgs_GetVersionInfo(&version) != 0; }

// Projects of these products may hold relations recorded with a stale class.
bool RepairsRelations() {
  char product[512] = {};
  if (PlRegGetProductName(product, sizeof product) == 0) return false;
  for (std::string_view repairing : {"OVR", "Sorvane", "Tradix"}) {
    if (pl::lists::CompareNoCase(product, repairing) == 0) return true;
  }
  return false;
}

// A relation recorded with a stale class is recorded again with the right
// one; a relation that is missing altogether is not made.
void RepairRelation(CplObject& from, unsigned long type, CplObject& to, int replace) {
  if (from.CheckRelation(type, to.ObjectName(), to.ClassId(), to.Fn()) != 0) return;
  if (from.DeleteRelation(type, to.ObjectName(), 0, to.Fn()) == 0) return;
  static_cast<void>(from.SetRelative(type, to.ObjectName(), to.ClassId(), to.Fn(), replace));
}

void RepairRelations(CplObject& child, CplObject& parent) {
  RepairRelation(child, kParentRelation, parent, 0);
  RepairRelation(parent, kChildrenRelation, child, 1);
}

void Show(double position, int line, const char* format, const char* name) {
  char text[600];
  std::snprintf(text, sizeof text, format, name != nullptr ? name : "");
  status_write(static_cast<int>(position), line, text);
}

// Explodes the component's cards through the class it is stored as.
void ExplodeComponent(CplProjectObject& area, CplObjectInfoNode& info, bool repair) {
  std::string name = info.ObjectName() != nullptr ? info.ObjectName() : "";
  // The file with its path, so that the class is read from the area's own
  // project whatever the current directory.
  const unsigned long class_id = pl::classes::GetClassId(info.FnWithPath(), name.data());
  // A library item explodes its own deck and keeps its relations as they are.
  if (class_id == kUclItemClass || class_id == kEmlItemClass) {
    const auto make = pl::core::FindProjectObjectMaker(class_id);
    if (make == nullptr) return;
    const std::unique_ptr<CplProjectObject> item = make(info.ObjectName(), area, 0);
    if (item->IsValid() != 0) static_cast<void>(item->ExplodeCards());
    return;
  }
  const std::unique_ptr<CplProjectObject> component(info.Instantiate(area, 0));
  if (component == nullptr || component->IsValid() == 0) return;
  static_cast<void>(component->ExplodeCards());
  if (repair) RepairRelations(*component, area);
}

}  // namespace

int CplProject::ExplodeProject() {
  OVR_VERSION_INFO version{};
  const bool has_build = ProgramBuild(version);
  CplGenericObject information(UserInstance(), FnWithPath().c_str(), kProjectInformation);
  if (has_build && information.IsValid() != 0) {
    char stamp[64] = {};
    if (information.GetValue(kExplosionStamp, stamp, sizeof stamp) != 0 &&
        std::atol(stamp) == std::atol(version.szBuildNumber)) {
      return 1;
    }
  }
  const bool repair = RepairsRelations();
  const std::unique_ptr<TList<CplObjectInfoNode>> areas(GetRelatives(kChildrenRelation, 0));
  if (areas == nullptr || areas->GetLength() == 0) return 0;

  // The explosion opens and closes the same few files for every component.
  const pl::objstore::OpenFiles::CloseHold files_kept_open;
  const pl::objecttree::ExplosionTemplates templates;
  status_init("Updating Project Components and Areas");
  status_write(1, 4, "Please Wait...");
  status_write(1, 4, "Please Wait...");
  const unsigned long count = areas->GetLength();
  const double area_step = 99.0 / static_cast<double>(count);
  double position = 1;
  bool processed = false;
  for (unsigned long j = 1; j <= count; ++j) {
    CplObjectInfoNode info;
    if (areas->GetItemAt(static_cast<int>(j - 1), info) == 0) continue;
    // A child stored without a class is an area.
    if (info.ClassId() == 0) info.SetClassId(kAreaClass);
    const std::unique_ptr<CplProjectObject> area(info.Instantiate(*this, 0));
    if (area == nullptr || area->IsValid() == 0) continue;
    if (repair) RepairRelations(*area, *this);
    char display[512] = {};
    Show(1 + static_cast<double>(j - 1) * area_step, 3, "Processing Area '%.512s'",
         area->GetDisplayName(display) != 0 ? display : area->ObjectName());
    static_cast<void>(area->ExplodeCards());

    const std::unique_ptr<TList<CplObjectInfoNode>> components(area->GetRelatives(kChildrenRelation, 0));
    if (components == nullptr || components->GetLength() == 0) continue;
    const double component_step = (area_step - 1) / static_cast<double>(components->GetLength());
    for (unsigned long k = 0; k < components->GetLength(); ++k) {
      CplObjectInfoNode component;
      if (components->GetItemAt(static_cast<int>(k), component) == 0) continue;
      position += component_step;
      Show(position, 4, "Component '%.512s'", component.ObjectName());
      ExplodeComponent(*area, component, repair);
    }
    processed = true;
  }
  status_write(100, 3, "Update completed");
  status_write(100, 4, "");
  status_close();

  if (processed && has_build && information.IsValid() != 0) {
    static_cast<void>(information.SetValue(kExplosionStamp, version.szBuildNumber, 0));
  }
  return processed ? 1 : 0;
}
