// The flat functions of projects whose arguments are types of the project
// layer (lists, the project accessor); the plain-text forms are in
// project/api/pl_api.h.
#pragma once

#include "platform/export.h"
#include "platform/lists/str_list.h"

class CplProject;

/* The projects of the local cache (the subdirectories of ProjectsDir), one
   entry each, replacing what the list held; 0, the list untouched, when the
   cache cannot be read. plCacheGetProjectNames is the same. */
PL_EXPORT int plGetProjectNames(CStrList* names);
PL_EXPORT int plCacheGetProjectNames(CStrList* names);
/* The same for the installation's archive root. */
PL_EXPORT int plArchiveGetProjectNames(CStrList* names);

/* Disconnects and removes the connectors of the stream of that name and
   class: both flags all of them, `inlet` only those in, `outlet` only those
   out; neither gives 0. 1 also when the stream has no connectors. */
PL_EXPORT int DisconnectStreamapi(CplProject* project, const char* stream_name, int stream_class, int inlet,
                                  int outlet);
