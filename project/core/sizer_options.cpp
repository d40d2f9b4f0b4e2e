// The stored names of the simulator types and the sizer options of a
// simulation case's object file.
#include "project/core/sizer_options.h"

#include <string>

#include "project/core/buffers.h"
#include "project/core/object_file_slots.h"

namespace {

using pl::facade::kSizerOptionsObject;

// Indexed by the type's value, so the order must follow the enum, with "No Simulator" first.
// GetSimulatorType reads these names back, so a changed spelling must be known there too.
constexpr const char* kStoredNames[] = {"No Simulator",  "Flowmar", "WinSim",  "Chemstations",
                                        "Velora TRELIX", "SimSci",  "Sorvane", "Pacific Simulation"};
constexpr const char* kEquipmentInformation = "equipment information";

}  // namespace

namespace pl::facade {

// `name` must have room for kShortTextBufferSize characters; on a refused type it is left
// untouched.
int GetSimSourceType(PL_SIMULATOR_TYPE type, char* name) {
  if (name == nullptr || type < PL_SIMULATOR_NONE || type > PL_SIMULATOR_PACIFIC) return 0;
  return pl::facade::CopyOut(kStoredNames[type], name, pl::facade::kShortTextBufferSize) ? 1 : 0;
}

int AddSizerOptions(const char* file, PL_SIMULATOR_TYPE type, const char* project) {
  if (file == nullptr || *file == '\0' || !pl::core::OpenFileForWriting(file).ok()) return 0;
  int result = 0;
  // Options already in the file are left as they are and the answer is 0. The second object is
  // tried only after the first was made, and slots are written only when both exist.
  if (!pl::core::ObjectExists(file, kSizerOptionsObject) && pl::core::CreateObject(file, kSizerOptionsObject).ok() &&
      pl::core::CreateObject(file, kEquipmentInformation).ok()) {
    // Zeroed because an out-of-range type writes nothing into it; "source type" is then stored as
    // an empty text.
    char source[512] = {};
    GetSimSourceType(type, source);
    // Project "demo" gives "demo.srp", a null project ".srp". The string needs a name of its own
    // because the table below keeps a pointer into it.
    const std::string report = std::string(project != nullptr ? project : "") + ".srp";
    const struct {
      const char* object;
      const char* slot;
      const char* value;
    } slots[] = {
        {kSizerOptionsObject, "report name", report.c_str()},
        {kSizerOptionsObject, "units of measure file name", "ZYRUNTUN"},
        {kSizerOptionsObject, "append report", "yes"},
        {kSizerOptionsObject, "source type", source},
        {kEquipmentInformation, "component name", "OVR Component"},
        {kEquipmentInformation, "user interaction", "no"},
        {kSizerOptionsObject, "source sub type", ""},
        {kSizerOptionsObject, "design criteria file", "DESIGN"},
        {kSizerOptionsObject, "utility specifications file", "UTILITY"},
        {kSizerOptionsObject, "OVR project information file", "ovrproj"},
        {kSizerOptionsObject, "OVR map process object file", "ovrproc"},
    };
    result = 1;
    for (const auto& slot : slots) {
      // One failed slot makes the answer 0, but the remaining slots are still written.
      if (!pl::core::PutText(file, slot.object, slot.slot, slot.value).ok()) result = 0;
    }
  }
  // Reached on every path once the file has been opened for writing, also when no options were
  // made.
  pl::IgnoreFailure(pl::core::SaveAndCloseFile(file), "the answer says whether the options were made");
  return result;
}

}  // namespace pl::facade
