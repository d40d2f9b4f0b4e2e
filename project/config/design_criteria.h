// Fix-ups of files imported from older input decks: the design-pressure and
// design-temperature range tables of a design-criteria file, derived from
// its multiplier, increase and minimum values, and the interest rate of an
// investment-analysis file moved into the desired rate of return.
// The facade's members of the same names hand their arguments to these.
#pragma once

#include "platform/lists/str_list.h"

namespace pl::config {

int CalcDesCritData_Pres(char* file, CStrList& lower, CStrList& upper, CStrList& param_a, CStrList& param_b, int* count,
                         int metric, unsigned long user_instance);
int CalcDesCritData_Temp(char* file, CStrList& lower, CStrList& upper, CStrList& param_a, CStrList& param_b, int* count,
                         int metric, unsigned long user_instance);
int SaveData_Pres(char* file, CStrList& lower, CStrList& upper, CStrList& param_a, CStrList& param_b, int* count,
                  int metric, unsigned long user_instance);
int SaveData_Temp(char* file, CStrList& lower, CStrList& upper, CStrList& param_a, CStrList& param_b, int* count,
                  int metric, unsigned long user_instance);
int DesCritFileUpdateAfterImport(char* file, int metric, unsigned long user_instance);
int InvestAnalFileUpdateAfterImport(char* file, unsigned long user_instance);

}  // namespace pl::config
