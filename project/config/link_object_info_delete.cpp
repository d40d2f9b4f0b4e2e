// The information a deleted link leaves behind, removed when the link is
// deleted with its information: the values that the link wrote into the
// items it tied (link_object_info_set.cpp). The changed objects and the item
// sets whose cards read those values are committed.
//
// Every operation answers 0 when the classes do not fit it or a required
// object is not valid; otherwise 1, also when there was nothing to remove.
#include "project/config/config_item.h"
#include "project/config/link_object_info.h"
#include "project/core/class_ids.h"

namespace {

namespace info = pl::config::link_info;

using pl::classes::kAreaClass;
using pl::classes::kConstructionWorkforceClass;
using pl::classes::kContractDescriptionClass;
using pl::classes::kContractorSetClass;
using pl::classes::kEngineeringWorkforceClass;
using pl::classes::kPanelBoardClass;
using pl::classes::kPowerUnitClass;

// Removes a unit substation's identifier and subordinate number; true when
// either was there.
bool RemoveSubstation(CplObject& object, const char* identifier_slot, const char* subordinate_slot) {
  // Both removals run before the results are combined. Joined directly with ||, a removed
  // identifier would stop the second call and leave the subordinate number behind.
  const bool identifier = info::Remove(object, identifier_slot);
  const bool subordinate = info::Remove(object, subordinate_slot);
  return identifier || subordinate;
}

}  // namespace

// Picks the operation by link type, with this item as one end of the link and `other` as the
// other. Types without a case, kGeneralLink among them, answer 0. Which end holds the values
// differs by operation and by class, so each one decides for itself what to change and commit.
int CplProjectConfigItem::DeleteLinkObjectInfo(unsigned long type, CplObject& other) {
  switch (type) {
    case info::kConsetLink:
      return DeleteConsetLinkObjectInfo(other);
    case info::kAreaLink:
      return DeleteAreaLinkObjectInfo(other);
    case info::kPowerLink:
      return DeletePowerLinkObjectInfo(other);
    case info::kControlLink:
      return DeleteControlLinkObjectInfo(other);
    case info::kContractLink:
      return DeleteContractLinkObjectInfo(other);
    case info::kEngineeringWorkforceLink:
      return DeleteEWFLinkObjectInfo(other);
    case info::kConstructionWorkforceLink:
      return DeleteCWFLinkObjectInfo(other);
    case info::kPanelLink:
      return DeletePanelLinkObjectInfo(other);
    default:
      return 0;
  }
}

// The number sits in this item. The contractor set is only checked for class and validity and is
// not changed.
int CplProjectConfigItem::DeleteConsetLinkObjectInfo(CplObject& conset) {
  if (conset.ClassId() != kContractorSetClass || conset.IsValid() == 0) return 0;
  if (!info::IsProcessControl(ClassId()) && ClassId() != kPowerUnitClass) return 0;
  // Commits depend on a real removal, so a repeated call finds no number, commits nothing and
  // still answers 1.
  if (info::Remove(*this, "CsContractorSetNumber")) {
    Commit();
    info::CommitSet(info::kEngineeringScopeSet, *this);
  }
  return 1;
}

// The values sit in the area whatever this item is; its class only selects the slots. A class
// outside the four branches answers 0 before any commit, and only the area is committed, with no
// item set after it.
int CplProjectConfigItem::DeleteAreaLinkObjectInfo(CplObject& area) {
  if (area.ClassId() != kAreaClass) return 0;
  bool removed = false;
  if (ClassId() == kPowerUnitClass) {
    removed = RemoveSubstation(area, "ArUnitSubstationIdentifier", "ArUnitSubstationSubordinateNumber");
  } else if (ClassId() == kContractorSetClass) {
    removed = info::Remove(area, "CsContractorSetNumber");
  } else if (info::IsProcessControl(ClassId())) {
    removed = info::Remove(area, "ArPrimaryControlCenterReference");
  } else if (ClassId() == kPanelBoardClass) {
    removed = info::Remove(area, "ArLightPanelboardRefNumber");
  } else {
    return 0;
  }
  if (removed) area.Commit();
  return 1;
}

// The changed end depends on this item's class: a process control item or a panel board loses its
// own substation values, while for a contractor set the number is removed from `power`.
int CplProjectConfigItem::DeletePowerLinkObjectInfo(CplObject& power) {
  if (!info::IsPowerDistribution(power.ClassId())) return 0;
  if (info::IsProcessControl(ClassId())) {
    if (RemoveSubstation(*this, "PcUnitSubstationIdentifier", "PcUnitSubstationSubordinateNumber")) {
      Commit();
      // The values were in a process control item, but the set committed is the power unit set,
      // opened from the file of this item.
      info::CommitSet(info::kPowerUnitSet, *this);
    }
    return 1;
  }
  if (ClassId() == kContractorSetClass) {
    if (power.IsValid() == 0) return 0;
    if (info::Remove(power, "CsContractorSetNumber")) {
      power.Commit();
      // The set is opened from `power`, the object that changed, not from this contractor set.
      info::CommitSet(info::kEngineeringScopeSet, power);
    }
    return 1;
  }
  if (ClassId() == kPanelBoardClass) {
    if (RemoveSubstation(*this, "PbUnitSubstationIdentifier", "PbUnitSubstationSubordinateNumber")) {
      Commit();
      info::CommitSet(info::kPanelBoardSet, *this);
    }
    return 1;
  }
  return 0;
}

// The values sit in the control centre in both branches. The first removes the same two slots as
// the process control branch of DeletePowerLinkObjectInfo, reached here from the other end of the
// link, and so commits the same set.
int CplProjectConfigItem::DeleteControlLinkObjectInfo(CplObject& centre) {
  if (!info::IsProcessControl(centre.ClassId())) return 0;
  if (ClassId() == kPowerUnitClass) {
    if (RemoveSubstation(centre, "PcUnitSubstationIdentifier", "PcUnitSubstationSubordinateNumber")) {
      centre.Commit();
      info::CommitSet(info::kPowerUnitSet, centre);
    }
    return 1;
  }
  if (ClassId() == kContractorSetClass) {
    if (centre.IsValid() == 0) return 0;
    if (info::Remove(centre, "CsContractorSetNumber")) {
      centre.Commit();
      // Removing a contractor number from a centre commits two sets, the engineering scope set and
      // then the process centers set; the power side of this link type commits only the first.
      info::CommitSet(info::kEngineeringScopeSet, centre);
      info::CommitSet(info::kProcessCentersSet, centre);
    }
    return 1;
  }
  return 0;
}

int CplProjectConfigItem::DeleteContractLinkObjectInfo(CplObject& contract) {
  auto* group = dynamic_cast<CplProjectConfigItem*>(&contract);
  // The class number alone does not give access to the item's methods, so the cast must succeed as
  // well before the group can be used.
  if (contract.ClassId() != kContractDescriptionClass || group == nullptr || group->IsValid() == 0) return 0;
  // This item's class selects the slot to clear: an engineering workforce clears
  // "CsEngineeringWorkforceNumber". Any other class than the two workforces leaves null and
  // answers 0.
  const char* slot = ClassId() == kConstructionWorkforceClass  ? "CwWorkforceNumber"
                     : ClassId() == kEngineeringWorkforceClass ? "CsEngineeringWorkforceNumber"
                                                               : nullptr;
  if (slot == nullptr) return 0;
  // The value is in the description entry that the group names, not in the group itself. The
  // answer of Remove is passed on as the change flag, so an entry without the slot causes no
  // commit.
  return info::ChangeContractDescription(
      *group, [&](CplProjectConfigItem& entry) { return info::Remove(entry, slot); },
      info::DescriptionCommit::kEntryAndSet);
}

// Reaches the same slot as the engineering case of DeleteContractLinkObjectInfo with the ends
// swapped: here this item is the contract group and the workforce is only checked.
int CplProjectConfigItem::DeleteEWFLinkObjectInfo(CplObject& workforce) {
  if (workforce.ClassId() != kEngineeringWorkforceClass || workforce.IsValid() == 0) return 0;
  if (ClassId() != kContractDescriptionClass) return 0;
  return info::ChangeContractDescription(
      *this, [](CplProjectConfigItem& entry) { return info::Remove(entry, "CsEngineeringWorkforceNumber"); },
      info::DescriptionCommit::kEntryAndSet);
}

// This item is the contract group whose description entry is changed. The workforce must be valid
// and of its class, but it is neither read further nor committed.
int CplProjectConfigItem::DeleteCWFLinkObjectInfo(CplObject& workforce) {
  if (workforce.ClassId() != kConstructionWorkforceClass || workforce.IsValid() == 0) return 0;
  if (ClassId() != kContractDescriptionClass) return 0;
  return info::ChangeContractDescription(
      *this, [](CplProjectConfigItem& entry) { return info::Remove(entry, "CsConstructionWorkforceNumber"); },
      info::DescriptionCommit::kEntryAndSet);
}

// The counterpart of the panel board branch in DeletePowerLinkObjectInfo. There the panel board is
// this item, here it is the argument; either way the board loses the two values and is committed
// before its set.
int CplProjectConfigItem::DeletePanelLinkObjectInfo(CplObject& panel) {
  if (panel.ClassId() != kPanelBoardClass || !info::IsPowerDistribution(ClassId())) return 0;
  if (RemoveSubstation(panel, "PbUnitSubstationIdentifier", "PbUnitSubstationSubordinateNumber")) {
    panel.Commit();
    info::CommitSet(info::kPanelBoardSet, panel);
  }
  return 1;
}
