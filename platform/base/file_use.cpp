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
  if (!opened.ok() && mode == Mode::kWriteOrCreate && opened.failure().code == objstore::LoadError::kNoFile) {
    opened = table.Create(name_);
  }
  if (!opened.ok()) {
    failure_ = opened.failure();
    return;
  }
  file_ = *opened;
  opened_ = true;
}

FileUse::~FileUse() { Finish(); }

objstore::OutcomeStatus FileUse::Finish() {
  if (!opened_) return objstore::Success();
  opened_ = false;
  file_ = nullptr;
  return OpenFiles::Instance().Close(name_);
}

}  // namespace pl::base
