// Whether an item carries installation-bulk data of a bulk class, and the
// bulk files of a scenario opened and closed together.
// The facade's members of the same names hand their arguments to these.
#pragma once

#include "platform/lists/cpl_string.h"

class CplProjectObject;

namespace pl::bulks {

int GetBulkEditStatus(unsigned long bulk_class, CplProjectObject* item);
int GetBulkEditStatus(unsigned long bulk_class, const char* item, const char* dir);
int OpenBulkFiles(CplString dir);
int CloseBulkFiles(CplString dir);

}  // namespace pl::bulks
