// The error numbers of the object store, which the loader reports as its
// last error. A failed store operation answers a pl::Status that carries its
// LoadError as the detail, and whose code says the same to the rest of the
// system: a missing file, object or slot is NotFound, a refused name or
// value InvalidArgument, anything else an IoError.
#pragma once

#include <string>
#include <utility>

#include "platform/status.h"

namespace pl::objstore {

// Error numbers of the loader; kNoSlot (3) is the one callers test for.
enum class LoadError : int {
  kNone = 0,
  kFileNotOpen = 1,
  kNoObject = 2,
  kNoSlot = 3,
  kWrongType = 4,
  kBadName = 5,
  kNoFile = 6,
  kFileExists = 7,
  kStorage = 8,
  kTooLong = 9,
};

// A failure of the store with its error number and a message naming the
// file, object or slot. REQUIRES: `code` is not kNone.
inline Status Failure(LoadError code, std::string message) {
  switch (code) {
    case LoadError::kFileNotOpen:
    case LoadError::kNoObject:
    case LoadError::kNoSlot:
    case LoadError::kNoFile:
      return Status::NotFound(std::move(message)).WithDetail(static_cast<int>(code));
    case LoadError::kBadName:
    case LoadError::kWrongType:
    case LoadError::kFileExists:
    case LoadError::kTooLong:
      return Status::InvalidArgument(std::move(message)).WithDetail(static_cast<int>(code));
    case LoadError::kNone:
    case LoadError::kStorage:
      break;
  }
  return Status::IoError(std::move(message)).WithDetail(static_cast<int>(code));
}

// The error number of a status: kNone when it is ok, kStorage for a failure
// that did not come from the store.
inline LoadError ErrorOf(const Status& status) {
  if (status.ok()) return LoadError::kNone;
  return status.detail() != 0 ? static_cast<LoadError>(status.detail()) : LoadError::kStorage;
}

}  // namespace pl::objstore
