// Configuration classes: object names, entry-list slots, sets and their
// entry classes, files and titles, flat-file names and spreadsheet titles.
// The facade's members of the same names hand their arguments to these.
#pragma once

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"

namespace pl::config {

int GetConfigObjectName(unsigned long id, char* object);
int GetStreamConfigObjectName(unsigned long id, char* object);
int GetProjConfItemSlot(unsigned long id, CplString& slot);
int GetAreaConfItemSlot(unsigned long id, CplString& slot);
int GetProjConfSetEntryClass(unsigned long set, unsigned long& entry);
int GetProjConfSetClassFromEntryClass(unsigned long entry, unsigned long& set);
int GetAreaConfSetEntryClass(unsigned long set, unsigned long& entry);
int GetAreaConfSetClassFromEntryClass(unsigned long entry, unsigned long& set);
int GetAreaConfClassFromMultiClass(unsigned long multi, unsigned long& area_class);
int GetFlatFileSetClassFromFileClass(unsigned long file_class, unsigned long& set);
int GetConfigAttribs(unsigned long id, char* file, char* title);
int GetDefaultTextFileNameByClass(unsigned long id, char* name);
int GetDefaultMultiCompNameByClass(unsigned long id, CplString& title);
int GetAllMultipleComponentAreaClassIds(CStrList& titles);

}  // namespace pl::config
