#include "platform/vdb/key128.h"

#include <gtest/gtest.h>

#include <string>

namespace pl::vdb {
namespace {

constexpr Key128 kExpected{0x01234567'89abcdefull, 0xfedcba98'76543210ull};

TEST(Key128Test, ParsesEitherCaseWithOrWithoutBraces) {
  for (const std::wstring text : {L"01234567-89ab-cdef-fedc-ba9876543210", L"01234567-89AB-CDEF-FEDC-BA9876543210",
                                  L"{01234567-89ab-cdef-fedc-ba9876543210}"}) {
    const std::optional<Key128> key = ParseKey(text);
    ASSERT_TRUE(key.has_value()) << std::string(text.begin(), text.end());
    EXPECT_EQ(*key, kExpected);
  }
  EXPECT_EQ(ParseKey(std::string_view("01234567-89ab-cdef-fedc-ba9876543210")), kExpected);
  EXPECT_EQ(FormatKey(kExpected), L"01234567-89ab-cdef-fedc-ba9876543210");
}

TEST(Key128Test, RefusesMalformedText) {
  const std::wstring good = L"01234567-89ab-cdef-fedc-ba9876543210";
  std::wstring wide_digit = good;
  wide_digit[3] = wchar_t{0x0133};  // low byte is the digit '3'
  std::wstring letter = good;
  letter[35] = L'g';
  std::wstring moved_dash = good;
  std::swap(moved_dash[8], moved_dash[9]);
  for (const std::wstring& text : {std::wstring(), good.substr(1), good + L"0", L"{" + good, wide_digit, letter,
                                   moved_dash}) {
    EXPECT_FALSE(ParseKey(text).has_value()) << std::string(text.begin(), text.end());
  }
}

}  // namespace
}  // namespace pl::vdb
