// Whether a simulation case's Read is under way in this process. Constructing
// a case closes the open data share; while an import walks that share, a new
// case must leave it alone.
#pragma once

namespace pl::simimport {

bool ImportRunning();

// Marks an import as running for as long as it lives.
class ScopedImport {
 public:
  ScopedImport();
  ~ScopedImport();
  ScopedImport(const ScopedImport&) = delete;
  ScopedImport& operator=(const ScopedImport&) = delete;
};

}  // namespace pl::simimport
