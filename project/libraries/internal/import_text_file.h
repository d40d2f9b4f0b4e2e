// Inside the libraries: a library import file opened for reading.
#pragma once

#include <cstdio>

#include "platform/fs/resolve.h"
#include "project/core/stdio_file.h"

namespace pl::libraries {

// The file at `path` (resolved as an existing file); null when it does not
// open.
inline pl::core::StdioFile OpenImportText(const char* path) {
  auto resolved = pl::fs::ResolveExisting(path);
  if (!resolved.ok()) return nullptr;
  return pl::core::StdioFile(std::fopen(resolved->c_str(), "r"));
}

}  // namespace pl::libraries
