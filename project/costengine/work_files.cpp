/*
 * Reads, writes, appends to and removes files through the platform's file layer, and works out
 * paths and base names as plain text. The file operations hand back the status of the layer below,
 * or turn it into a bool, and keep nothing between calls.
 */
#include "project/costengine/work_files.h"

#include <fcntl.h>

#include "platform/fs/atomic_file.h"
#include "platform/fs/fd_io.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/regular_file.h"
#include "platform/util/text_lines.h"

namespace pl::costengine {

Result<std::vector<std::string>> ReadLines(std::string_view path) {
  Result<std::string> text = fs::ReadRegularFile(path);
  if (!text.ok()) return text.status();
  std::vector<std::string> lines;
  pl::util::ForEachTextLine(*text, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

Status WriteWhole(std::string_view path, std::string_view text) { return fs::AtomicWriteFile(path, text); }

Status AppendText(std::string_view path, std::string_view text) {
  // O_APPEND puts the text at the end of the file as it is at the moment of writing, and O_CREAT
  // with 0644 makes a missing file that its owner may write and others may read.
  auto file = fs::RegularFile::Open(path, O_WRONLY | O_APPEND | O_CREAT, 0644);
  if (!file.ok()) return file.status();
  if (!fs::WriteAll(file->fd(), text)) {
    return Status::IoError("cannot append to '" + file->path().string() + "'");
  }
  return Status::Ok();
}

bool RemoveRegularFile(std::string_view path) {
  // Opening refuses a link at the last name, a directory and every other
  // kind of entry; only then is the name removed.
  if (!fs::RegularFile::Open(path, O_RDONLY).ok()) return false;
  return fs::RemoveFile(path).ok();
}

std::string InDirectory(std::string_view directory, std::string_view path) {
  // Separators are unified first, so a path that begins with a backslash is also recognised as
  // absolute by the test for '/'.
  std::string normal = pl::fs::NormalizeSeparators(path);
  if (!normal.empty() && normal.front() == '/') return normal;
  return pl::fs::Join(directory, normal);
}

std::string BaseNameOf(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  // Only the last extension goes: "a.b.txt" gives "a.b". A dot in first place is part of the name,
  // so ".cfg" stays whole instead of becoming empty.
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(name);
}

}  // namespace pl::costengine
