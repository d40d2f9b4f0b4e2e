/*
 * Keeps one process-wide atomic tally; relaxed order is enough because the number publishes no
 * other data.
 */
#include "platform/objstore/commit_count.h"

#include <atomic>

namespace pl::objstore {
namespace {

std::atomic<std::uint64_t> commit_count{0};

}  // namespace

std::uint64_t CommitCount() { return commit_count.load(std::memory_order_relaxed); }

void CountCommit() { commit_count.fetch_add(1, std::memory_order_relaxed); }

}  // namespace pl::objstore
