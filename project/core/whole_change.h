// One change of an object file that reaches the file whole or not at all.
// While it lives the file is open and holds its write transaction, taken at
// once, so that what the change reads and writes is one change against other
// processes (their writes wait for its end); and no commit of the file ends
// it: the steps of the change, which commit as they go, commit nothing until
// it ends. Keep ends it with its writes, and commits the file unless the
// change lies within another change of the same file, which then decides, or
// the file's commits are deferred (DeferredCommits), whose owner commits. A
// change that ends without Keep drops what was written to the file since it
// began, and only that: a change refused half way leaves nothing, and a
// process killed during it leaves the file as before. Changes of one file
// nest. Single-threaded.
#pragma once

#include <string>

#include "platform/export.h"
#include "platform/status.h"
#include "project/core/object_file_use.h"

namespace pl::core {

class PL_EXPORT WholeChange {
 public:
  // The file's name as its holders give it (CplBaseObject::FnWithPath).
  explicit WholeChange(std::string file);
  WholeChange(const WholeChange&) = delete;
  WholeChange& operator=(const WholeChange&) = delete;
  ~WholeChange();

  // True when the change began: the file is open for writing and its write
  // transaction held.
  bool ok() const { return begun_; }
  // Ends the change keeping its writes (committed, unless within another
  // change); a failure when it had not begun or the file could not keep them.
  [[nodiscard]] Status Keep();

 private:
  Status End(bool keep);

  // Keeps the file open for the change; closed (committing) after it ends.
  pl::facade::ObjectFileUse use_;
  std::string file_;
  bool begun_ = false;
};

}  // namespace pl::core
