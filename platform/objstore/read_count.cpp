/*
 * Keeps one process-wide atomic tally; relaxed ordering is enough because the number publishes no
 * other data.
 */
#include "platform/objstore/read_count.h"

#include <atomic>

namespace pl::objstore {
namespace {

std::atomic<std::uint64_t> read_step_count{0};

}  // namespace

std::uint64_t ReadStepCount() { return read_step_count.load(std::memory_order_relaxed); }

void CountReadStep() { read_step_count.fetch_add(1, std::memory_order_relaxed); }

}  // namespace pl::objstore
