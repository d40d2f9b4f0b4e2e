// CplProjectObject: the links of an area to the standard-basis items that
// serve it (contractor set, power distribution, process control, panel
// board), each mirrored in a reference slot of the area, and the defaults a
// new area receives.
#include <memory>
#include <string>

#include "platform/relations/relation_rows.h"
#include "project/core/class_ids.h"
#include "project/core/class_tests.h"
#include "project/core/model_tests.h"
#include "project/core/object_file_use.h"
#include "project/core/relation_types.h"
#include "project/objecttree/link_records.h"
#include "project/objecttree/object_files.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/upper_part_hooks.h"

namespace {

using pl::facade::ObjectFileUse;
using pl::objecttree::IsEmpty;
using pl::objecttree::NamedFile;
using pl::objecttree::NumberText;
using pl::objecttree::TextOrEmpty;
using pl::relations::Group;
using pl::relations::Relative;

using pl::classes::kAreaClass;
using pl::classes::kPowerUnitClass;
using pl::classes::kContractorSetClass;
using pl::relation_types::kAnyLink;
using pl::relation_types::kAreaLink;
using pl::relation_types::kContractorSetLink;
using pl::relation_types::kPanelboardLink;
using pl::relation_types::kPowerDistributionLink;
using pl::relation_types::kProcessControlLink;

struct DefaultSlot {
  const char* name;
  const char* value;
};
// Starting values for a new area, written by SetDefaultAreaSlots. The contractor set and light
// panelboard references have no default here, so those slots are not filled from this table.
constexpr DefaultSlot kDefaultAreaSlots[] = {
    {"ArUtilityLengthParameter", "0"},        {"ArUtilityStations", "-"},
    {"ArPipeRackLength", "0"},                {"ArPrimaryControlCenterReference", "1"},
    {"ArUnitSubstationIdentifier", "1"},      {"ArUnitSubstationSubordinateNumber", "0"},
    {"ArPileDesignRequirement", "PILE"},
};

// The item's entry slot, kept with a link to a set-group, power unit, process
// control or panel board item; none for other classes.
std::string LinkSlotName(CplObject& item) {
  // The entry slot becomes part of the link's identity in the relation rows, so writing and
  // deleting a link must use the same slot text. For other classes it is empty.
  const unsigned long id = item.ClassId();
  const bool names_entry = pl::classes::IsSetGroupInfoClass(id) != 0 || id == kPowerUnitClass ||
                           pl::classes::IsProcessControlClass(id) != 0 || pl::classes::IsPanelBoardClass(id) != 0;
  return names_entry ? TextOrEmpty(CplObject::OtherSlotName(item)) : std::string();
}

// The text of a slot of the item; nothing when absent, empty or blank.
std::optional<std::string> ItemText(CplObject& item, const char* slot) {
  // An absent slot, an unreadable value and blank text all give nothing, which lets the setters
  // below refuse to write a blank reference into the area.
  CplSlot value;
  CplString text;
  if (item.GetValue(slot, value) == 0 || value.GetValue(text) == 0 || text.IsBlank() != 0) return std::nullopt;
  return text.str();
}

}  // namespace

// Records a link from this area to the item in the link file, then mirrors the item's number in
// the area's reference slot. Only a valid item and an area of class kAreaClass are accepted.
int CplProjectObject::sL(unsigned long type, CplObject& item, int replace, int commit, int extra) {
  if (ClassId() != kAreaClass || item.IsValid() == 0) return 0;
  const auto link_file = NamedFile([&](char* out) { return GetLF(out); });
  if (!link_file) return 0;
  const Relative linked{TextOrEmpty(item.Fn()), TextOrEmpty(item.ObjectName()), static_cast<long>(item.ClassId()),
                        LinkSlotName(item)};
  const int result = pl::objecttree::RecordLink(*link_file, ObjectName(), type, linked, replace);
  // The slots follow only a link that was recorded. The outcome of the mirroring is dropped, so
  // the result speaks for the link row alone.
  if (result != 0) SetLinkObjectInfo(type, item, commit, extra);
  return result;
}

// Deletes the area's links of one type, narrowed by name, class and slot where given, and clears
// the mirrored slots when with_info is not 0. It returns 0 when there is no link file or no link
// list.
int CplProjectObject::dL(unsigned long type, const char* name, unsigned long class_id, const char* /*file*/,
                         const char* slot, int with_info) {
  const auto link_file = NamedFile([&](char* out) { return GetLF(out); });
  if (!link_file) return 0;
  // A project configuration item has to be named with its slot; without one the call stops before
  // any link is deleted.
  if (pl::classes::IsProjectConfigItemClass(class_id) != 0 && IsEmpty(slot)) return 0;
  // The links are collected before the write session opens, and the loop walks this list while
  // rows are being deleted from the file.
  const std::unique_ptr<TList<CplObjectInfoNode>> links(GetLinks(type, class_id));
  if (!links) return 0;
  ObjectFileUse session(*link_file, ObjectFileUse::Mode::kWrite);
  const std::string type_text = NumberText(type);
  const Group group{*link_file, ObjectName(), type_text};
  int result = 0;
  // With the link gone, the area's reference slots follow when asked to.
  const auto follow_up = [&](const std::string& linked_name, unsigned long linked_class, const std::string& entry) {
    // Without with_info the deleted row is success enough, and the area's slots keep their
    // numbers.
    if (with_info == 0) {
      result = 1;
      return;
    }
    // The linked item has to be opened because the slot clean-up checks its class. If it cannot be
    // opened the result is 0 although the row is gone, so 0 does not prove that the link still
    // exists.
    const std::unique_ptr<CplObject> linked(GetLinkToObject(linked_name.c_str(), linked_class, entry.c_str()));
    result = linked && linked->IsValid() != 0 ? DeleteLinkObjectInfo(type, *linked) : 0;
  };
  for (unsigned long i = 0; i < links->GetLength(); ++i) {
    const CplObjectInfoNode* link = links->ItemAt(i);
    const std::string own_file = TextOrEmpty(link->Fn());
    if (type == kAnyLink) {
      // Here each link is looked up under its own file, name, class and slot; the name and slot
      // arguments do not narrow the choice.
      const Relative own{own_file, TextOrEmpty(link->ObjectName()), static_cast<long>(link->ClassId()),
                         TextOrEmpty(link->SlotName())};
      if (const auto found = pl::relations::FindRelative(group, own); found.ok()) {
        result = pl::relations::DeleteRelative(group, *found).ok() ? 1 : 0;
      }
      if (result != 0) follow_up(own.name, link->ClassId(), own.slot);
      continue;
    }
    if (link->Relation() != type) continue;
    // An empty name, a class of 0 or an empty slot is filled in from the listed link and so
    // matches whatever it holds. With only a name given, for example, the name stays fixed while
    // class and slot come from each link in turn.
    const Relative asked{own_file, IsEmpty(name) ? TextOrEmpty(link->ObjectName()) : name,
                         static_cast<long>(class_id != 0 ? class_id : link->ClassId()),
                         IsEmpty(slot) ? TextOrEmpty(link->SlotName()) : slot};
    const auto found = pl::relations::FindRelative(group, asked);
    if (found.ok() && pl::relations::DeleteRelative(group, *found).ok()) {
      follow_up(asked.name, static_cast<unsigned long>(asked.class_id), asked.slot);
    }
  }
  return result;
}

// Chooses the slot writer by link type; an invalid type, or one without a mirrored slot, gives 0.
// The writers take extra only to share one signature and do not use it.
int CplProjectObject::SetLinkObjectInfo(unsigned long type, CplObject& item, int commit, int extra) {
  if (pl::models::IsValidLinkType(type) == 0) return 0;
  switch (type) {
    case kContractorSetLink:
      return SetConsetLinkObjectInfo(item, commit, extra);
    case kPowerDistributionLink:
      return SetPowerLinkObjectInfo(item, commit, extra);
    case kProcessControlLink:
      return SetControlLinkObjectInfo(item, commit, extra);
    case kPanelboardLink:
      return SetPanelLinkObjectInfo(item, commit, extra);
    default:
      return 0;
  }
}

int CplProjectObject::SetConsetLinkObjectInfo(CplObject& item, int commit, int) {
  if (item.ClassId() != kContractorSetClass || item.IsValid() == 0) return 0;
  // The number is the name of the item's entry slot, not a value stored in the item as with the
  // other three link types.
  const CplString number(TextOrEmpty(CplObject::OtherSlotName(item)).c_str());
  if (number.IsBlank() != 0) return 0;
  // A failed write only skips the commit. The result 1 means that the item had the right class and
  // a number, not that the slot was written.
  if (SetValue("CsContractorSetNumber", number, 0) != 0 && commit != 0) Commit();
  return 1;
}

int CplProjectObject::SetPowerLinkObjectInfo(CplObject& item, int commit, int) {
  if (item.ClassId() != kPowerUnitClass) return 0;
  const auto identifier = ItemText(item, "PdId");
  if (!identifier) return 0;
  int written = SetValue("ArUnitSubstationIdentifier", identifier->c_str(), 0);
  // The subordinate number is optional: without it only the identifier slot is written, and the
  // area's subordinate slot is left as it was.
  if (const auto subordinate = ItemText(item, "PdSubordinateId"); subordinate) {
    // Keeps the flag at 1 if either write succeeded, so an identifier already written is still
    // committed when the subordinate write fails.
    written = SetValue("ArUnitSubstationSubordinateNumber", subordinate->c_str(), 0) != 0 || written != 0 ? 1 : 0;
  }
  if (written != 0 && commit != 0) Commit();
  return 1;
}

int CplProjectObject::SetControlLinkObjectInfo(CplObject& item, int commit, int) {
  // A class test rather than a comparison with one id, matching the test that LinkSlotName uses
  // for these items.
  if (pl::classes::IsProcessControlClass(item.ClassId()) == 0) return 0;
  const auto identifier = ItemText(item, "PcId");
  if (!identifier) return 0;
  if (SetValue("ArPrimaryControlCenterReference", identifier->c_str(), 0) != 0 && commit != 0) Commit();
  return 1;
}

int CplProjectObject::SetPanelLinkObjectInfo(CplObject& item, int commit, int) {
  if (pl::classes::IsPanelBoardClass(item.ClassId()) == 0) return 0;
  const auto reference = ItemText(item, "PbPanelboardReferenceNumber");
  if (!reference) return 0;
  if (SetValue("ArLightPanelboardRefNumber", reference->c_str(), 0) != 0 && commit != 0) Commit();
  return 1;
}

// Counterpart of SetLinkObjectInfo with the same choice by type. Its helpers take no commit flag:
// they commit by themselves as soon as an attribute was removed.
int CplProjectObject::DeleteLinkObjectInfo(unsigned long type, CplObject& item) {
  if (pl::models::IsValidLinkType(type) == 0) return 0;
  switch (type) {
    case kContractorSetLink:
      return DeleteConsetLinkObjectInfo(item);
    case kPowerDistributionLink:
      return DeletePowerLinkObjectInfo(item);
    case kProcessControlLink:
      return DeleteControlLinkObjectInfo(item);
    case kPanelboardLink:
      return DeletePanelLinkObjectInfo(item);
    default:
      return 0;
  }
}

int CplProjectObject::DeleteConsetLinkObjectInfo(CplObject& item) {
  // The item serves as a check only; its number is not compared with the one in the area's slot
  // before that slot is removed.
  if (item.ClassId() != kContractorSetClass || item.IsValid() == 0) return 0;
  if (DeleteAttribute("CsContractorSetNumber") != 0) Commit();
  return 1;
}

int CplProjectObject::DeletePowerLinkObjectInfo(CplObject& item) {
  if (item.ClassId() != kPowerUnitClass) return 0;
  // Both results are taken before they are tested. Joined directly by ||, a successful first
  // deletion would skip the second and leave the subordinate number behind.
  const int identifier = DeleteAttribute("ArUnitSubstationIdentifier");
  const int subordinate = DeleteAttribute("ArUnitSubstationSubordinateNumber");
  if (identifier != 0 || subordinate != 0) Commit();
  return 1;
}

int CplProjectObject::DeleteControlLinkObjectInfo(CplObject& item) {
  if (pl::classes::IsProcessControlClass(item.ClassId()) == 0) return 0;
  // Returns 1 even when the slot was already absent; in that case there is nothing to commit.
  if (DeleteAttribute("ArPrimaryControlCenterReference") != 0) Commit();
  return 1;
}

int CplProjectObject::DeletePanelLinkObjectInfo(CplObject& item) {
  if (pl::classes::IsPanelBoardClass(item.ClassId()) == 0) return 0;
  if (DeleteAttribute("ArLightPanelboardRefNumber") != 0) Commit();
  return 1;
}

int CplProjectObject::SetDefaultAreaLinks() { return pl::objecttree::SetDefaultAreaLinks(*this); }

int CplProjectObject::SetDefaultAreaSlots() {
  CStrList names;
  CStrList values;
  // Names and values travel in two parallel lists, so each pass must append to both to keep the
  // positions paired.
  for (const DefaultSlot& slot : kDefaultAreaSlots) {
    names.Append(slot.name);
    values.Append(slot.value);
  }
  UnLoadAllSlots(names, values, 0);
  // Runs after the defaults are handed over, so the area's reference slots, such as control center
  // "1", are set before its links are made. None of the three results is checked, and the method
  // returns 1 regardless.
  SetDefaultAreaLinks();
  pl::objecttree::LinkAreaFromRawInfo(kAreaLink, this, nullptr, ProjectName(), ScenarioName());
  return 1;
}
