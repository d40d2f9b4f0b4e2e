// The facade's attachment members, whose work is done in
// project/objecttree/: each hands its arguments over as they are.
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/attachments.h"

int CplOVRLib::IsPIDAttached(CplProjectObject* item) { return pl::objecttree::IsPIDAttached(item); }
int CplOVRLib::IsVolModAttached(CplProjectObject* item) { return pl::objecttree::IsVolModAttached(item); }
int CplOVRLib::GetAttachedPID(CplProjectObject* item, CplString& file) {
  return pl::objecttree::GetAttachedPID(item, file);
}
int CplOVRLib::GetAttachedPIDWithPath(CplProjectObject* item, CplString& path) {
  return pl::objecttree::GetAttachedPIDWithPath(item, path);
}
int CplOVRLib::IsSizedwithQXR(CplProjectObject* item, CplString& tool, CplString& temporary_file,
                              CplString& design_file) {
  return pl::objecttree::IsSizedwithQXR(item, tool, temporary_file, design_file);
}
