// The table of installation-bulk classes: groups, bulk files, slots, card
// slots, bulk type numbers, entry classes and maximum numbers of entries.
// The facade's members of the same names hand their arguments to these.
#pragma once

#include "platform/lists/cpl_string.h"

namespace pl::bulks {

int IsSingleInstallBulkClass(unsigned long id);
int IsMultipleInstallBulkClass(unsigned long id);
int IsInstallBulkClass(unsigned long id);
int IsInstallBulkSetClass(unsigned long id);
int IsSingleInstallBulkFlatFileClass(unsigned long id);
int IsMultipleInstallBulkFlatFileClass(unsigned long id);
int IsInstallBulkFlatFileClass(unsigned long id);
int IsInstallBulkSetFlatFileClass(unsigned long id);
int IsIndexFlatFileClass(unsigned long id);
int IsIndexSetFlatFileClass(unsigned long id);
int GetInstallBulkFile(unsigned long id, CplString& file);
int GetInstallBulkSlot(unsigned long id, CplString& slot);
int GetInstallBulkCardSlot(unsigned long id, CplString& slot);
int GetInstallBulkType(unsigned long id, int& type);
int GetInstallBulkEntryClass(unsigned long id, unsigned long& entry);
int GetInstallBulkSetEntryClass(unsigned long id, unsigned long& multiple);
int GetInstallBulkMaxEntries(unsigned long id, int& count);

}  // namespace pl::bulks
