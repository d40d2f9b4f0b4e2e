// Bringing one component of a project made by an older build to the current
// data layout: the rename rules of "UpdateInfo" for its model key, then a
// fixed sequence of changes, each bound to a build range and most of them to
// particular model keys or installation-bulk classes. The build compares
// unsigned, so an unstamped project (-1, 4294967295) takes no rule and only
// the two steps without a build condition (instrument scroll lists, the
// adjustment bulk stored again).
// The facade's members of the same names hand their arguments to these.
#pragma once

class CplEMLObject;
class CplODB;
class CplProjectObject;
class CplValueObject;

namespace pl::upgrade {

// 1 after the update; 0, with nothing done, for a null or invalid
// update-information file (opened for the call when closed).
int DoEquipUpdate(CplProjectObject* component, unsigned long build, CplODB* update_info);

// The combined tray/packing counts of a tower split into tray counts or
// packing heights by whether each section's material is a packing; 0 for a
// null or invalid component, an invalid template, or a tray-material scroll
// list without "PACKING MATLS...". Not committed.
int SplitDDTFields(CplProjectObject* component);

// Renames an equipment-model library item's primary sizing parameter slots:
// the value "CpPrimarySizingParameter" moves to "CpPrimarySizingParameterValue"
// before the name "Primary sizing parameter name" moves into it, each with its
// facets after the value; commits. 0 for a null or invalid item or one
// without the name slot.
int FixEMLUpdate(CplEMLObject* item);
int FixEMLUpdate(CplProjectObject& item);

}  // namespace pl::upgrade
