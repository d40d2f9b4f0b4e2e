// The two tables that place a configuration object by its class: the object
// file it is kept in (a scenario's "DESIGN", "STD", "SCHD", ...) and the
// object name it carries when its caller names none.
#pragma once

#include "platform/export.h"

namespace pl::config {

// The object file of a configuration class; null for a class not listed
// (the text-file classes take their file from their default text file).
PL_EXPORT const char* ConfigFileNameOf(unsigned long class_id);
// The default object name of a configuration class; null for a class not
// listed.
PL_EXPORT const char* DefaultObjectNameOf(unsigned long class_id);
// The number of classes that have a default object name.
PL_EXPORT int DefaultObjectNameCount();

}  // namespace pl::config
