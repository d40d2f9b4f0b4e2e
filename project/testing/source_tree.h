// Where a test finds the data kept in the source tree (goldens, sample
// decks, the units table): PL_TEST_SOURCE_DIR when set, as ctest sets it,
// else the tree the test binary was built from, so a test binary run by
// hand finds the same files.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace pl::project::testing {

inline std::filesystem::path SourceTree() {
  if (const char* set = std::getenv("PL_TEST_SOURCE_DIR"); set != nullptr && *set != '\0') return set;
  return PL_SOURCE_TREE;
}

}  // namespace pl::project::testing
