// CplFlatFile: a specification flat file of a project, read into an
// in-memory item set. Pipe specifications read once are kept in a
// process-wide cache until the module ends.
//
// NOTE: a declaration-level stand-in until flat files are built: there is no
// pipe-specification cache yet, so clearing it has nothing to release.
#pragma once

#include "platform/export.h"

class PL_EXPORT CplFlatFile {
 public:
  CplFlatFile() = delete;

  // Detaches the flat files that use the pipe-specification cache and
  // deletes it; nothing when there is none.
  static void ClearPipeSpecCache();
};
