#include "project/core/object_file_use.h"

#include <utility>

#include "platform/objstore/loader.h"
#include "platform/units/units_calls.h"

namespace pl::facade {

ObjectFileUse::ObjectFileUse(std::string file, Mode mode) : file_(std::move(file)), mode_(mode) {
  if (file_.empty()) return;
  if (_pl_ld_57(file_.c_str()) != 0) {
    ok_ = true;
    return;
  }
  const char* name = file_.c_str();
  ok_ = (mode_ == Mode::kRead ? _pl_ld_31(name) : _pl_ld_32(name)) != 0;
  if (!ok_ && mode_ == Mode::kWriteOrCreate && _pl_ld_22(name) != 0) {
    ok_ = true;
    created_ = true;
    ob_display_rect2(name);
  }
  opened_ = ok_;
}

ObjectFileUse::~ObjectFileUse() {
  if (!opened_) return;
  if (mode_ == Mode::kRead) {
    _pl_ld_33(file_.c_str());
  } else {
    _pl_ld_34(file_.c_str());
  }
}

}  // namespace pl::facade
