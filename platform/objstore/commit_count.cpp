#include "platform/objstore/commit_count.h"

#include <atomic>

namespace pl::objstore {
namespace {

std::atomic<std::uint64_t> commit_count{0};
std::atomic<CommitObserver> commit_observer{nullptr};

}  // namespace

std::uint64_t CommitCount() { return commit_count.load(std::memory_order_relaxed); }

void CountCommit() { commit_count.fetch_add(1, std::memory_order_relaxed); }

void SetCommitObserver(CommitObserver observer) { commit_observer.store(observer, std::memory_order_release); }

bool ObserveCommit() {
  const CommitObserver observer = commit_observer.load(std::memory_order_acquire);
  return observer == nullptr || observer();
}

}  // namespace pl::objstore
