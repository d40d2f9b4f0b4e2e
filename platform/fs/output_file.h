// Files a caller names for the module's output: a deck or an item exported,
// a converted deck, a list for the scheduler. Such a name may lead
// anywhere, so before anything is written an existing target is refused,
// naming it and the reason, when it is one of the files that hold the
// user's data: an object file or a data share (a database, by its content or
// its name), an archive, or any file under the folders where the module
// keeps its scenarios (which the project layer names through
// SetKeptFileTest). A new file is written wherever its directory takes it,
// except among the installation's own files (SetInstallationFileTest).
// Every writer here replaces the target whole, as atomic_file.h does: a
// hard link at the name keeps the old content under its other names. The
// module's own files are written with the plain writers (atomic_file.h,
// regular_file.h).
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/fs/atomic_file.h"
#include "platform/fs/regular_file.h"
#include "platform/status.h"

namespace pl::fs {

// Whether `real_path` (a path with every link resolved) lies where the
// module keeps its scenarios; a non-empty answer says whose it is.
using KeptFileTest = std::string (*)(const std::filesystem::path& real_path);
// Set once, while the program starts; none means no folder is kept.
void SetKeptFileTest(KeptFileTest test);
// Whether `real_path` is one of the installation's own files or lies in one
// of its folders; a non-empty answer says which, as the reason of the
// refusal. Nothing is written there by any writer here, not even a new
// file. Set once, while the program starts.
void SetInstallationFileTest(KeptFileTest test);

// While one lives on the thread, the outputs written are the module's own
// files of a scenario (the decks it writes for the cost engine and its
// scans), which lie in the folders kept; every other refusal still holds.
class OwnOutputScope {
 public:
  OwnOutputScope();
  ~OwnOutputScope();
  OwnOutputScope(const OwnOutputScope&) = delete;
  OwnOutputScope& operator=(const OwnOutputScope&) = delete;
};

// Ok, or why nothing may be written at `target`.
Status CheckOutputTarget(std::string_view target);
// Ok, or why an object file of a kind kept outside the scenarios (a
// library) may not be written at `target`: anything there but a regular
// file, and any file, there or new, in the folders kept. The writer tells
// the object files of its kind by what they hold.
Status CheckObjectFileOutput(std::string_view target);

// A C stream for a caller's output: what is written to it replaces the
// target whole at Commit; without a successful Commit the target stays as
// it was.
class OutputStream {
 public:
  OutputStream(OutputStream&&) noexcept = default;
  OutputStream& operator=(OutputStream&&) = delete;
  OutputStream(const OutputStream&) = delete;
  OutputStream& operator=(const OutputStream&) = delete;
  ~OutputStream() = default;

  std::FILE* get() const { return stream_.get(); }
  Status Commit();

 private:
  friend Result<OutputStream> OpenOutputStream(std::string_view target);
  struct Buffer;
  struct BufferFree {
    void operator()(Buffer* buffer) const;
  };
  OutputStream(AtomicFileWriter writer, std::unique_ptr<Buffer, BufferFree> buffer, StdioFile stream);

  AtomicFileWriter writer_;
  std::unique_ptr<Buffer, BufferFree> buffer_;  // where the stream keeps its bytes; outlives it
  StdioFile stream_;
};

// The writers of atomic_file.h for a caller's output, each refusing what
// CheckOutputTarget refuses before it writes anything.
Result<AtomicFileWriter> OpenOutputFile(std::string_view target);
Status WriteOutputFile(std::string_view target, std::string_view bytes);
Result<OutputStream> OpenOutputStream(std::string_view target);
// Replaces `target` with a copy of the file at `source`.
Status CopyToOutputFile(std::string_view source, std::string_view target);

}  // namespace pl::fs
