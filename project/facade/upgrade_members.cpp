// The facade's members whose work is done in project/upgrade/ (and, for a
// cost library, beside the libraries): each hands its arguments over as they are.
#include "project/facade/cpl_ovr_lib.h"
#include "project/libraries/library_upgrade.h"
#include "project/upgrade/area_links.h"
#include "project/upgrade/area_upgrade.h"
#include "project/upgrade/contracts_update.h"
#include "project/upgrade/cost_basis_date.h"
#include "project/upgrade/database_files.h"
#include "project/upgrade/design_criteria_upgrade.h"
#include "project/upgrade/equipment_connectivity.h"
#include "project/upgrade/index_update.h"
#include "project/upgrade/project_upgrade.h"
#include "project/upgrade/project_info_upgrade.h"
#include "project/upgrade/relation_upgrades.h"
#include "project/upgrade/schedule_upgrade.h"
#include "project/upgrade/simulator_files_upgrade.h"
#include "project/upgrade/std_links.h"
#include "project/upgrade/std_update.h"

// Upgrade calls for relations, design criteria, schedules, links and libraries are routed to
// pl::upgrade or pl::libraries, and the result is returned as it came. Most members add no check
// of their own; the exceptions are a null test on one project pointer and one member that drops
// arguments. Argument order differs between members and the compiler can't catch a mix-up of const
// char pointers: the relation and connection calls take project, scenario, file, while the
// schedule, STD and index calls take the file before project and scenario.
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

// Works on a CplODB the caller already holds, where the file-level calls above take names. The
// reference means there must be a real object; null can't be passed.
int CplOVRLib::UpgradeRelationObject(CplODB& file, const char* object) {
  return pl::upgrade::UpgradeRelationObject(file, object);
}

// init_design_criteria_library calls this with the path of DESIGN before it initialises the
// library on that path. The scenario may be null on that route and is passed on as null.
int CplOVRLib::UpdatedDesCritToCurVer(unsigned long user_instance, const char* design_file, const char* project,
                                      const char* scenario) {
  return pl::upgrade::UpdatedDesCritToCurVer(user_instance, design_file, project, scenario);
}

// Only the file and the build reach the implementation. The user instance, path, project and
// scenario are accepted and ignored, so changing them at a call site has no effect on the update.
int CplOVRLib::DoDesCritUpdate(CplODB* file, unsigned long build, unsigned long /*user_instance*/,
                               const char* /*design_file*/, const char* /*project*/, const char* /*scenario*/) {
  return pl::upgrade::DoDesCritUpdate(file, build);
}

// Takes no build number, whereas DoSCHDUpdate takes one as its first argument, ahead of the user
// instance. Both of those are unsigned long, so exchanging them compiles without complaint.
int CplOVRLib::UpdateSCHDToCurVer(unsigned long user_instance, const char* schedule_file, const char* project,
                                  const char* scenario) {
  return pl::upgrade::UpdateSCHDToCurVer(user_instance, schedule_file, project, scenario);
}

int CplOVRLib::DoSCHDUpdate(unsigned long build, unsigned long user_instance, const char* schedule_file,
                            const char* project, const char* scenario) {
  return pl::upgrade::DoSCHDUpdate(build, user_instance, schedule_file, project, scenario);
}

// The one member here that returns a pointer instead of an int status. The pointer is handed back
// untouched: it is neither tested for null nor released here.
CplODB* CplOVRLib::CreateSCHDFile(unsigned long user_instance, const char* schedule_file) {
  return pl::upgrade::CreateSCHDFile(user_instance, schedule_file);
}

// The build comes last here and is a signed int, while the Do...Update members take it as an
// unsigned long. The second argument is a directory, not a file path.
int CplOVRLib::UpdateProjInfoFileToCurVer(unsigned long user_instance, const char* dir, const char* project,
                                          const char* scenario, int program_build) {
  return pl::upgrade::UpdateProjInfoFileToCurVer(user_instance, dir, project, scenario, program_build);
}

int CplOVRLib::DoAreaUpdate(CplProjectObject* area, unsigned long build, CplODB* update_info) {
  return pl::upgrade::DoAreaUpdate(area, build, update_info);
}

// The project is a reference, so a caller holding a pointer must test it before dereferencing it
// for this call.
int CplOVRLib::UpdateCostBasisDate(CplProject& project, int fill_missing) {
  return pl::upgrade::UpdateCostBasisDate(project, fill_missing);
}

// Takes a directory and an extension alone, with no project or scenario, so the caller must have
// worked out the directory beforehand.
int CplOVRLib::DeleteDatabaseFiles(const char* dir, const char* extension) {
  return pl::upgrade::DeleteDatabaseFiles(dir, extension);
}

int CplOVRLib::UpdateSimulatorUnitsFile(unsigned long build, CplProject* project) {
  return pl::upgrade::UpdateSimulatorUnitsFile(build, project);
}

int CplOVRLib::UpdateMappingsFile(unsigned long build, CplProject* project) {
  return pl::upgrade::UpdateMappingsFile(build, project);
}

int CplOVRLib::RemoveEquipmentConnectivity(CplProject* project) {
  return pl::upgrade::RemoveEquipmentConnectivity(project);
}

// This member and DoLibUpdate go to pl::libraries; the rest of the members here go to pl::upgrade.
int CplOVRLib::UpdateLibraryToCurVer(CplLibrary* library) { return pl::libraries::UpdateLibraryToCurVer(library); }

int CplOVRLib::DoLibUpdate(CplLibrary* entry, unsigned long build, CplODB* update_info) {
  return pl::libraries::DoLibUpdate(entry, build, update_info);
}

// The implementation takes a reference, so the null test has to happen before the dereference. A
// null project yields 0 and the implementation is not called.
int CplOVRLib::CreateProjectLinksFromRaw(CplProject* project) {
  return project != nullptr ? pl::upgrade::CreateProjectLinksFromRaw(*project) : 0;
}

int CplOVRLib::CreateSTDLinksFromRaw(unsigned long user_instance, const char* file, const char* project,
                                     const char* scenario) {
  return pl::upgrade::CreateSTDLinksFromRaw(user_instance, file, project, scenario);
}

// The path is the second argument, after the user instance and before project and scenario. The
// link calls around it that take a path share this order.
int CplOVRLib::DeleteAllProjectLinks(unsigned long user_instance, const char* basis_file, const char* project,
                                     const char* scenario) {
  return pl::upgrade::DeleteAllProjectLinks(user_instance, basis_file, project, scenario);
}

int CplOVRLib::DeleteAllSTDLinks(unsigned long user_instance, const char* file, const char* project,
                                 const char* scenario) {
  return pl::upgrade::DeleteAllSTDLinks(user_instance, file, project, scenario);
}

int CplOVRLib::CleanAreaLinkInfo(unsigned long user_instance, const char* basis_file, const char* project,
                                 const char* scenario) {
  return pl::upgrade::CleanAreaLinkInfo(user_instance, basis_file, project, scenario);
}

// The build leads and the user instance follows, the same order as in DoSCHDUpdate, DoIndexUpdate
// and DoSTDUpdate.
int CplOVRLib::DoCDCSUpdate(unsigned long build, unsigned long user_instance, const char* file, const char* project,
                            const char* scenario) {
  return pl::upgrade::DoCDCSUpdate(build, user_instance, file, project, scenario);
}

// Unlike CreateProjectLinksFromRaw, this passes the project on as a pointer, so a null one reaches
// the implementation.
int CplOVRLib::UpdateProjectToCurVer(CplProject* project) { return pl::upgrade::UpdateProjectToCurVer(project); }

int CplOVRLib::DoIndexUpdate(unsigned long build, unsigned long user_instance, const char* file, const char* project,
                             const char* scenario) {
  return pl::upgrade::DoIndexUpdate(build, user_instance, file, project, scenario);
}

int CplOVRLib::UpdateSTDToCurVer(unsigned long user_instance, const char* file, const char* project,
                                 const char* scenario) {
  return pl::upgrade::UpdateSTDToCurVer(user_instance, file, project, scenario);
}

// Takes the same file, project and scenario as UpdateSTDToCurVer, with the build placed in front.
int CplOVRLib::DoSTDUpdate(unsigned long build, unsigned long user_instance, const char* file, const char* project,
                           const char* scenario) {
  return pl::upgrade::DoSTDUpdate(build, user_instance, file, project, scenario);
}
