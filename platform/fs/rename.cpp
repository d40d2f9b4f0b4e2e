/*
 * Renames, exchanges and links entries, with one shared step before each system call: BeforeRename
 * takes the hold on the target's parent directory, then calls the observer, then may return an
 * injected failure. A failure of that step or of the system call passes through
 * CountedWriteFailure on its way to the caller.
 */
#include "platform/fs/rename.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fs/directory_holds.h"
#include "platform/fs/held_files.h"
#include "platform/fs/injected_faults.h"
#include "platform/fs/os_error.h"
#include "platform/fs/temporary_beside.h"
#include "platform/fs/write_failures.h"

namespace pl::fs {

using detail::ErrnoError;

namespace {

RenameObserver& CurrentRenameObserver() {
  static RenameObserver observer = nullptr;
  return observer;
}

}  // namespace

Status detail::BeforeRename(const std::filesystem::path& target) {
  if (Status held = HoldForChanges(target.parent_path()); !held.ok()) return held;
  if (const RenameObserver observer = CurrentRenameObserver()) observer();
  if (detail::TakeRenameFailure()) {
    // ErrnoError is given only the words and the path, so errno is set first to make the injected
    // failure look like a real I/O error.
    errno = EIO;
    return ErrnoError("rename to", target);
  }
  return Status::Ok();
}

void SetRenameObserver(RenameObserver observer) { CurrentRenameObserver() = observer; }

Status RenamePath(const std::filesystem::path& from, const std::filesystem::path& to) {
  MakeHeldFilesWhole(from);
  MakeHeldFilesWhole(to);
  if (Status before = detail::BeforeRename(to); !before.ok()) return detail::CountedWriteFailure(before);
  // ErrnoError is evaluated as the argument, so the error is captured before CountedWriteFailure
  // runs.
  if (::rename(from.c_str(), to.c_str()) != 0) return detail::CountedWriteFailure(ErrnoError("rename", from));
  return Status::Ok();
}

Status ExchangePaths(const std::filesystem::path& a, const std::filesystem::path& b) {
  MakeHeldFilesWhole(a);
  MakeHeldFilesWhole(b);
  if (Status before = detail::BeforeRename(b); !before.ok()) return detail::CountedWriteFailure(before);
  // RENAME_EXCHANGE fails when either name is missing, where a plain rename needs only the source.
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) != 0) {
    return detail::CountedWriteFailure(ErrnoError("exchange", a));
  }
  return Status::Ok();
}

Status LinkFile(const std::filesystem::path& existing, const std::filesystem::path& name) {
  if (Status before = detail::BeforeRename(name); !before.ok()) return detail::CountedWriteFailure(before);
  if (::link(existing.c_str(), name.c_str()) != 0) return detail::CountedWriteFailure(ErrnoError("link", name));
  return Status::Ok();
}

}  // namespace pl::fs
