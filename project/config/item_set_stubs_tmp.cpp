/*
 * Gives part of CplProjectConfigItemSet bodies that do no work: card writing, grid exchange and
 * default values return 0 without touching their arguments. After GetData or GetExceptionData the
 * count and lists therefore still hold what the caller put in.
 */
#include "project/config/config_item_set.h"
int CplProjectConfigItemSet::WriteOrderedConsetCards() { return 0; }
int CplProjectConfigItemSet::WriteOrderedProcessCards() { return 0; }
int CplProjectConfigItemSet::WriteOrderedPowerCards() { return 0; }
int CplProjectConfigItemSet::WriteOrderedCWFCards() { return 0; }
int CplProjectConfigItemSet::WriteOrderedEWFCards() { return 0; }
int CplProjectConfigItemSet::WriteOrderedContractCards() { return 0; }
int CplProjectConfigItemSet::SaveData(unsigned long, CStrList&, CStrList&, CStrList&, CStrList*) { return 0; }
int CplProjectConfigItemSet::GetData(unsigned long&, CStrList&, CStrList&, CStrList&, CStrList*) { return 0; }
int CplProjectConfigItemSet::SaveExceptionData(unsigned long, CStrList&, CStrList&, CStrList&, CStrList*) { return 0; }
int CplProjectConfigItemSet::GetExceptionData(unsigned long&, CStrList&, CStrList&, CStrList&, CStrList*) { return 0; }
int CplProjectConfigItemSet::SetDefaultValues(const char*) { return 0; }
// Returns 1, unlike the others, so a caller testing for nonzero carries on.
int CplProjectConfigItemSet::ValidateCWF() { return 1; }
