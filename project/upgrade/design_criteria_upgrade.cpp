#include "project/upgrade/design_criteria_upgrade.h"

#include <cstdint>
#include <string>

#include "platform/base/odb.h"
#include "platform/fs/path_text.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/settings/registry.h"
#include "platform/ui/message_box.h"
#include "platform/ui/progress.h"
#include "project/core/build_stamps.h"
#include "project/core/object_file_slots.h"
#include "project/core/unit_system.h"
#include "project/upgrade/file_stamps.h"
#include "project/upgrade/newer_file_warning.h"

namespace pl::upgrade {
namespace {

constexpr const char* kOlderLayoutObject = "Design Criteria";
constexpr const char* kGlobalObject = "Global";
constexpr const char* kRecirculationSlot = "FLASH CONFIG RECIR HX DELTAT";

bool InProject(const char* project) { return project != nullptr && *project != '\0'; }

// The template design criteria of a unit system; empty when the template
// projects directory is not set.
std::string TemplateDesignFile(bool metric) {
  char dir[260] = {};
  if (OVRRegGetInstallDir("TemplateProjectsDir", dir, sizeof dir) == 0 || dir[0] == '\0') return {};
  return pl::fs::Join(pl::fs::Join(dir, metric ? "US_Metric/BaseCase" : "US_IP/BaseCase"), "DESIGN");
}

bool MetricUnits(const char* design_file, const char* project, const char* scenario) {
  if (InProject(project)) {
    int metric = 0;  // a project whose units cannot be told takes inch-pound units
    return pl::facade::GetProjectUnits(project, scenario, metric) != 0 && metric == 1;
  }
  // Outside a project the file's path tells: a "\met\" part means metric.
  const std::string path = pl::fs::FoldCase(pl::fs::NormalizeSeparators(design_file));
  return path.find("/met/") != std::string::npos;
}

// Rebuilds an older-layout file: its values go into "Global" of a copy of
// the template built beside it ("_NEW"), which then replaces the file in one
// step. The "_OLD" copy the values are read from goes only once "Global"
// holds them; on any failure the file is left as it was.
void ChangeToCurrentLayout(CplODB& design, const char* project, const char* scenario) {
  const std::string path = design.DB();
  const std::string old_copy = path + "_OLD";
  const std::string new_file = path + "_NEW";
  if (!pl::core::CopyObjectFile(path, old_copy).ok()) return;
  if (!pl::core::OpenFileForReading(old_copy).ok()) return;  // the copy stays beside the file

  CStrList names;
  CStrList values;
  CplODB old_values(design.UserInstance(), old_copy.c_str());
  const bool loaded = old_values.LoadAllSlots(kOlderLayoutObject, names, values) != 0;
  pl::IgnoreFailure(pl::core::CloseFile(old_copy), "nothing was written to the copy");
  const std::string template_file = TemplateDesignFile(MetricUnits(path.c_str(), project, scenario));
  if (!loaded || template_file.empty() || !pl::core::CopyObjectFile(template_file, new_file).ok()) return;

  bool built = false;
  {
    CplODB rebuilt(design.UserInstance(), new_file.c_str());
    if (rebuilt.Open(1) != 0) {
      built = pl::core::EnsureObject(new_file, kGlobalObject).ok() &&
              rebuilt.UnLoadAllSlots(kGlobalObject, names, values) != 0;
      if (built && rebuilt.ObjectExists(kOlderLayoutObject) != 0) {
        built = pl::core::DeleteObject(new_file, kOlderLayoutObject).ok();
      }
      rebuilt.Close(1);
    }
  }
  if (built) {
    // The copy closes the open file it replaces; it is opened again for the
    // steps that follow, as whoever opened it left it.
    built = pl::core::CopyObjectFile(new_file, path).ok();
    pl::IgnoreFailure(pl::core::OpenFileForWriting(path), "the steps that follow open the file themselves");
  }
  pl::IgnoreFailure(pl::core::DeleteObjectFile(new_file), "a leftover beside the file is rebuilt next time");
  if (built) pl::IgnoreFailure(pl::core::DeleteObjectFile(old_copy), "its values are in \"Global\" now");
}

// The units the recirculation difference takes: "DELTA F" for none or the
// bare "DEG ", else "DELTA " and the old units after their first four
// characters ("DEG C" gives "DELTA C"; a text of four characters or fewer
// adds nothing).
std::string DeltaUnits(const std::string& old_units) {
  if (CplString(old_units.c_str()).IsBlank() != 0 || old_units == "DEG ") return "DELTA F";
  return "DELTA " + (old_units.size() > 4 ? old_units.substr(4) : std::string());
}

void ConvertRecirculationUnits(CplODB& file) {
  std::string notes = "Updating Design Criteria to change unit for DC_FLASH_RECIR_HX_DELTAT from Deg to DELTA\n";
  status_write(5, 3, notes.c_str());
  const std::string path = file.DB();
  CStrList objects;
  if (file.GetObjects(objects) != 0) {
    for (const std::string& object : objects.Texts()) {
      auto value = pl::core::ReadTypedSlot(path, object, kRecirculationSlot);
      if (!value.ok() || value->kind != pl::core::TypedSlot::Kind::kNumber) continue;
      if (pl::core::PutNumber(path, object, kRecirculationSlot, value->number, DeltaUnits(value->units)).ok()) {
        notes += object;
      }
    }
  }
  pl::IgnoreFailure(pl::core::EnsureObject(path, pl::core::kDesignCriteriaFileInformation),
                    "the notes are a record for the user only");
  pl::IgnoreFailure(pl::core::PutText(path, pl::core::kDesignCriteriaFileInformation, "UpdaterNotes", notes),
                    "the notes are a record for the user only");
}

}  // namespace

int UpdatedDesCritToCurVer(unsigned long user_instance, const char* design_file, const char* project,
                           const char* scenario) {
  if (design_file == nullptr || *design_file == '\0') return 0;
  CplODB design(user_instance, design_file);
  if (design.IsValid() == 0) return 0;
  const bool was_open = design.IsOpen() != 0;
  if (design.Open(0) == 0) return 0;

  const pl::core::ProgramBuild program = pl::core::GetProgramBuild();
  const std::optional<int> stamped =
      StampedBuild(design_file, pl::core::kDesignCriteriaFileInformation, "the design criteria are not upgraded");
  if (!stamped) {
    if (!was_open) design.Close(0);
    return 0;
  }
  const int stamp = *stamped;
  if (!InProject(project)) {
    WarnOfNewerFile(stamp, "Design Criteria Warning",
                    "This design criteria has been updated by a newer version of this software. Therefore, this "
                    "standard basis may not function properly.  ",
                    "Additionally, if you decide to save this standard basis in this version, the design criteria "
                    "may become permanently corrupted.");
  }
  if (design.ObjectExists(kOlderLayoutObject) != 0) ChangeToCurrentLayout(design, project, scenario);
  if (stamp < program.number) {
    status_init("Updating design criteria file");
    DoDesCritUpdate(&design, static_cast<unsigned long>(stamp));
    status_close();
  }
  const int written = pl::core::WriteBuildStamp(design_file, pl::core::kDesignCriteriaFileInformation).ok() ? 1 : 0;
  if (!was_open) design.Close(1);
  return written;
}

int DoDesCritUpdate(CplODB* file, unsigned long build) {
  if (file == nullptr || file->IsValid() == 0) return 0;
  const bool was_open = file->IsOpen() != 0;
  if (!was_open && file->Open(1) == 0) return 0;
  const std::uint32_t file_build = static_cast<std::uint32_t>(build);
  if (file_build <= 4005) {
    pl::IgnoreFailure(pl::core::PutText(file->DB(), "Compressors", "Compressor Overdesign Factor", "1.1"),
                      "a file without the compressor object has no factor to change");
  }
  if (file_build <= 1802) ConvertRecirculationUnits(*file);
  if (!was_open) file->Close(1);
  return 1;
}

}  // namespace pl::upgrade
