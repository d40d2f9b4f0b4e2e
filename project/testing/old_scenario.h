// Writers of a scenario's files as older builds of the system left them, for
// the tests of the version upgrade and for the tool make_old_scenario. They
// write object files by path (a scenario directory joined to the file name,
// or any file path) in the layouts the upgrade reads, and answer a Status
// naming what failed. Writers of further kinds of old files sit beside this
// one, each in its own file, in the same namespace.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/status.h"

namespace pl::project::testing::old_scenario {

// A build stamp, or none (an unstamped file, which reads as build -1).
using Build = std::optional<int>;
inline constexpr Build kUnstamped = std::nullopt;

// One slot as an older build wrote it: a text, or, with units, a number
// (`text` then holds the number).
struct OldSlot {
  std::string name;
  std::string text;
  std::string units;
};
using OldSlots = std::vector<OldSlot>;

// Writes the slots into `object` of `file` (both made when missing).
Status WriteSlots(const std::string& file, const std::string& object, const OldSlots& slots);

// Stamps `info_object` of `file` with `build`, or removes its stamp; the
// object is made when missing.
Status Stamp(const std::string& file, const char* info_object, Build build);
// The project file "proj" of a scenario ("Project File Information").
Status StampProject(const std::filesystem::path& scenario, Build build);

// An index entry of an area: its name and its values, old slot names such
// as "IxMaterialFromCodeOfAccountOldPos" among them.
struct OldIndexEntry {
  std::string name;
  OldSlots values;
};

// What an older build kept in an area of "proj".
struct OldArea {
  std::string object;  // the area's object name; the area must exist
  OldSlots slots;      // "ArVesselWindDesignRequired", "ArInsulationSchedule", ...
  std::vector<OldIndexEntry> material_index;  // set 2363
  std::vector<OldIndexEntry> manhour_index;   // set 2362
};
Status WriteArea(const std::filesystem::path& scenario, const OldArea& area);

// Entries of a set in `object` of an open `file`: `entries_slot` names each
// entry slot (`entry_prefix` and a number from 1) by a facet valued with the
// entry's name; the entry slot holds the entry's values, as texts.
Status WriteEntries(const std::string& file, const std::string& object, const char* entries_slot,
                    const char* entry_prefix, const std::vector<OldIndexEntry>& entries);

// What an older build kept in a component of "proj": its old slots, such as
// "CpCodeOfAccountOldPos", "CpGasFlowrate", "CpLiquidVolumeGallonsBarrels" or
// "CpNumberTraysPackedHeightTopSection"; the component must exist.
Status WriteComponent(const std::filesystem::path& scenario, const std::string& object, const OldSlots& slots);

// A design-criteria file in the older layout: every value in the one object
// "Design Criteria"; any object of the current layout is removed.
Status WriteOlderLayoutDesign(const std::string& file, const OldSlots& values, Build build);

// A design-criteria file in the current layout: "Global", "Compressors"
// (with "Compressor Overdesign Factor" `compressor_factor`) and the stamp,
// and `recirculation` as further objects, each holding
// "FLASH CONFIG RECIR HX DELTAT" as the number 10 in the given units.
struct RecirculationUnits {
  std::string object;
  std::string units;
};
Status WriteCurrentLayoutDesign(const std::string& file, Build build, const std::string& compressor_factor,
                                const std::vector<RecirculationUnits>& recirculation);

// A schedule file as older builds left it: its information object, stamped
// or not, and nothing else.
Status WriteSchedule(const std::string& file, Build build);

// The values of "Project Information" in the scenario's "projinfo", such as
// the simulator "Input File Format" older builds recorded.
Status WriteProjectInformation(const std::filesystem::path& scenario, const OldSlots& values);

}  // namespace pl::project::testing::old_scenario
