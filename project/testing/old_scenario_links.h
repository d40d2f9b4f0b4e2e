// Writers of what older builds kept of the ties between a project's areas
// and its standard basis, and inside the standard basis: the numbers an
// area stores of its basis items, and a standard basis whose items name one
// another by number (contractors, workforces, contractor sets, power
// distribution, process control, panelboards), with the single-column unit
// substations and the misspelt "Pipline Area Flag" of older builds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/status.h"
#include "project/testing/old_scenario.h"

namespace pl::project::testing::old_scenario {

// The numbers an area stores of the basis items it is tied to, as texts; a
// number not given is no slot.
struct AreaLinkNumbers {
  std::optional<std::string> contractor_set;   // "CsContractorSetNumber"
  std::optional<std::string> unit_substation;  // "ArUnitSubstationIdentifier"
  std::optional<std::string> subordinate;      // "ArUnitSubstationSubordinateNumber"
  std::optional<std::string> control_centre;   // "ArPrimaryControlCenterReference"
  std::optional<std::string> panelboard;       // "ArLightPanelboardRefNumber"
};
// The slots of those numbers, for OldArea::slots (WriteArea).
OldSlots AreaLinkSlots(const AreaLinkNumbers& numbers);

// An entry of an item set: its name and values.
using OldSetEntry = OldIndexEntry;

// A numbered basis item (a contractor, a workforce, a contractor set): its
// number and values.
struct OldNumberedItem {
  int number;
  OldSlots values;
};

// A standard basis as older builds left it. Each list is written only when
// it is not empty; a set is the object of its class's default name.
struct OldStandardBasis {
  Build build = kUnstamped;
  OldSlots input_file;        // "Standard Basis Input File": "Country Base", "Pipline Area Flag", ...
  OldSlots electrical_specs;  // "Electrical Specs": "GpHighVoltage", "GpMediumVoltage"
  // "Conset Info", each also listed as a group of "_Group_List".
  std::vector<OldNumberedItem> contractor_sets;
  std::vector<OldNumberedItem> contractors;              // "Contract Description Info"
  std::vector<OldNumberedItem> construction_workforces;  // "Construction Workforce Info"
  std::vector<OldNumberedItem> engineering_workforces;   // "Engineering Workforce Info"
  std::vector<OldSetEntry> contractor_entries;   // set "Contract Description Info"
  std::vector<OldSetEntry> main_substations;     // "Power Main Info"
  std::vector<OldSetEntry> unit_substations;     // "Power Unit Info", one entry per substation
  std::vector<OldSetEntry> transmission_lines;   // "Power Line Info"
  std::vector<OldSetEntry> operation_centres;    // "Process Operation Centers Info"
  std::vector<OldSetEntry> control_centres;      // "Process Centers Info"
  std::vector<OldSetEntry> plc_centres;          // "Process PLC Centers Info"
  std::vector<OldSetEntry> special_centres;      // "Process Special Centers Info"
  std::vector<OldSetEntry> panelboards;          // "Panel Board Info"
};
// Writes the basis into `file` (made when missing), over what it holds of
// the same objects and slots.
Status WriteStandardBasis(const std::string& file, const OldStandardBasis& basis);

}  // namespace pl::project::testing::old_scenario
