/*
 * Checks the version text at buffer sizes around its 11 bytes: 11 is the smallest that answers 1,
 * and 1 leaves just the terminator.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "project/api/pl_api.h"

namespace {

TEST(ApiVersionTest, CopiesOrCutsTheVersionText) {
  struct Case {
    int size;
    int answer;
    std::string text;
  };
  for (const Case& c : {Case{11, 1, "1.0 beta 1"}, Case{64, 1, "1.0 beta 1"}, Case{10, 0, "1.0 beta "},
                        Case{5, 0, "1.0 "}, Case{1, 0, ""}}) {
    char buffer[64];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(plGetAPIVersion(buffer, c.size), c.answer) << c.size;
    EXPECT_EQ(std::string(buffer), c.text) << c.size;
  }
  // Size 0 has no room even for a terminator, so the buffer must stay as it was.
  char untouched = 'x';
  EXPECT_EQ(plGetAPIVersion(&untouched, 0), 0);
  EXPECT_EQ(untouched, 'x');
}

}  // namespace
