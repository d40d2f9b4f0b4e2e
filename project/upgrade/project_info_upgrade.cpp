/*
 * Brings the simulator name recorded in a scenario's projinfo file up to date by looking it up in
 * a small table of old and new names.
 */
#include "project/upgrade/project_info_upgrade.h"

#include <cstring>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/fs/path_text.h"

namespace pl::upgrade {
namespace {

struct SimulatorRename {
  const char* old_name;
  const char* new_name;
};
constexpr SimulatorRename kSimulatorRenames[] = {
    {"Velorax", "Flowmar"},
    {"Brondell's TRELIX", "Velora TRELIX"},
};

}  // namespace

int UpdateProjInfoFileToCurVer(unsigned long user_instance, const char* dir, const char* /*project*/,
                               const char* /*scenario*/, int program_build) {
  if (program_build <= 2000) return 0;
  // A null directory is treated as an empty one.
  const std::string file = pl::fs::Join(dir != nullptr ? dir : "", "projinfo");
  CplGenericObject information(user_instance, file.c_str(), "Project Information");
  if (information.IsValid() == 0) return 0;
  char format[256] = {};
  if (information.GetValue("Input File Format", format, sizeof format) == 0) return 0;
  for (const SimulatorRename& rename : kSimulatorRenames) {
    // The whole name must match, case included, so "velorax" stays as it is. After a rename, a
    // second run finds "Flowmar", which is no old name in the table, and returns 0.
    if (std::strcmp(format, rename.old_name) == 0) {
      return information.SetValue("Input File Format", rename.new_name, 0);
    }
  }
  return 0;
}

}  // namespace pl::upgrade
