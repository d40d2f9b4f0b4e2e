// Inside platform/base: the use of an object file for one operation. The
// file is taken as it is when open; otherwise it is opened here and closed
// (committing) when the use ends, so a caller leaves files as it found them.
#pragma once

#include <string>

#include "platform/objstore/object_file.h"
#include "platform/objstore/outcome.h"

namespace pl::base {

class FileUse {
 public:
  enum class Mode { kRead, kWrite, kWriteOrCreate };

  FileUse(std::string name, Mode mode);
  FileUse(const FileUse&) = delete;
  FileUse& operator=(const FileUse&) = delete;
  ~FileUse();

  bool ok() const { return file_ != nullptr; }
  objstore::ObjectFile* file() const { return file_; }
  const objstore::Failure& failure() const { return failure_; }
  // Ends the use now; a close that could not commit is reported.
  objstore::OutcomeStatus Finish();

 private:
  std::string name_;
  objstore::ObjectFile* file_ = nullptr;
  bool opened_ = false;
  objstore::Failure failure_;
};

}  // namespace pl::base
