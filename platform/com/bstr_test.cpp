/*
 * Checks counted strings, including null and empty ones, and the conversions between wide text and
 * UTF-8.
 */
#include "platform/com/bstr.h"

#include <gtest/gtest.h>

#include "platform/com/text.h"

namespace pl::com {
namespace {

TEST(BstrTest, KeepsLengthAndEmbeddedZeros) {
  // Five characters are passed explicitly; a search for the terminator would stop after "ab".
  const wchar_t text[] = L"ab\0cd";
  BSTR value = SysAllocStringLen(text, 5);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(SysStringLen(value), 5u);
  EXPECT_EQ(SysStringByteLen(value), 5 * sizeof(wchar_t));
  EXPECT_EQ(value[5], L'\0');
  EXPECT_EQ(BstrView(value), std::wstring_view(text, 5));
  SysFreeString(value);
}

TEST(BstrTest, NullIsTheEmptyString) {
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_TRUE(BstrView(nullptr).empty());
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  SysFreeString(nullptr);

  // A default view has null data and length 0, yet SysAllocStringLen allocates an empty string,
  // whereas SysAllocString(nullptr) answers null.
  UniqueBstr empty{std::wstring_view()};
  ASSERT_NE(empty.Get(), nullptr);
  EXPECT_EQ(SysStringLen(empty.Get()), 0u);
}

TEST(TextTest, ConvertsWithoutSplittingCharacters) {
  const std::wstring wide = L"Pr\u00fcfung \u20ac \U0001F600";
  const std::string narrow = WideToNarrow(wide);
  // The literal is split because the `f` would otherwise be read as part of the hex escape.
  EXPECT_EQ(narrow, "Pr\xC3\xBC" "fung \xE2\x82\xAC \xF0\x9F\x98\x80");
  EXPECT_EQ(NarrowToWide(narrow), wide);

  // "Pr" then the two bytes of u-umlaut: a cut at 3 bytes falls inside it.
  EXPECT_EQ(Utf8Prefix(narrow, 3), "Pr");
  // Four bytes end exactly after the u-umlaut, so it is kept whole.
  EXPECT_EQ(Utf8Prefix(narrow, 4), "Pr\xC3\xBC");
  EXPECT_EQ(NarrowToWide("a\xFF" "b"), L"a\uFFFDb");
}

}  // namespace
}  // namespace pl::com
