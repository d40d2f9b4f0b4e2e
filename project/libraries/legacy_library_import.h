// The import of library and configuration files of older generations
// (plImportExternalLibrariesFile in pl_api.h), with the deck converters as
// a parameter. Working files (the specs copy, the converter's output, the
// converted deck) live in a temporary directory of the call; what stays is
// the destination and, for a standard basis of types 4 and 5, its card file
// "<destination>.STD".
#pragma once

#include <string>

#include "project/decks/legacy_import.h"

namespace pl::libraries {

// The outcome of one import: its answer and, for the classes 2213 and 2220,
// the destination with the extension it was given.
struct LibraryImport {
  int result = 0;
  std::string destination;
};

LibraryImport ImportExternalLibrariesFile(const char* source, const char* destination, int specs_type,
                                          unsigned long class_id, const pl::decks::LegacyConverters& converters);

}  // namespace pl::libraries
