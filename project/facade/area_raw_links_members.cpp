// The facade's members for area links from stored numbers, whose work is done
// in project/config/: each hands its arguments over as they are.
#include "project/facade/cpl_ovr_lib.h"
#include "project/config/area_raw_links.h"

// The namespace must stay in the call: a bare FindPDItem would find this member first and call
// itself without end.
CplProjectConfigItem* CplOVRLib::FindPDItem(int id, int subordinate, unsigned long user_instance, const char* file,
                                            const char* project, const char* scenario) {
  return pl::objecttree::FindPDItem(id, subordinate, user_instance, file, project, scenario);
}
// Takes no `subordinate`, unlike FindPDItem; the pointer found goes back to the caller as it came,
// with no check for null here.
CplProjectConfigItem* CplOVRLib::FindPCItem(int id, unsigned long user_instance, const char* file, const char* project,
                                            const char* scenario) {
  return pl::objecttree::FindPCItem(id, user_instance, file, project, scenario);
}
CplProjectConfigItem* CplOVRLib::FindPBItem(int id, unsigned long user_instance, const char* file, const char* project,
                                            const char* scenario) {
  return pl::objecttree::FindPBItem(id, user_instance, file, project, scenario);
}
// `file`, `project` and `scenario` share one type, so a swapped pair would still compile; keep
// their order the same in declaration and call.
int CplOVRLib::SetLinkFromRawInfo(unsigned long type, CplObject* area, const char* file, const char* project,
                                  const char* scenario) {
  return pl::objecttree::SetLinkFromRawInfo(type, area, file, project, scenario);
}
// Takes the same arguments in the same order as SetLinkFromRawInfo.
int CplOVRLib::DeleteLinkFromRawInfo(unsigned long type, CplObject* area, const char* file, const char* project,
                                     const char* scenario) {
  return pl::objecttree::DeleteLinkFromRawInfo(type, area, file, project, scenario);
}
