// Whether a library file chosen for a configuration class is a file of that
// class, checked before anything of the scenario is replaced: an object file
// must open as one and hold the object the class keeps in it; a flat file
// must hold something, be read by the reader of its kind where the module
// has one (the code of accounts too), and otherwise be a text no other
// reader takes as its own; a workbook must be a zip archive.
#pragma once

#include <string>

#include "platform/status.h"

namespace pl::session {

// Ok, or the reason the file at `library` (a path as the store takes it,
// without the extension of object files) is no file of class `class_id`.
// `object_file` tells which of the two forms the class copies.
Status CheckLibraryFile(unsigned long class_id, const std::string& library, bool object_file);

}  // namespace pl::session
