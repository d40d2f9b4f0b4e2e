#include "platform/objstore/storage_failures.h"

#include <utility>

namespace pl::objstore {
namespace {

// The system runs on the host's one thread.
struct Failures {
  std::uint64_t count = 0;
  std::string last;
};

Failures& Met() {
  static Failures failures;
  return failures;
}

}  // namespace

std::uint64_t StorageFailureCount() { return Met().count; }

std::string LastStorageFailure() { return Met().last; }

Status NoteStorageFailure(Status failure) {
  ++Met().count;
  Met().last = failure.message();
  return failure;
}

}  // namespace pl::objstore
