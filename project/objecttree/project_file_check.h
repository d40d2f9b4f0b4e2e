// The test that keeps a damaged project file from being taken for an empty
// project, or saved over the archive's good copy.
#pragma once

#include <string>

namespace pl::objecttree {

// Whether the object file is there but refused by the store's open check
// (damaged, not an object file, or from a newer version). The loader's last
// error then says why and names the file. A missing file is not refused.
bool IsRefusedObjectFile(const std::string& file);

}  // namespace pl::objecttree
