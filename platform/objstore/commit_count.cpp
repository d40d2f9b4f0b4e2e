#include "platform/objstore/commit_count.h"

#include <signal.h>

#include <atomic>
#include <cstdlib>


namespace pl::objstore {
namespace {

std::atomic<std::uint64_t> commit_count{0};
std::atomic<CommitObserver> commit_observer{nullptr};

// The commit a test asked the process to stop after (PL_TEST_STOP_AFTER_COMMIT,
// counted from 1); 0 for none.
std::uint64_t StopAfter() {
  const char* asked = std::getenv("PL_TEST_STOP_AFTER_COMMIT");
  if (asked == nullptr) return 0;
  char* end = nullptr;
  const unsigned long long n = std::strtoull(asked, &end, 10);
  return end != asked && *end == '\0' ? n : 0;
}

}  // namespace

std::uint64_t CommitCount() { return commit_count.load(std::memory_order_relaxed); }

void CountCommit() {
  static const std::uint64_t stop_after = StopAfter();
  const std::uint64_t n = commit_count.fetch_add(1, std::memory_order_relaxed) + 1;
  if (n == stop_after) ::raise(SIGSTOP);
}

void SetCommitObserver(CommitObserver observer) { commit_observer.store(observer, std::memory_order_release); }

bool ObserveCommit() {
  const CommitObserver observer = commit_observer.load(std::memory_order_acquire);
  return observer == nullptr || observer();
}

}  // namespace pl::objstore
