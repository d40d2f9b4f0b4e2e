/*
 * Keeps one process-wide tally of failures and the text of the latest one; the count is atomic,
 * the text sits behind a mutex.
 */
#include "platform/fs/write_failures.h"

#include <atomic>
#include <mutex>

namespace pl::fs {
namespace {

std::atomic<std::uint64_t> failures{0};

std::mutex& LastMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& Last() {
  static std::string last;
  return last;
}

}  // namespace

std::uint64_t WriteFailureCount() { return failures.load(); }

std::string LastWriteFailure() {
  std::lock_guard<std::mutex> guard(LastMutex());
  return Last();
}

Status detail::CountedWriteFailure(Status failure) {
  {
    std::lock_guard<std::mutex> guard(LastMutex());
    Last() = failure.message();
  }
  // Counted after the text is stored, so whoever sees the new count reads a message at least that
  // recent.
  failures.fetch_add(1);
  return failure;
}

}  // namespace pl::fs
