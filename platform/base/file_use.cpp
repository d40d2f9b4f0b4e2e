/*
 * Borrows a file already in the open-file table, or opens it and closes it again; opened_ records
 * which, so a borrowed file is never closed here.
 */
#include "platform/base/file_use.h"

#include <utility>

#include "platform/objstore/open_files.h"

namespace pl::base {

using objstore::OpenFiles;

FileUse::FileUse(std::string name, Mode mode) : name_(std::move(name)) {
  OpenFiles& table = OpenFiles::Instance();
  if (auto found = table.Find(name_); found.ok()) {
    file_ = *found;
    return;
  }
  auto opened = table.Open(name_, mode != Mode::kRead);
  // Just a missing file leads to Create; other failures to open are reported as they are.
  if (!opened.ok() && mode == Mode::kWriteOrCreate &&
      objstore::ErrorOf(opened.status()) == objstore::LoadError::kNoFile) {
    opened = table.Create(name_);
  }
  if (!opened.ok()) {
    status_ = opened.status();
    return;
  }
  file_ = *opened;
  opened_ = true;
}

FileUse::~FileUse() { pl::IgnoreFailure(Finish(), "a use that ends without Finish has no one to report to"); }

pl::Status FileUse::Finish() {
  if (!opened_) return pl::Status::Ok();
  // Cleared before closing, so the destructor does not close again.
  opened_ = false;
  file_ = nullptr;
  return OpenFiles::Instance().Close(name_);
}

}  // namespace pl::base
