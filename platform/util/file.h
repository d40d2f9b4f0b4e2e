// CplFile: a file of the project layer named by its path (either separator,
// any letter case).
#pragma once

#include <string>

#include "platform/export.h"

class PL_EXPORT CplFile {
 public:
  explicit CplFile(const char* path) : m_path(path != nullptr ? path : "") {}

  const char* Path() const { return m_path.c_str(); }
  // Replaces this file's content with a copy of `source`, atomically: on
  // failure the old content stays. 1/0.
  int copyFrom(const char* source);

 private:
  std::string m_path;
};

// CplFileLib: whole directory trees.
class PL_EXPORT CplFileLib {
 public:
  // Copies the tree `source` into `target` (created as needed; existing
  // files of the same name are overwritten). The copy is confined to the
  // target's parent directory (made when missing): no link or ".." inside the source can make it
  // write elsewhere, and a target inside the source is refused. 1/0.
  static int CopyTree(const char* source, const char* target);
};
