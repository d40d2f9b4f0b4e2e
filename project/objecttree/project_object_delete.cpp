// CplProjectObject: Delete, which removes an item with what belongs to it.
#include <memory>
#include <string>

#include "platform/fs/files.h"
#include "platform/proplib/proplib.h"
#include "project/core/class_ids.h"
#include "project/core/relation_types.h"
#include "project/objecttree/attachments.h"
#include "project/objecttree/connector.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_files.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/upper_part_hooks.h"

namespace {

using pl::classes::kAreaClass;
using pl::relation_types::kAreaLink;

void RemoveIfNamed(const CplString& path) {
  if (path.IsEmpty() == 0)
    pl::IgnoreFailure(pl::fs::RemoveFile(path.str()), "the object goes with or without its files");
}

}  // namespace

void CplProjectObject::RemoveAreaLinks() {
  // The standard-basis items whose numbers the area's reference slots hold:
  // its contractor set, unit substation, process control centre and light
  // panelboard; each drops its link to this area.
  const long contractor_set = ReadNumber("CsContractorSetNumber");
  const long substation = ReadNumber("ArUnitSubstationIdentifier");
  const long subordinate = substation != -1 ? ReadNumber("ArUnitSubstationSubordinateNumber") : -1;
  const long control_center = ReadNumber("ArPrimaryControlCenterReference");
  const long panelboard = ReadNumber("ArLightPanelboardRefNumber");

  pl::objecttree::RemoveAreaLinks(*this, contractor_set, substation, subordinate, control_center, panelboard);
}

long CplProjectObject::ReadNumber(const char* slot) {
  const auto text = ReadText(slot);
  return text ? pl::objecttree::LeadingNumber(*text) : -1;
}

int CplProjectObject::Delete() {
  if (IsValid() == 0) return 0;
  if (ClassId() == kAreaClass) {
    RemoveAreaLinks();
  } else {
    // Attached files are named by the item's internal number only (digits),
    // so no slot text can choose which file goes.
    if (pl::objecttree::IsPIDAttached(this) != 0) {
      CplString path;
      if (pl::objecttree::GetAttachedPIDWithPath(this, path) != 0) {
        RemoveIfNamed(path);
        PIDTreeRemoveDefaultPIDByFile(Model(), path);
      }
    }
    CplString tool;
    CplString temporary_file;
    CplString design_file;
    if (pl::objecttree::IsSizedwithQXR(this, tool, temporary_file, design_file) != 0) {
      RemoveIfNamed(temporary_file);
      RemoveIfNamed(design_file);
    }
    // The connections are resolved in the item's own scenario.
    CplProject project(UserInstance(), ProjectName(), ScenarioName(), 0, nullptr, nullptr, 0);
    if (project.IsValid() != 0) {
      const std::unique_ptr<TList<CplConnectorInfoNode>> far_ends(
          GetConnectedObjects(PL_DIRECTION_EITHER, nullptr, nullptr));
      for (unsigned long i = 0; far_ends && i < far_ends->GetLength(); ++i) {
        const std::unique_ptr<CplConnector> connector(far_ends->ItemAt(i)->InstantiateConnector(project, 0));
        if (connector && connector->IsValid() != 0) connector->Disconnect(&project);
      }
    }
  }
  DeleteRecord();
  return CplItemObject::Delete();
}
