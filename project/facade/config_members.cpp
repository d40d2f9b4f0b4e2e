// The facade's members whose work is done in project/config/: each hands its
// arguments over as they are.
#include "project/config/config_dirs.h"
#include "project/config/design_criteria.h"
#include "project/config/project_card_values.h"
#include "project/config/std_import.h"
#include "project/core/config_classes.h"
#include "project/facade/cpl_ovr_lib.h"

// Gives callers of the facade the configuration work of pl::config: lookups between classes,
// names, slots and directories, the import of standard-basis decks, fix-ups of imported files, and
// the reading and saving of project card values. A call passes straight through, and results
// return both as the int and through the caller's buffers, references and lists. No argument is
// checked or copied into a local buffer on the way, so sizes and null pointers reach pl::config
// just as the caller gave them. Many neighbouring parameters share a type, which makes their order
// the main thing to keep when editing.
int CplOVRLib::GetConfigObjectName(unsigned long id, char* object) {
  return pl::config::GetConfigObjectName(id, object);
}

int CplOVRLib::GetStreamConfigObjectName(unsigned long id, char* object) {
  return pl::config::GetStreamConfigObjectName(id, object);
}

// The slot comes back in a CplString, so the caller has no buffer size to get right, unlike the
// two name lookups above that write through a char pointer.
int CplOVRLib::GetProjConfItemSlot(unsigned long id, CplString& slot) {
  return pl::config::GetProjConfItemSlot(id, slot);
}

int CplOVRLib::GetAreaConfItemSlot(unsigned long id, CplString& slot) {
  return pl::config::GetAreaConfItemSlot(id, slot);
}

int CplOVRLib::GetProjConfSetEntryClass(unsigned long set, unsigned long& entry) {
  return pl::config::GetProjConfSetEntryClass(set, entry);
}

// The reverse of GetProjConfSetEntryClass: the entry class goes in and the set class comes out.
// Both members have the same parameter types, so calling the wrong direction still compiles.
int CplOVRLib::GetProjConfSetClassFromEntryClass(unsigned long entry, unsigned long& set) {
  return pl::config::GetProjConfSetClassFromEntryClass(entry, set);
}

int CplOVRLib::GetAreaConfSetEntryClass(unsigned long set, unsigned long& entry) {
  return pl::config::GetAreaConfSetEntryClass(set, entry);
}

int CplOVRLib::GetAreaConfSetClassFromEntryClass(unsigned long entry, unsigned long& set) {
  return pl::config::GetAreaConfSetClassFromEntryClass(entry, set);
}

int CplOVRLib::GetAreaConfClassFromMultiClass(unsigned long multi, unsigned long& area_class) {
  return pl::config::GetAreaConfClassFromMultiClass(multi, area_class);
}

int CplOVRLib::GetFlatFileSetClassFromFileClass(unsigned long file_class, unsigned long& set) {
  return pl::config::GetFlatFileSetClassFromFileClass(file_class, set);
}

// Two results come from one call, each through its own char pointer. No sizes are passed, so both
// buffers must be large enough before the call.
int CplOVRLib::GetConfigAttribs(unsigned long id, char* file, char* title) {
  return pl::config::GetConfigAttribs(id, file, title);
}

int CplOVRLib::GetDefaultTextFileNameByClass(unsigned long id, char* name) {
  return pl::config::GetDefaultTextFileNameByClass(id, name);
}

int CplOVRLib::GetDefaultMultiCompNameByClass(unsigned long id, CplString& title) {
  return pl::config::GetDefaultMultiCompNameByClass(id, title);
}

int CplOVRLib::GetAllMultipleComponentAreaClassIds(CStrList& titles) {
  return pl::config::GetAllMultipleComponentAreaClassIds(titles);
}

int CplOVRLib::ImportSTDSpecs(const char* deck, PL_SPECS_TYPE type, const char* file, const char* project,
                              const char* scenario) {
  return pl::config::ImportSTDSpecs(deck, type, file, project, scenario);
}

// The four lists are of one type and are told apart by position alone: lower, upper, param_a,
// param_b. Exchanging two of them here would compile and silently mix up the columns.
int CplOVRLib::CalcDesCritData_Pres(char* file, CStrList& lower, CStrList& upper, CStrList& param_a, CStrList& param_b,
                                    int* count, int metric, unsigned long user_instance) {
  return pl::config::CalcDesCritData_Pres(file, lower, upper, param_a, param_b, count, metric, user_instance);
}

int CplOVRLib::CalcDesCritData_Temp(char* file, CStrList& lower, CStrList& upper, CStrList& param_a, CStrList& param_b,
                                    int* count, int metric, unsigned long user_instance) {
  return pl::config::CalcDesCritData_Temp(file, lower, upper, param_a, param_b, count, metric, user_instance);
}

// Has the same parameter list as CalcDesCritData_Pres, so the same lists and count can be handed
// to either. Only the name separates calculating from saving.
int CplOVRLib::SaveData_Pres(char* file, CStrList& lower, CStrList& upper, CStrList& param_a, CStrList& param_b,
                             int* count, int metric, unsigned long user_instance) {
  return pl::config::SaveData_Pres(file, lower, upper, param_a, param_b, count, metric, user_instance);
}

int CplOVRLib::SaveData_Temp(char* file, CStrList& lower, CStrList& upper, CStrList& param_a, CStrList& param_b,
                             int* count, int metric, unsigned long user_instance) {
  return pl::config::SaveData_Temp(file, lower, upper, param_a, param_b, count, metric, user_instance);
}

// The metric flag comes before user_instance. Both are integers that convert to each other, so a
// swapped call can compile without an error.
int CplOVRLib::DesCritFileUpdateAfterImport(char* file, int metric, unsigned long user_instance) {
  return pl::config::DesCritFileUpdateAfterImport(file, metric, user_instance);
}

int CplOVRLib::InvestAnalFileUpdateAfterImport(char* file, unsigned long user_instance) {
  return pl::config::InvestAnalFileUpdateAfterImport(file, user_instance);
}

int CplOVRLib::ConvertYearTo2DigitFormat(char* year) { return pl::config::ConvertYearTo2DigitFormat(year); }

int CplOVRLib::SearchCardValue(const char* cards, const char* prefix, int first, int last, char* value) {
  return pl::config::SearchCardValue(cards, prefix, first, last, value);
}

// Three lists of the same type follow the cards. Names and positions have the same types and order
// as the lists of GetImportedProjectSpecsCardPositions, so that member's lists can be passed
// straight on.
int CplOVRLib::GetProjectCardValues(const char* cards, CStrList& names, CStrList& positions, CStrList& values) {
  return pl::config::GetProjectCardValues(cards, names, positions, values);
}

int CplOVRLib::GetImportedProjectSpecsCardPositions(unsigned long user_instance, CStrList& names, CStrList& positions) {
  return pl::config::GetImportedProjectSpecsCardPositions(user_instance, names, positions);
}

int CplOVRLib::LoadProjectSpecsData(unsigned long user_instance, const char* project, const char* scenario) {
  return pl::config::LoadProjectSpecsData(user_instance, project, scenario);
}

// Takes names and values but no positions, so the list of positions used to read the cards must
// not be passed in place of the values.
int CplOVRLib::SaveProjectCardValues(unsigned long user_instance, const char* project, const char* scenario,
                                     CStrList& names, CStrList& values) {
  return pl::config::SaveProjectCardValues(user_instance, project, scenario, names, values);
}

int CplOVRLib::StdFileUpdateAfterImport(char* file, unsigned long user_instance) {
  return pl::config::StdFileUpdateAfterImport(file, user_instance);
}

// The length travels with the buffer here, so it must be the real size of dir; GetConfigLibDir
// below has no such parameter and relies on the caller's buffer being large enough.
int CplOVRLib::GetConfigBaseDir(unsigned long id, char* dir, unsigned long length) {
  return pl::config::GetConfigBaseDir(id, dir, length);
}

int CplOVRLib::GetConfigLibDir(unsigned long id, int metric, const char* subfolder, char* dir) {
  return pl::config::GetConfigLibDir(id, metric, subfolder, dir);
}
