/*
 * Checks the name rules against tables of examples: refused names must give InvalidArgument,
 * ordinary ones must pass both the plain and the portable check, and a name with '|' shows that
 * the portable check is the stricter one.
 */
#include "platform/fs/name_check.h"

#include <gtest/gtest.h>

#include <string>

namespace pl::fs {
namespace {

TEST(NameCheckTest, RefusesNamesThatCouldLeaveTheirDirectory) {
  // The explicit length 3 keeps the NUL inside its string, which would otherwise end after the
  // first letter. The last entry is 256 bytes, one over the limit.
  const std::string refused[] = {
      "",
      ".",
      "..",
      "a/b",
      "a\\b",
      "..\\up",
      std::string("a\0b", 3),
      "tab\there",
      "del\x7f",
      std::string(kMaxNameLength + 1, 'x'),
  };
  for (const auto& name : refused) {
    SCOPED_TRACE(name);
    const Status status = CheckName(name);
    EXPECT_EQ(status.code(), StatusCode::kInvalidArgument);
    EXPECT_FALSE(status.message().empty());
    EXPECT_FALSE(IsValidName(name));
  }
}

TEST(NameCheckTest, AcceptsOrdinaryNames) {
  // Dots are refused only as the whole names "." and "..", so three of them pass. The last entry
  // is exactly 255 bytes, the longest name allowed.
  const std::string accepted[] = {
      "BaseCase", "My Project 1", "PROJ.aee", "_$project.aee", "...", "Caf\xC3\xA9", std::string(kMaxNameLength, 'x'),
  };
  for (const auto& name : accepted) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(CheckName(name).ok()) << CheckName(name).message();
    EXPECT_TRUE(IsValidName(name));
    EXPECT_TRUE(IsPortableName(name));
  }
}

TEST(NameCheckTest, PortableNamesHoldNoCharacterAnyPlatformRefuses) {
  for (const char* name : {"a|b", "a:b", "a*", "a?", "say \"x\"", "<a>", "a>b", "a/b", "tab\there", ""}) {
    SCOPED_TRACE(name);
    const Status status = CheckPortableName(name);
    EXPECT_EQ(status.code(), StatusCode::kInvalidArgument);
    EXPECT_FALSE(IsPortableName(name));
  }
  EXPECT_TRUE(IsValidName("a|b")) << "any other file name may hold them";
}

}  // namespace
}  // namespace pl::fs
