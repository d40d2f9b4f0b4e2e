// The information a new link writes into the items it ties: a process-control
// centre records its unit substation, an area its contractor set, a contract
// its workforces, and so on. The changed objects and the item sets whose
// cards read the value are committed as the commit flags allow, so that the
// cards follow the link at once.
//
// Every operation answers 0 when the classes do not fit it, a required
// object is not valid or the value to pass on is empty; otherwise 1, also
// when the value itself could not be written (nothing is committed then).
#include <optional>
#include <string>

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

// A unit substation's "PdId" and (when given) "PdSubordinateId" into the two
// slots of `to`; nothing when "PdId" is empty, else whether either was written.
std::optional<bool> PassSubstation(CplObject& from, CplObject& to, const char* identifier_slot,
                                   const char* subordinate_slot) {
  const auto identifier = info::FilledText(from, "PdId");
  if (!identifier) return std::nullopt;
  bool written = info::Write(to, identifier_slot, *identifier);
  if (const auto subordinate = info::FilledText(from, "PdSubordinateId")) {
    written = info::Write(to, subordinate_slot, *subordinate) || written;
  }
  return written;
}

// A value into a slot of `to`; nothing when there is no value (it was empty),
// else whether it was written.
std::optional<bool> PassValue(const std::optional<std::string>& value, CplObject& to, const char* slot) {
  if (!value) return std::nullopt;
  return info::Write(to, slot, *value);
}

}  // namespace

int CplProjectConfigItem::SetLinkObjectInfo(unsigned long type, CplObject& other, int commit_here, int commit_there) {
  switch (type) {
    case info::kConsetLink:
      return SetConsetLinkObjectInfo(other, commit_here, commit_there);
    case info::kAreaLink:
      return SetAreaLinkObjectInfo(other, commit_here, commit_there);
    case info::kPowerLink:
      return SetPowerLinkObjectInfo(other, commit_here, commit_there);
    case info::kControlLink:
      return SetControlLinkObjectInfo(other, commit_here, commit_there);
    case info::kContractLink:
      return SetContractLinkObjectInfo(other, commit_here, commit_there);
    case info::kEngineeringWorkforceLink:
      return SetEWFLinkObjectInfo(other, commit_here, commit_there);
    case info::kConstructionWorkforceLink:
      return SetCWFLinkObjectInfo(other, commit_here, commit_there);
    case info::kPanelLink:
      return SetPanelLinkObjectInfo(other, commit_here, commit_there);
    default:
      // The general link carries no information; any other type is no link.
      return 0;
  }
}

int CplProjectConfigItem::SetConsetLinkObjectInfo(CplObject& other, int commit_here, int /*commit_there*/) {
  if (other.ClassId() != kContractorSetClass || other.IsValid() == 0) return 0;
  if (!info::IsProcessControl(ClassId()) && !info::IsPowerDistribution(ClassId())) return 0;
  const auto written = PassValue(info::FilledSlotName(other), *this, "CsContractorSetNumber");
  if (!written) return 0;
  if (*written && commit_here != 0) {
    Commit();
    info::CommitSetOfEntries(ClassId(), *this);
  }
  return 1;
}

int CplProjectConfigItem::SetAreaLinkObjectInfo(CplObject& area, int /*commit_here*/, int commit_there) {
  if (area.ClassId() != kAreaClass) return 0;
  std::optional<bool> written;
  if (ClassId() == kPowerUnitClass) {
    written = PassSubstation(*this, area, "ArUnitSubstationIdentifier", "ArUnitSubstationSubordinateNumber");
  } else if (ClassId() == kContractorSetClass) {
    written = PassValue(info::FilledSlotName(*this), area, "CsContractorSetNumber");
  } else if (info::IsProcessControl(ClassId())) {
    written = PassValue(info::FilledText(*this, "PcId"), area, "ArPrimaryControlCenterReference");
  } else if (ClassId() == kPanelBoardClass) {
    written = PassValue(info::FilledText(*this, "PbPanelboardReferenceNumber"), area, "ArLightPanelboardRefNumber");
  }
  if (!written) return 0;
  if (*written && commit_there != 0) area.Commit();
  return 1;
}

int CplProjectConfigItem::SetPowerLinkObjectInfo(CplObject& power, int commit_here, int commit_there) {
  if (!info::IsPowerDistribution(power.ClassId())) return 0;
  if (info::IsProcessControl(ClassId())) {
    const auto written =
        PassSubstation(power, *this, "PcUnitSubstationIdentifier", "PcUnitSubstationSubordinateNumber");
    if (!written) return 0;
    if (*written && commit_here != 0) Commit();
    return 1;
  }
  if (ClassId() == kContractorSetClass) {
    const auto written = PassValue(info::FilledSlotName(*this), power, "CsContractorSetNumber");
    if (!written) return 0;
    if (*written && commit_there != 0) {
      power.Commit();
      info::CommitSetOfEntries(power.ClassId(), *this);
    }
    return 1;
  }
  if (ClassId() == kPanelBoardClass) {
    const auto written =
        PassSubstation(power, *this, "PbUnitSubstationIdentifier", "PbUnitSubstationSubordinateNumber");
    if (!written) return 0;
    if (*written && commit_here != 0) {
      Commit();
      info::CommitSet(info::kPanelBoardSet, power);
    }
    return 1;
  }
  return 0;
}

int CplProjectConfigItem::SetControlLinkObjectInfo(CplObject& centre, int /*commit_here*/, int commit_there) {
  if (!info::IsProcessControl(centre.ClassId())) return 0;
  std::optional<bool> written;
  if (ClassId() == kPowerUnitClass) {
    written = PassSubstation(*this, centre, "PcUnitSubstationIdentifier", "PcUnitSubstationSubordinateNumber");
  } else if (ClassId() == kContractorSetClass) {
    written = PassValue(info::FilledSlotName(*this), centre, "CsContractorSetNumber");
  }
  if (!written) return 0;
  if (*written && commit_there != 0) {
    centre.Commit();
    info::CommitSetOfEntries(centre.ClassId(), centre);
  }
  return 1;
}

int CplProjectConfigItem::SetContractLinkObjectInfo(CplObject& contract, int /*commit_here*/, int commit_there) {
  auto* group = dynamic_cast<CplProjectConfigItem*>(&contract);
  if (contract.ClassId() != kContractDescriptionClass || group == nullptr || group->IsValid() == 0) return 0;
  const char* slot = ClassId() == kConstructionWorkforceClass  ? "CwWorkforceNumber"
                     : ClassId() == kEngineeringWorkforceClass ? "CsEngineeringWorkforceNumber"
                                                               : nullptr;
  const auto number = info::FilledSlotName(*this);
  if (slot == nullptr || !number) return 0;
  const auto commit = commit_there == 0                          ? info::DescriptionCommit::kNothing
                      : ClassId() == kConstructionWorkforceClass ? info::DescriptionCommit::kEntry
                                                                 : info::DescriptionCommit::kEntryAndSet;
  return info::ChangeContractDescription(
      *group, [&](CplProjectConfigItem& entry) { return info::Write(entry, slot, *number); }, commit);
}

int CplProjectConfigItem::SetEWFLinkObjectInfo(CplObject& workforce, int /*commit_here*/, int commit_there) {
  if (workforce.ClassId() != kEngineeringWorkforceClass || workforce.IsValid() == 0) return 0;
  if (ClassId() != kContractDescriptionClass) return 0;
  const auto number = info::FilledSlotName(workforce);
  if (!number) return 0;
  return info::ChangeContractDescription(
      *this, [&](CplProjectConfigItem& entry) { return info::Write(entry, "CsEngineeringWorkforceNumber", *number); },
      commit_there != 0 ? info::DescriptionCommit::kEntryAndSet : info::DescriptionCommit::kNothing);
}

int CplProjectConfigItem::SetCWFLinkObjectInfo(CplObject& workforce, int /*commit_here*/, int commit_there) {
  if (workforce.ClassId() != kConstructionWorkforceClass || workforce.IsValid() == 0) return 0;
  if (ClassId() != kContractDescriptionClass) return 0;
  const auto number = info::FilledSlotName(workforce);
  if (!number) return 0;
  return info::ChangeContractDescription(
      *this, [&](CplProjectConfigItem& entry) { return info::Write(entry, "CsConstructionWorkforceNumber", *number); },
      commit_there != 0 ? info::DescriptionCommit::kEntryAndSet : info::DescriptionCommit::kNothing);
}

int CplProjectConfigItem::SetPanelLinkObjectInfo(CplObject& panel, int /*commit_here*/, int commit_there) {
  if (panel.ClassId() != kPanelBoardClass || !info::IsPowerDistribution(ClassId())) return 0;
  const auto written = PassSubstation(*this, panel, "PbUnitSubstationIdentifier", "PbUnitSubstationSubordinateNumber");
  if (!written) return 0;
  if (*written && commit_there != 0) {
    panel.Commit();
    info::CommitSet(info::kPanelBoardSet, panel);
  }
  return 1;
}
