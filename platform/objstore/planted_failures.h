// Failures a test plants in the object-file store, to reach the paths of
// its callers that only a failing disk or a damaged file would: the n-th
// read from now fails as an unreadable page would, or the next commit fails
// and its writes are lost. Each fires once; they are process-wide.
#pragma once

#include <cstdint>

namespace pl::objstore {

namespace testing {

// The n-th step of a reading statement from now fails (1: the next one);
// 0 plants none.
void FailReadNumber(std::uint64_t n);
// The next commit of an object file fails, its transaction rolled back.
void FailNextCommit();
// Removes what was planted and not yet fired.
void ClearPlantedFailures();

}  // namespace testing

// For the store: whether the read or commit about to be made is to fail.
bool TakePlantedReadFailure();
bool TakePlantedCommitFailure();

}  // namespace pl::objstore
