// The handlers of the project-level card groups and their set commits.
#include "project/objecttree/cpl_project.h"

// Gives the card-group handlers and set commits of the project accessor their bodies, each of
// which answers 0 and does nothing else. The parameters are left unnamed because none is read, so
// a null name or file makes no difference to the answer. No object is opened, written or removed,
// and the file handle passed in is left as it was; a group object given to a handler stays in
// place.
int CplProject::ProcessInputUnitsGroup(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*) {
  return 0;
}
int CplProject::ProcessOutputUnitsGroup(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*) {
  return 0;
}
int CplProject::ProcessIGroup(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*) { return 0; }
int CplProject::ProcessAGroup(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*) { return 0; }
int CplProject::ProcessXGroup(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*) { return 0; }
int CplProject::ProcessGGroup(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*) { return 0; }
int CplProject::ProcessERGroup(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*) { return 0; }
int CplProject::ProcessDWGGroup(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*) {
  return 0;
}
int CplProject::ProcessPSGroup(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*) { return 0; }
int CplProject::ProcessTGroup(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*) { return 0; }
int CplProject::ProcessRGroup(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*) { return 0; }
// From here on the handlers take a trailing int as well, so their function pointers have another
// type than those above, and a caller needs a separate table or overload for each shape. The int
// is not read: zero and non-zero give the same answer.
int CplProject::ProcessCDGroup(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*, int) {
  return 0;
}
int CplProject::ProcessCSGroup(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*, int) {
  return 0;
}
int CplProject::ProcessENGroup(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*, int) {
  return 0;
}
int CplProject::ProcessWGroup(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*, int) {
  return 0;
}
int CplProject::ProcessPDGroup(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*, int) {
  return 0;
}
int CplProject::ProcessPCGroup(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*, int) {
  return 0;
}
int CplProject::ProcessPBGroup(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*, int) {
  return 0;
}
// The set commits get neither a group name nor a specs type, only the file and three strings. They
// keep no state, so calling one before, after or without its handler gives the same 0.
int CplProject::DoCDSetCommit(CplODB*, const char*, const char*, const char*) { return 0; }
int CplProject::DoCSSetCommit(CplODB*, const char*, const char*, const char*) { return 0; }
int CplProject::DoENSetCommit(CplODB*, const char*, const char*, const char*) { return 0; }
int CplProject::DoWSetCommit(CplODB*, const char*, const char*, const char*) { return 0; }
int CplProject::DoPDSetCommit(CplODB*, const char*, const char*, const char*) { return 0; }
int CplProject::DoPCSetCommit(CplODB*, const char*, const char*, const char*) { return 0; }
int CplProject::DoPBSetCommit(CplODB*, const char*, const char*, const char*) { return 0; }
