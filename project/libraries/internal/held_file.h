// Keeps a library's object file open for the length of one operation, so
// that an import or a listing over many entries uses the file once and a
// written file is committed once at the end. A file found open is left as
// it was.
#pragma once

#include "platform/base/value_object.h"

namespace pl::libraries {

class HeldFile {
 public:
  HeldFile(CplValueObject& object, bool write)
      : object_(object), write_(write), opened_(object.IsOpen() == 0 && object.OpenFile(write ? 1 : 0) != 0) {}
  ~HeldFile() {
    if (!opened_) return;
    // A failed commit leaves the writes to the close, which keeps them.
    if (write_ && !committed_) object_.Commit();
    object_.CloseFile(1, 1);
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  // Whether the file is open for the operation, held here or by the caller;
  // a read-only, damaged or missing file is not.
  bool open() const { return opened_ || object_.IsOpen() != 0; }
  // Commits what the operation wrote: 1, or 0 when the commit failed.
  int Commit() {
    committed_ = true;
    return object_.Commit();
  }

 private:
  CplValueObject& object_;
  bool write_;
  bool opened_;
  bool committed_ = false;
};

}  // namespace pl::libraries
