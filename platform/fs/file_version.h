// One version of a file's content as a reader read it, to tell at a later
// call, without reading the file again, whether the file still holds it:
// the file's stamp and, while the stamp is too young to stand for the
// content (IsSettled), the content itself, to compare byte for byte. So a
// rewrite of the same size within the clock's tick is never taken for the
// version read, and an unchanged file is known whatever its dates say.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/fs/file_stamp.h"

namespace pl::fs {

class FileVersion {
 public:
  // The version of `content`, read from a file whose stamp was `stamp` when
  // the reading began; `settled` is IsSettled(stamp) taken then.
  FileVersion(const FileStamp& stamp, bool settled, std::string_view content);
  // The version the file at `path` holds now (read when its stamp has not
  // settled); none when it cannot be examined or read.
  static std::optional<FileVersion> Of(const std::string& path);

  const FileStamp& stamp() const { return stamp_; }
  // Whether the file at `path` holds this version now. Reads the file only
  // while the stamp has not settled, and then keeps the content no longer
  // once it has.
  bool IsCurrent(const std::string& path);

 private:
  FileStamp stamp_;
  std::optional<std::string> content_;
};

}  // namespace pl::fs
