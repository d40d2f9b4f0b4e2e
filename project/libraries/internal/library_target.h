// Where a library may be written. A user's library is kept outside any
// project: a library file is never written in the folders of the project
// cache or archive (a scenario's files change only under its lock), and an
// object file that is there already is written only when it holds a
// library of the kind written: an equipment-model library is never written
// into a unit-cost library's file, nor the other way round. A new file is
// made wherever its directory takes it.
#pragma once

#include <string>
#include <string_view>

#include "platform/status.h"

namespace pl::libraries {

// Ok, or why the library file named `file` (as a library names its file,
// library_file_name.h) may not be written with the library object
// `library_object` ("EML Library", "UCL Library"), naming it.
Status CheckLibraryTarget(const std::string& file, std::string_view library_object);

// Ok, or why a configuration file of the library-file import may not be
// written at `file`: an object file named as the store takes it
// (`object_file`), else a plain file with its extension. It is written where
// a library may be (above), and never over a user's cost library; a plain
// file never over an object file, a data share or an archive either.
Status CheckConfigurationTarget(const std::string& file, bool object_file);

// CheckLibraryTarget for the operations that answer 1/0: the refusal is
// shown as a line of text, and false.
bool MayWriteLibrary(const std::string& file, std::string_view library_object);

}  // namespace pl::libraries
