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

// Whether the project's areas and components can be read: its project file,
// and its relation file once the project file lists an area (a scenario made
// from a template has none before its first area), are there and whole. A
// missing one is never read as empty: the failure names it.
PL_EXPORT Status CheckProjectFilesReadable(CplProject& project);

}  // namespace pl::objecttree
