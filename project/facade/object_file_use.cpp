/*
 * Turns the loader's separate open and close calls into a scope: the constructor records in
 * opened_ whether it did the opening, and the destructor acts only on that flag.
 */
#include "project/facade/object_file_use.h"

#include <utility>

#include "platform/objstore/loader.h"

namespace pl::facade {

ObjectFileUse::ObjectFileUse(std::string file, Mode mode) : file_(std::move(file)), mode_(mode) {
  if (file_.empty()) return;
  if (_pl_ld_57(file_.c_str()) != 0) {
    // opened_ stays false, so a nested use leaves closing to the outer one.
    ok_ = true;
    return;
  }
  const int opened = mode_ == Mode::kWrite ? _pl_ld_32(file_.c_str()) : _pl_ld_31(file_.c_str());
  ok_ = opened != 0;
  opened_ = ok_;
}

ObjectFileUse::~ObjectFileUse() {
  if (!opened_) return;
  if (mode_ == Mode::kWrite) {
    _pl_ld_34(file_.c_str());
  } else {
    _pl_ld_33(file_.c_str());
  }
}

}  // namespace pl::facade
