// Inside the project layer: equipment model keys and names, area and stream
// display and internal names, and drawing-reference names, in the forms the
// facade's members of the same names give. The members hand over to these.
#pragma once

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/core/pl_types.h"

namespace pl::names {

int GetPELORINModel(const char* code, char* key);
int ExtractEquipModelAndName(const char* text, char* key, char* name);
int ExtractModelCodes(const char* key, char* category, char* type);
int ExtractCodesAndName(const char* text, char* category, char* type, char* name);
int GetAreaDisplayName(const char* internal, char* display);
int GetAreaInternalName(const char* display, char* internal, const char* project_file);
int GetStreamInternalName(const char* display, unsigned long stream_class, char* internal);
int GetStreamDisplayName(const char* internal, unsigned long stream_class, char* display);
int GetDwgSlot(PL_DWG_TYPE kind, const char* suffix, char* slot);
int GetDwgRefClassName(PL_REF_CLASS_TYPE type, char* name);
int GetDwgRefClassType(const char* name, PL_REF_CLASS_TYPE& type);

}  // namespace pl::names
