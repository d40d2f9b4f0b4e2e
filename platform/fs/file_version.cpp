#include "platform/fs/file_version.h"

#include <fcntl.h>

#include <cstddef>

#include "platform/fs/fd_io.h"
#include "platform/fs/regular_file.h"

namespace pl::fs {
namespace {

// The whole file under `stamp`, read through its open descriptor; none when
// it cannot be read or no longer has that stamp.
std::optional<std::string> ContentUnder(const std::string& path, const FileStamp& stamp) {
  auto file = RegularFile::Open(path, O_RDONLY);
  if (!file.ok() || StampOfOpenFile(file->fd()) != stamp) return std::nullopt;
  std::string content = ReadUpTo(file->fd(), static_cast<std::size_t>(stamp.size) + 1);
  if (content.size() != static_cast<std::size_t>(stamp.size)) return std::nullopt;
  return content;
}

}  // namespace

FileVersion::FileVersion(const FileStamp& stamp, bool settled, std::string_view content) : stamp_(stamp) {
  if (!settled) content_.emplace(content);
}

std::optional<FileVersion> FileVersion::Of(const std::string& path) {
  const std::optional<FileStamp> stamp = StampOf(path);
  if (!stamp) return std::nullopt;
  if (IsSettled(*stamp)) return FileVersion(*stamp, true, {});
  const std::optional<std::string> content = ContentUnder(path, *stamp);
  if (!content) return std::nullopt;
  return FileVersion(*stamp, false, *content);
}

bool FileVersion::IsCurrent(const std::string& path) {
  if (StampOf(path) != stamp_) return false;
  if (!content_) return true;
  // Settled before the reading below: a write after that reading changes
  // the stamp.
  const bool settled = IsSettled(stamp_);
  const std::optional<std::string> now = ContentUnder(path, stamp_);
  if (!now || *now != *content_) return false;
  if (settled) content_.reset();
  return true;
}

}  // namespace pl::fs
