// Replacing a file so that readers and crashes see either the old content or
// the new, never a mix: the bytes go to a temporary of unique name in the
// target's directory, which is flushed to disk and then renamed over the
// target. If anything fails, the old file stays as it was and the temporary
// is removed.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/fs/file_stamp.h"
#include "platform/fs/unique_fd.h"
#include "platform/status.h"

namespace pl::fs {

// One replacement in progress. Write any number of times, then Commit once;
// a writer destroyed without a successful Commit removes its temporary and
// leaves the target untouched. The new file keeps the mode of the file it
// replaces, or gets the usual mode of a new file (0666 less the umask).
// Only a regular file is replaced: anything else at the target (a pipe, a
// device, a directory, a symbolic link) is refused by Open.
class AtomicFileWriter {
 public:
  // Starts replacing `target` (resolved with ResolveForWrite, so an existing
  // file of the same name in another case is the one replaced). Fails when
  // the target's directory does not exist or cannot take a new file.
  static Result<AtomicFileWriter> Open(std::string_view target);

  AtomicFileWriter(AtomicFileWriter&& other) noexcept;
  AtomicFileWriter& operator=(AtomicFileWriter&& other) noexcept;
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
  ~AtomicFileWriter();

  // Appends bytes to the new content. After a failure, the writer only
  // reports that failure again.
  Status Write(std::string_view bytes);

  // Makes the new content the target's. On failure nothing has changed.
  Status Commit();

  // The stamp (file_stamp.h) the target bore when Commit put it in place,
  // taken from the new file itself, so that nothing written under the name
  // since can stand in for it. Nothing before a successful Commit.
  const std::optional<FileStamp>& StampOfCommittedFile() const { return committed_stamp_; }

  // The file being replaced, as resolved.
  const std::filesystem::path& target() const { return target_; }

 private:
  AtomicFileWriter(std::filesystem::path target, std::filesystem::path temporary, UniqueFd fd);
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path temporary_;  // empty once committed or discarded
  UniqueFd fd_;
  Status failure_;
  std::optional<FileStamp> committed_stamp_;
};

// Replaces `target` with `bytes` through an AtomicFileWriter.
Status AtomicWriteFile(std::string_view target, std::string_view bytes);

}  // namespace pl::fs
