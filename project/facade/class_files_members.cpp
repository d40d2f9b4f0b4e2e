// The facade's class-file members, whose work is done in project/core/: each
// hands its arguments over as they are.
#include "project/core/class_files.h"
#include "project/core/install_bulk_classes.h"
#include "project/facade/cpl_ovr_lib.h"

// `object` is not const, so a string literal cannot be passed; callers need a char array.
unsigned long CplOVRLib::GetClassId(const char* file, char* object) { return pl::classes::GetClassId(file, object); }
// Asks the class files first and the install bulk files only when those have no answer, so a class
// known to both keeps its class file. Success is reported as exactly 1, whatever nonzero value the
// first lookup gave.
int CplOVRLib::GetClassFile(unsigned long id, CplString& file) {
  if (pl::classes::GetClassFile(id, file) != 0) return 1;
  // A local string takes the bulk answer, so a failed bulk lookup leaves nothing of its own in the
  // caller's `file`.
  CplString bulk_file;
  if (pl::bulks::GetInstallBulkFile(id, bulk_file) == 0) return 0;
  file = bulk_file;
  return 1;
}
// No buffer length is passed in this or the other char* members, so the caller's buffer must have
// room for the whole name and its terminating zero.
int CplOVRLib::GetProcessRF(char* file) { return pl::classes::GetProcessRF(file); }
int CplOVRLib::GetProcessCF(char* file) { return pl::classes::GetProcessCF(file); }
int CplOVRLib::GetProjectRF(char* file) { return pl::classes::GetProjectRF(file); }
int CplOVRLib::GetProjectCF(char* file) { return pl::classes::GetProjectCF(file); }
int CplOVRLib::GetClassIdCF(unsigned long id, char* file) { return pl::classes::GetClassIdCF(id, file); }
int CplOVRLib::GetClassIdRF(unsigned long id, char* file) { return pl::classes::GetClassIdRF(id, file); }
int CplOVRLib::GetStreamsListObject(unsigned long id, char* object) {
  return pl::classes::GetStreamsListObject(id, object);
}
int CplOVRLib::GetStreamTypeFromClass(unsigned long id, char* type) {
  return pl::classes::GetStreamTypeFromClass(id, type);
}
unsigned long CplOVRLib::GetStreamClassFromType(const char* type) { return pl::classes::GetStreamClassFromType(type); }
int CplOVRLib::GetStreamPrefix(unsigned long id, char* prefix) { return pl::classes::GetStreamPrefix(id, prefix); }
int CplOVRLib::GetLinePrefix(unsigned long id, char* prefix) { return pl::classes::GetLinePrefix(id, prefix); }
int CplOVRLib::GetLineSegmentPrefix(unsigned long id, char* prefix) {
  return pl::classes::GetLineSegmentPrefix(id, prefix);
}
int CplOVRLib::GetLineBaseF(unsigned long id, char* file) { return pl::classes::GetLineBaseF(id, file); }
int CplOVRLib::GetLineSegmentBaseF(unsigned long id, char* file) { return pl::classes::GetLineSegmentBaseF(id, file); }
