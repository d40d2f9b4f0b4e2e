/*
 * Turns plain descriptions of areas and standard bases into the slots that tie them together by
 * number. An area's numbers become a slot list for the caller to write, whereas a standard basis
 * goes straight into its file. The basis is written in stages while the file is open: plain slots,
 * numbered items, the group list, then the entry sets. The build stamp follows once the file is
 * closed. The first failure ends the work and skips the later stages.
 */
#include "project/testing/old_scenario_links.h"

#include <utility>

#include "platform/base/value_slot.h"
#include "project/core/build_stamps.h"
#include "project/testing/old_scenario_writing.h"

namespace pl::project::testing::old_scenario {
namespace {

// Numbered items are slots of their object named by the number, holding
// the item's values.
Status WriteNumberedItems(const std::string& file, const char* object, const std::vector<OldNumberedItem>& items) {
  // With no items the object is not even made, so a basis lacks the objects it gives nothing for.
  if (items.empty()) return Status::Ok();
  if (Status made = pl::core::EnsureObject(file, object); !made.ok()) return made;
  for (const OldNumberedItem& item : items) {
    const std::string number = std::to_string(item.number);
    // The slot is put with an empty text first, so an item without values still exists under its
    // number.
    if (Status put = pl::core::PutText(file, object, number, ""); !put.ok()) return put;
    CplGenericSlot values(0, file.c_str(), object, number.c_str(), 1);
    for (const OldSlot& value : item.values) {
      if (values.SetValue(value.name.c_str(), value.text.c_str(), 0) == 0) {
        return Status::IoError("the value '" + value.name + "' of item " + number + " of '" + object +
                               "' cannot be written");
      }
    }
  }
  return Status::Ok();
}

Status WriteGroupList(const std::string& file, const std::vector<OldNumberedItem>& contractor_sets) {
  // Contractor sets must be written before this runs, since that step makes "Conset Info" and
  // nothing here does.
  if (contractor_sets.empty()) return Status::Ok();
  std::string groups;
  for (const OldNumberedItem& item : contractor_sets) {
    if (!groups.empty()) groups += '\n';
    // Numbers are joined by line breaks with none at the end: items 1 and 3 give "1", a line
    // break, then "3".
    groups += std::to_string(item.number);
  }
  return pl::core::PutText(file, "Conset Info", "_Group_List", groups);
}

Status WriteSet(const std::string& file, const char* object, const std::vector<OldSetEntry>& entries) {
  if (entries.empty()) return Status::Ok();
  if (Status made = pl::core::EnsureObject(file, object); !made.ok()) return made;
  return WriteListedEntries(file, object, kEntriesSlot, kEntryPrefix, entries);
}

}  // namespace

OldSlots AreaLinkSlots(const AreaLinkNumbers& numbers) {
  // The table points at the caller's optionals instead of copying them, and its order is the order
  // of the resulting slots.
  const std::pair<const char*, const std::optional<std::string>*> named[] = {
      {"CsContractorSetNumber", &numbers.contractor_set},
      {"ArUnitSubstationIdentifier", &numbers.unit_substation},
      {"ArUnitSubstationSubordinateNumber", &numbers.subordinate},
      {"ArPrimaryControlCenterReference", &numbers.control_centre},
      {"ArLightPanelboardRefNumber", &numbers.panelboard},
  };
  OldSlots slots;
  for (const auto& [slot, number] : named) {
    // Only a number that was not given is dropped; one given as an empty text still becomes a
    // slot.
    if (number->has_value()) slots.push_back({slot, **number, ""});
  }
  return slots;
}

Status WriteStandardBasis(const std::string& file, const OldStandardBasis& basis) {
  {
    // The enclosing braces end this object's life, and so close the file, before Stamp is given
    // the same path.
    WritableFile open(file);
    if (!open.status().ok()) return open.status();
    const std::pair<const char*, const OldSlots*> objects[] = {
        {"Standard Basis Input File", &basis.input_file},
        {"Electrical Specs", &basis.electrical_specs},
    };
    for (const auto& [object, slots] : objects) {
      // PutSlots makes a missing object, so without this test an empty list would leave an empty
      // object behind.
      if (slots->empty()) continue;
      if (Status put = PutSlots(file, object, *slots); !put.ok()) return put;
    }
    const std::pair<const char*, const std::vector<OldNumberedItem>*> numbered[] = {
        {"Conset Info", &basis.contractor_sets},
        {"Contract Description Info", &basis.contractors},
        {"Construction Workforce Info", &basis.construction_workforces},
        {"Engineering Workforce Info", &basis.engineering_workforces},
    };
    for (const auto& [object, items] : numbered) {
      if (Status put = WriteNumberedItems(file, object, *items); !put.ok()) return put;
    }
    if (Status put = WriteGroupList(file, basis.contractor_sets); !put.ok()) return put;
    // "Contract Description Info" is also among the numbered objects above, so it can hold
    // numbered slots and listed entries side by side.
    const std::pair<const char*, const std::vector<OldSetEntry>*> sets[] = {
        {"Contract Description Info", &basis.contractor_entries},
        {"Power Main Info", &basis.main_substations},
        {"Power Unit Info", &basis.unit_substations},
        {"Power Line Info", &basis.transmission_lines},
        {"Process Operation Centers Info", &basis.operation_centres},
        {"Process Centers Info", &basis.control_centres},
        {"Process PLC Centers Info", &basis.plc_centres},
        {"Process Special Centers Info", &basis.special_centres},
        {"Panel Board Info", &basis.panelboards},
    };
    for (const auto& [object, entries] : sets) {
      if (Status put = WriteSet(file, object, *entries); !put.ok()) return put;
    }
  }
  return Stamp(file, pl::core::kStandardBasisFileInformation, basis.build);
}

}  // namespace pl::project::testing::old_scenario
