// The flat helpers around the scenario archives.
#ifndef PL_PROJECT_SESSION_ZIP_FUNCTIONS_H_
#define PL_PROJECT_SESSION_ZIP_FUNCTIONS_H_

#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"

/* Empties the list and fills it with the archive file masks. */
PL_EXPORT void Get_CoreZipFileTypes(CStrList* masks);
/* The one "*.<extension>" file of the directory; of several, the one the
   user chooses among them (platform/ui/file_choice_dialog.h); empty when
   there is none or the user cancels. */
PL_EXPORT CplString Get_ZipFile(CplString directory, CplString extension);
/* Asks whether the archive file found should take the scenario's name and,
   on yes, renames it in `directory` (never over an existing file). */
PL_EXPORT int Prompt_ToChangeFileName(const char* found, const char* directory, const char* scenario,
                                      const char* extension);
/* Deletes the scenario's "pzp" and "szp" files from the directory. */
PL_EXPORT void Delete_ZippedFiles(const char* directory, const char* scenario);

#endif  // PL_PROJECT_SESSION_ZIP_FUNCTIONS_H_
