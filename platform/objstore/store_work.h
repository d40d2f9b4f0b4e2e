// Test helper of the object-file store: the work the store does over a
// stretch of a test (the steps of its reading statements, its writes), and
// the check that a path's work grows with its input and no faster: run at
// two sizes, the second ten times the first, the work may grow at most 12
// times. Counts, unlike times, hold on a busy machine and at small sizes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/objstore/object_file.h"
#include "platform/objstore/read_count.h"

namespace pl::objstore::testing {

struct StoreWork {
  std::uint64_t reads = 0;   // steps of reading statements
  std::uint64_t writes = 0;  // writes, commits and discards
};

// The store's work while `run` runs.
template <typename Run>
StoreWork WorkOf(Run&& run) {
  const std::uint64_t reads = ReadStepCount();
  const std::uint64_t writes = ObjectFile::ChangesInProcess();
  run();
  return {ReadStepCount() - reads, ObjectFile::ChangesInProcess() - writes};
}

inline constexpr double kMaxGrowth = 12;

// Success when each count of `larger` (the work at ten times the input of
// `smaller`) is at most kMaxGrowth times the same count of `smaller`.
inline ::testing::AssertionResult GrowsLinearly(const StoreWork& smaller, const StoreWork& larger) {
  const auto ratio = [](std::uint64_t large, std::uint64_t small) {
    return static_cast<double>(large) / static_cast<double>(small > 0 ? small : 1);
  };
  const double reads = ratio(larger.reads, smaller.reads);
  const double writes = ratio(larger.writes, smaller.writes);
  const std::string counts = "reads " + std::to_string(smaller.reads) + " -> " + std::to_string(larger.reads) + " (" +
                             std::to_string(reads) + "x), writes " + std::to_string(smaller.writes) + " -> " +
                             std::to_string(larger.writes) + " (" + std::to_string(writes) + "x)";
  if (reads > kMaxGrowth || writes > kMaxGrowth) {
    return ::testing::AssertionFailure() << "grew more than " << kMaxGrowth << " times: " << counts;
  }
  return ::testing::AssertionSuccess() << counts;
}

}  // namespace pl::objstore::testing
