// Files that a layer above holds open in a form that is not whole on disk
// (object files written through a write-ahead log beside them) are made
// whole before the operations of this directory copy, move, replace or
// remove them, so that no operation reads a file without its last commits
// nor leaves a log beside a name that another file then takes. That layer
// registers one function here; the operations call it with each path they
// are about to read or replace: a file, or a directory for every file under
// it.
#pragma once

#include <filesystem>

namespace pl::fs {

using MakeWholeFunction = void (*)(const std::filesystem::path& path);

// Registers the function of the process; nullptr removes it.
void SetMakeWholeFunction(MakeWholeFunction function);

// Calls the registered function, if any, with `path` as given.
void MakeHeldFilesWhole(const std::filesystem::path& path);

}  // namespace pl::fs
