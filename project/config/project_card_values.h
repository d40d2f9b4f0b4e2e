// Values at fixed positions of a scenario's project cards, taken into its
// standard-basis configuration, and the start years of an imported standard
// basis brought into two-digit form.
// The facade's members of the same names hand their arguments to these.
#pragma once

#include "platform/lists/str_list.h"

namespace pl::config {

int ConvertYearTo2DigitFormat(char* year);
int SearchCardValue(const char* cards, const char* prefix, int first, int last, char* value);
int GetProjectCardValues(const char* cards, CStrList& names, CStrList& positions, CStrList& values);
int GetImportedProjectSpecsCardPositions(unsigned long user_instance, CStrList& names, CStrList& positions);
int LoadProjectSpecsData(unsigned long user_instance, const char* project, const char* scenario);
int SaveProjectCardValues(unsigned long user_instance, const char* project, const char* scenario, CStrList& names,
                          CStrList& values);
int StdFileUpdateAfterImport(char* file, unsigned long user_instance);

}  // namespace pl::config
