// The facade's members whose work is done in project/upgrade/ (and, for a
// cost library, beside the libraries): each hands its arguments over as they are.
#include "project/facade/cpl_ovr_lib.h"
#include "project/libraries/library_upgrade.h"
#include "project/upgrade/design_criteria_upgrade.h"
#include "project/upgrade/link_rebuild.h"
#include "project/upgrade/relation_upgrades.h"

int CplOVRLib::UpgradeRelationFile(const char* project, const char* scenario, const char* file) {
  return pl::upgrade::UpgradeRelationFile(project, scenario, file);
}

int CplOVRLib::UpgradeConnectionFile(const char* project, const char* scenario, const char* file) {
  return pl::upgrade::UpgradeConnectionFile(project, scenario, file);
}

int CplOVRLib::UpgradeAllRelationFiles(const char* project, const char* scenario) {
  return pl::upgrade::UpgradeAllRelationFiles(project, scenario);
}

int CplOVRLib::UpgradeAllConnectionsFiles(const char* project, const char* scenario) {
  return pl::upgrade::UpgradeAllConnectionsFiles(project, scenario);
}

int CplOVRLib::UpgradeRelationObject(CplODB& file, const char* object) {
  return pl::upgrade::UpgradeRelationObject(file, object);
}

int CplOVRLib::UpdatedDesCritToCurVer(unsigned long user_instance, const char* design_file, const char* project,
                                      const char* scenario) {
  return pl::upgrade::UpdatedDesCritToCurVer(user_instance, design_file, project, scenario);
}

int CplOVRLib::UpdateLibraryToCurVer(CplLibrary* library) { return pl::libraries::UpdateLibraryToCurVer(library); }

int CplOVRLib::CreateProjectLinksFromRaw(CplProject* project) {
  return project != nullptr ? pl::upgrade::CreateProjectLinksFromRaw(*project) : 0;
}

int CplOVRLib::CreateSTDLinksFromRaw(unsigned long user_instance, const char* file, const char* project,
                                     const char* scenario) {
  return pl::upgrade::CreateSTDLinksFromRaw(user_instance, file, project, scenario);
}

int CplOVRLib::DoCDCSUpdate(unsigned long build, unsigned long user_instance, const char* file, const char* project,
                            const char* scenario) {
  return pl::upgrade::DoCDCSUpdate(build, user_instance, file, project, scenario);
}
