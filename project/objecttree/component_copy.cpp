// CplProjectObject: copying a component's or an area's values from an item of
// another project. Values cross in base units: they are read with the source
// project's units loaded and written with the destination's, one set of
// units being loaded at a time.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/lists/str_list.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/upper_part_hooks.h"
#include "project/objecttree/valid_project.h"

namespace {

constexpr const char* kLocationFacet = "Loc";

const char* const kComponentIdentitySlots[] = {
    "__pl__REFERENCE_NUMBER", "DIRECT COSTS", "ITEM COSTS REPORT FILE", "object name", "Display Name",
    "CpItemDescription",      "type",         "__pl_PID_Is_Attached",   "__pl__INTERNAL_NUMBER",
};
const char* const kPortPrefixes[] = {"_in_", "_ex_", "_vap_ex_", "_ll_ex_", "_hl_ex_"};
constexpr int kLastPortNumber = 10;
const char* const kDrawingPrefixes[] = {"__pl_Block_", "__pl_PFD_", "__pl_PID_", "__pl_Plot_Plan_"};

const char* const kAreaOwnSlots[] = {
    "__pl__REFERENCE_NUMBER",          "type", "ArUnitSubstationIdentifier", "ArUnitSubstationSubordinateNumber",
    "ArPrimaryControlCenterReference", "ArAreaReferenceNumber", "ArReportGroupTitle", "ArReportGroupNumber",
};

// The slots of a component that a copy never takes over, by what is kept.
std::vector<std::string> ComponentExclusions(int keep_connections, int keep_drawings) {
  std::vector<std::string> slots(std::begin(kComponentIdentitySlots), std::end(kComponentIdentitySlots));
  if (keep_connections == 0) {
    slots.emplace_back("__STREAMS__IN");
    slots.emplace_back("__STREAMS__EX");
    for (const char* prefix : kPortPrefixes) {
      for (int n = 0; n <= kLastPortNumber; ++n) slots.push_back(std::string(prefix) + "_" + std::to_string(n));
    }
  }
  if (keep_drawings == 0) {
    for (const char* prefix : kDrawingPrefixes) {
      slots.push_back(std::string(prefix) + "Insertion Point");
      slots.push_back(std::string(prefix) + "Vertex list");
    }
  }
  return slots;
}

// Takes every entry of each of `slots` and of its facet slot out of `names`,
// the others keeping their order and numbers. One pass over the list: an
// area names a slot for each of its items, and all of them go.
void RemoveWithFacetSlots(const CplValueObject& object, CStrList& names, const std::vector<std::string>& slots) {
  std::unordered_set<std::string> gone(slots.begin(), slots.end());
  for (const std::string& slot : slots) {
    CplString facet_slot;
    if (object.GetSlotFacetName(slot.c_str(), facet_slot) != 0) gone.insert(facet_slot.str());
  }
  CStrList kept;
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    std::uint64_t data = 0;
    const char* name = names.GetTextAt(i, &data);
    if (!gone.contains(name)) kept.Append(name, data);
  }
  if (kept.GetLength() != names.GetLength()) names = kept;
}

using pl::objecttree::IsValidProject;

// Reads `names` of `source` into `copy` with the source project's units
// loaded, then loads the destination's; answers whether the destination's
// units were loaded before.
template <typename Read>
bool ReadInSourceUnits(CplProject& source_project, CplProject& project, Read&& read) {
  const bool was_loaded = project.IsUnitsLoaded() != 0;
  if (was_loaded) project.UnloadUnits();
  source_project.LoadUnits(1);
  read();
  source_project.UnloadUnits();
  project.LoadUnits(1);
  return was_loaded;
}

}  // namespace

int CplProjectObject::CopyComponentInfo(CplValueObject* source, CplProject* source_project, CplProject* project,
                                        int keep_connections, int keep_drawings) {
  CplGenericObjectInMemory copy(UserInstance(), FnWithPath().c_str());
  CStrList names;
  if (source == nullptr || source->IsValid() == 0 || copy.IsValid() == 0 || !IsValidProject(source_project) ||
      !IsValidProject(project) || source->GetSlots(names, 0, 1) == 0) {
    return 0;
  }
  RemoveWithFacetSlots(*source, names, ComponentExclusions(keep_connections, keep_drawings));
  ReadInSourceUnits(*source_project, *project,
                    [&] { pl::objecttree::GetValuesInBaseUOM(source, source_project, names, &copy); });

  names.RemoveAll();
  copy.GetSlots(names, 0, 1);
  for (const std::string& name : names.Texts()) {
    if (CplString(name.c_str()).IsBlank() != 0 || IsFacetSlot(name.c_str()) != 0) continue;
    CplFacet location;
    if (copy.GetFacet(name.c_str(), kLocationFacet, location) != 0) copy.DeleteFacet(name.c_str(), kLocationFacet);
  }
  pl::objecttree::SetValuesInUOM(this, source_project, names, &copy);
  return 1;
}

int CplProjectObject::CopyAreaInfo(CplProjectObject* source, CplProject* source_project, CplProject* project) {
  CplGenericObjectInMemory copy(UserInstance(), FnWithPath().c_str());
  CStrList names;
  if (source == nullptr || source->IsValid() == 0 || !IsValidProject(source_project) || !IsValidProject(project) ||
      copy.IsValid() == 0 || source->GetSlots(names, 0, 1) == 0) {
    return 0;
  }
  RemoveAreaSlots(names);
  const bool was_loaded = ReadInSourceUnits(
      *source_project, *project, [&] { pl::objecttree::GetAreaValuesInBaseUOM(source, source_project, names, &copy); });
  names.RemoveAll();
  copy.GetSlots(names, 0, 0);
  pl::objecttree::SetAreaValuesInUOM(this, source_project, names, &copy);
  if (!was_loaded) project->UnloadUnits();
  return 1;
}

int CplProjectObject::RemoveAreaSlots(CStrList& names) {
  std::vector<std::string> slots(std::begin(kAreaOwnSlots), std::end(kAreaOwnSlots));
  CStrList items;
  GetEquipment(items, 1);
  for (const std::string& item : items.Texts()) slots.push_back(item);
  RemoveWithFacetSlots(*this, names, slots);
  return 1;
}
