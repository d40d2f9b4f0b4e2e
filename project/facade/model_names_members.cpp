// The facade's name members, whose work is done in project/core/: each hands
// its arguments over as they are.
#include "project/core/model_names.h"
#include "project/facade/cpl_ovr_lib.h"

// The key is 14 characters, padded or cut: "DCP CENTRIF" gains three blanks, and "DCP CENTRIFUGAL
// PUMP" becomes "DCP CENTRIFUGA".
int CplOVRLib::GetPELORINModel(const char* code, char* key) { return pl::names::GetPELORINModel(code, key); }
int CplOVRLib::ExtractEquipModelAndName(const char* text, char* key, char* name) {
  return pl::names::ExtractEquipModelAndName(text, key, name);
}
// Takes a bare key, whereas ExtractCodesAndName also splits off the name that follows it.
int CplOVRLib::ExtractModelCodes(const char* key, char* category, char* type) {
  return pl::names::ExtractModelCodes(key, category, type);
}
int CplOVRLib::ExtractCodesAndName(const char* text, char* category, char* type, char* name) {
  return pl::names::ExtractCodesAndName(text, category, type, name);
}
int CplOVRLib::GetAreaDisplayName(const char* internal, char* display) {
  return pl::names::GetAreaDisplayName(internal, display);
}
// The output buffer stands between the two inputs, unlike in the other name members, where the
// outputs come last.
int CplOVRLib::GetAreaInternalName(const char* display, char* internal, const char* project_file) {
  return pl::names::GetAreaInternalName(display, internal, project_file);
}
// The class decides whether a prefix is added: 3205 turns "S1" into "__PREMAP_STREAM__S1", while
// 3105 gives 0.
int CplOVRLib::GetStreamInternalName(const char* display, unsigned long stream_class, char* internal) {
  return pl::names::GetStreamInternalName(display, stream_class, internal);
}
int CplOVRLib::GetStreamDisplayName(const char* internal, unsigned long stream_class, char* display) {
  return pl::names::GetStreamDisplayName(internal, stream_class, display);
}
int CplOVRLib::GetDwgSlot(PL_DWG_TYPE kind, const char* suffix, char* slot) {
  return pl::names::GetDwgSlot(kind, suffix, slot);
}
int CplOVRLib::GetDwgRefClassName(PL_REF_CLASS_TYPE type, char* name) {
  return pl::names::GetDwgRefClassName(type, name);
}
// The type is written only for a known name, so after a 0 the caller's old value is still there.
int CplOVRLib::GetDwgRefClassType(const char* name, PL_REF_CLASS_TYPE& type) {
  return pl::names::GetDwgRefClassType(name, type);
}
