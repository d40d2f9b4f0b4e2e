// The facade's members for the equipment, external-file, flat-file and insulation
// updates, done in project/upgrade/: each hands its arguments over as they are.
#include "project/facade/cpl_ovr_lib.h"
#include "project/upgrade/equipment_update.h"
#include "project/upgrade/flat_file_update.h"
#include "project/upgrade/insulation_split.h"

// Both builds are unsigned long and the three texts are const char*, so the compiler accepts them
// in a wrong order; program_build goes before project_build.
int CplOVRLib::UpdateExtFilesToCurVer(unsigned long user_instance, const char* dir, const char* project,
                                      const char* scenario, unsigned long program_build,
                                      unsigned long project_build) {
  return pl::upgrade::UpdateExtFilesToCurVer(user_instance, dir, project, scenario, program_build, project_build);
}

// The second argument is passed on in spite of its name, so whatever a caller gives still reaches
// pl::upgrade.
int CplOVRLib::DoFlatFileUpdate(CplProjectConfig* config, unsigned long unused) {
  return pl::upgrade::DoFlatFileUpdate(config, unused);
}

int CplOVRLib::DoUpdateInsulationFiles(CplProjectConfig* config, unsigned long class_id) {
  return pl::upgrade::DoUpdateInsulationFiles(config, class_id);
}

int CplOVRLib::ReadSplitInsulFiles(const char* path) { return pl::upgrade::ReadSplitInsulFiles(path); }

// Here class_id comes before user_instance, while UpdateExtFilesToCurVer starts with
// user_instance. Both have the same type, so a swap would compile.
int CplOVRLib::SetInternalMapForInsulation(unsigned long class_id, unsigned long user_instance, const char* project,
                                           const char* scenario, const char* scenario_dir) {
  return pl::upgrade::SetInternalMapForInsulation(class_id, user_instance, project, scenario, scenario_dir);
}

// The pointers go on without a null test here, and the result comes back unchanged, so its meaning
// is settled by pl::upgrade::DoEquipUpdate.
int CplOVRLib::DoEquipUpdate(CplProjectObject* component, unsigned long build, CplODB* update_info) {
  return pl::upgrade::DoEquipUpdate(component, build, update_info);
}

int CplOVRLib::SplitDDTFields(CplProjectObject* component) { return pl::upgrade::SplitDDTFields(component); }

int CplOVRLib::FixEMLUpdate(CplEMLObject* item) { return pl::upgrade::FixEMLUpdate(item); }
