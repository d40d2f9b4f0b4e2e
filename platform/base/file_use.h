// Inside platform/base: the use of an object file for one operation. The
// file is taken as it is when open; otherwise it is opened here and closed
// (committing) when the use ends, so a caller leaves files as it found them.
#pragma once

#include <string>
#include <type_traits>

#include "platform/objstore/load_error.h"
#include "platform/objstore/object_file.h"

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
  // Why there is no file, when !ok().
  const pl::Status& status() const { return status_; }
  // Ends the use now; a close that could not commit is reported.
  pl::Status Finish();

 private:
  std::string name_;
  objstore::ObjectFile* file_ = nullptr;
  bool opened_ = false;
  pl::Status status_;
};

// What an operation on a used file answers: a Status when it gives no value
// (T is void), else a Result<T>.
template <typename T>
using UseResult = std::conditional_t<std::is_void_v<T>, pl::Status, pl::Result<T>>;

// Runs `op` on the file, opened for the operation when it is not open. When
// the operation succeeds, a close that could not commit is the answer.
template <typename T, typename Op>
UseResult<T> OnFile(const std::string& file, FileUse::Mode mode, Op op) {
  FileUse use(file, mode);
  if (!use.ok()) return use.status();
  UseResult<T> result = op(*use.file());
  if (pl::Status finished = use.Finish(); !finished.ok() && result.ok()) return finished;
  return result;
}

}  // namespace pl::base
