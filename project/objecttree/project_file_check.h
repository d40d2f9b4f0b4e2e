// The tests that keep a damaged or missing project file from being taken for
// an empty project, or saved over the archive's good copy.
#pragma once

#include <string>

#include "platform/export.h"
#include "platform/status.h"

class CplProject;

namespace pl::objecttree {

// Whether the object file is there but refused by the store's open check
// (damaged, not an object file, or from a newer version). The loader's last
// error then says why and names the file. A missing file is not refused.
bool IsRefusedObjectFile(const std::string& file);

// Whether the scenario in `directory` can be read: every object file it must
// have by what its other files hold is there, and every one of its object
// files that is there is no link whose target is gone; a file there but
// damaged is left to its reader, which refuses it naming it. A file a
// scenario does not have yet by design may be missing (the table in the
// source says which and when). A missing file is never read as empty: the
// failure names it. Where no directory is, there is no scenario to check: ok,
// and the caller says what it finds.
PL_EXPORT Status CheckScenarioFilesReadable(const std::string& directory);

// The same for the project's scenario, where its project file, and its
// relation file once the project file lists an area, must also be whole.
PL_EXPORT Status CheckProjectFilesReadable(CplProject& project);

}  // namespace pl::objecttree
