/*
 * Keeps one process-wide record of planted failures, which the testing setters overwrite and the
 * Take functions use up, with no locking around it.
 */
#include "platform/objstore/planted_failures.h"

#include <utility>

namespace pl::objstore {
namespace {

struct Planted {
  std::uint64_t reads_left = 0;  // 0: no read failure planted
  bool commit = false;
};

Planted& Plants() {
  static Planted planted;
  return planted;
}

}  // namespace

namespace testing {

void FailReadNumber(std::uint64_t n) { Plants().reads_left = n; }

void FailNextCommit() { Plants().commit = true; }

void ClearPlantedFailures() { Plants() = Planted(); }

}  // namespace testing

bool TakePlantedReadFailure() {
  std::uint64_t& left = Plants().reads_left;
  // Testing for zero first keeps the unsigned count from wrapping; 2 planted gives false, then
  // true.
  return left != 0 && --left == 0;
}

bool TakePlantedCommitFailure() { return std::exchange(Plants().commit, false); }

}  // namespace pl::objstore
