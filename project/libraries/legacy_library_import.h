// The import of library and configuration files of older generations
// (plImportExternalLibrariesFile in pl_api.h), with the deck converters as
// a parameter. Working files (the specs copy, the converter's output, the
// converted deck) live in a temporary directory of the call; what stays is
// the destination and, for a standard basis of types 4 and 5, its card file
// "<destination>.STD".
#pragma once

#include <string>

#include "platform/export.h"

#include "project/config/legacy_import.h"
#include "project/libraries/ucl_library.h"

namespace pl::libraries {

// The outcome of one import: its answer, for the classes 2213 and 2220 the
// destination with the extension it was given, for a unit-cost library
// (9000) what its text gave, and why its destination was not written when
// it may not be (library_target.h): the destination of every class that
// writes one is checked before anything is written.
struct LibraryImport {
  int result = 0;
  std::string destination;
  ImportSummary summary;
  std::string refused;
};

// The unit system of the destination: 2 metric, any other inch-pound; the
// flat entry takes it from the destination's directory (GetUnitTypeFromPath),
// the host from its flag where the directory names none.
PL_EXPORT LibraryImport ImportExternalLibrariesFile(const char* source, const char* destination, int specs_type,
                                          unsigned long class_id, const pl::decks::LegacyConverters& converters,
                                          int unit_type);
LibraryImport ImportExternalLibrariesFile(const char* source, const char* destination, int specs_type,
                                          unsigned long class_id, const pl::decks::LegacyConverters& converters);

}  // namespace pl::libraries
