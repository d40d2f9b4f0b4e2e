#include "platform/fs/rename.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>

#include "platform/fs/held_files.h"
#include "platform/fs/os_error.h"
#include "platform/fs/temporary_beside.h"

namespace pl::fs {
namespace {

std::atomic<RenameObserver> rename_observer{nullptr};

}  // namespace

void detail::ObserveRename() {
  if (const RenameObserver observer = rename_observer.load(std::memory_order_acquire)) observer();
}

using detail::ErrnoError;

Status RenamePath(const std::filesystem::path& from, const std::filesystem::path& to) {
  MakeHeldFilesWhole(from);
  MakeHeldFilesWhole(to);
  detail::ObserveRename();
  if (::rename(from.c_str(), to.c_str()) != 0) return ErrnoError("rename", from);
  return Status::Ok();
}

Status ExchangePaths(const std::filesystem::path& a, const std::filesystem::path& b) {
  MakeHeldFilesWhole(a);
  MakeHeldFilesWhole(b);
  detail::ObserveRename();
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) != 0) return ErrnoError("exchange", a);
  return Status::Ok();
}

Status LinkFile(const std::filesystem::path& existing, const std::filesystem::path& name) {
  detail::ObserveRename();
  if (::link(existing.c_str(), name.c_str()) != 0) return ErrnoError("link", name);
  return Status::Ok();
}

void SetRenameObserver(RenameObserver observer) { rename_observer.store(observer, std::memory_order_release); }

}  // namespace pl::fs
