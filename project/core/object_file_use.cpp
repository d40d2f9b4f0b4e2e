#include "project/core/object_file_use.h"

#include <utility>

#include "platform/status.h"
#include "platform/units/units_calls.h"
#include "project/core/object_file_slots.h"

namespace pl::facade {

ObjectFileUse::ObjectFileUse(std::string file, Mode mode) : file_(std::move(file)), mode_(mode) {
  if (file_.empty()) return;
  if (pl::core::IsFileOpen(file_)) {
    ok_ = mode_ != Mode::kChange || pl::core::BeginChange(file_).ok();
    return;
  }
  ok_ = (mode_ == Mode::kRead ? pl::core::OpenFileForReading(file_) : pl::core::OpenFileForWriting(file_)).ok();
  if (!ok_ && mode_ == Mode::kWriteOrCreate && pl::core::CreateObjectFile(file_).ok()) {
    ok_ = true;
    created_ = true;
    ob_display_rect2(file_.c_str());
  }
  opened_ = ok_;
  if (ok_ && mode_ == Mode::kChange) ok_ = pl::core::BeginChange(file_).ok();
}

ObjectFileUse::~ObjectFileUse() {
  if (!opened_) return;
  // A use that ends has no one to answer: a failed save stays the loader's
  // last error for the caller to find.
  if (mode_ == Mode::kRead) {
    pl::IgnoreFailure(pl::core::CloseFile(file_), "nothing was written through a use for reading");
  } else {
    pl::IgnoreFailure(pl::core::SaveAndCloseFile(file_), "the loader keeps the failure as its last error");
  }
}

}  // namespace pl::facade
