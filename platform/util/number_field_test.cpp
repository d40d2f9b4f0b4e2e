#include "platform/util/number_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

using pl::util::kLargestExactWhole;
using pl::util::ReadNumberField;
using pl::util::ReadWholeNumberField;

// The reason a field is refused; empty when it is read.
template <typename T>
std::string Reason(const pl::Result<T>& read) {
  return read.ok() ? std::string() : read.status().message();
}

TEST(NumberFieldTest, ANumberFieldHoldsOneFiniteDecimalNumberOrIsRefusedWithWhy) {
  const struct {
    const char* text;
    std::optional<double> value;
    const char* reason;
  } cases[] = {
      {"12.5", 12.5, ""},
      {"  -.063\t", -0.063, ""},
      {"+7", 7.0, ""},
      {"1e3", 1000.0, ""},
      {"5.", 5.0, ""},
      {"-0", -0.0, ""},
      {"1e999", std::nullopt, "\"1e999\" is a number out of range"},
      {"-1e999", std::nullopt, "\"-1e999\" is a number out of range"},
      {"1e-999", std::nullopt, "\"1e-999\" is a number out of range"},
      {"inf", std::nullopt, "\"inf\" is no finite number"},
      {" -inf ", std::nullopt, "\"-inf\" is no finite number"},
      {"Infinity", std::nullopt, "\"Infinity\" is no finite number"},
      {"nan", std::nullopt, "\"nan\" is no finite number"},
      {"0x1F", std::nullopt, "\"0x1F\" is no number"},
      {"10x", std::nullopt, "\"10x\" is no number"},
      {"12 5", std::nullopt, "\"12 5\" is no number"},
      {"ABCD", std::nullopt, "\"ABCD\" is no number"},
      {"+-5", std::nullopt, "\"+-5\" is no number"},
      {"-", std::nullopt, "\"-\" is no number"},
      {" + ", std::nullopt, "\"+\" is no number"},
      {"", std::nullopt, "\"\" is no number"},
      {"   ", std::nullopt, "\"\" is no number"},
  };
  for (const auto& c : cases) {
    const pl::Result<double> read = ReadNumberField(c.text);
    EXPECT_EQ(Reason(read), c.reason) << c.text;
    if (c.value) {
      ASSERT_TRUE(read.ok()) << c.text;
      EXPECT_EQ(*read, *c.value) << c.text;
      EXPECT_EQ(std::signbit(*read), std::signbit(*c.value)) << c.text;
    }
  }
}

TEST(NumberFieldTest, AWholeNumberFieldHoldsDigitsThatComeBackAsTheyWere) {
  constexpr std::int64_t kAccounts = std::numeric_limits<std::uint32_t>::max();
  const struct {
    const char* text;
    std::int64_t lowest;
    std::int64_t highest;
    std::optional<std::int64_t> value;
    const char* reason;
  } cases[] = {
      {" 150 ", 0, kAccounts, 150, ""},
      {"+42", 0, kAccounts, 42, ""},
      {"-50", -kLargestExactWhole, kLargestExactWhole, -50, ""},
      {"0", 0, kAccounts, 0, ""},
      {"4294967295", 0, kAccounts, kAccounts, ""},
      {"4294967296", 0, kAccounts, std::nullopt, "\"4294967296\" is a number out of range"},
      {"99999999999999999999", 0, kAccounts, std::nullopt, "\"99999999999999999999\" is a number out of range"},
      {"9007199254740992", 0, kLargestExactWhole, kLargestExactWhole, ""},
      {"9007199254740993", 0, kLargestExactWhole, std::nullopt, "\"9007199254740993\" is a number out of range"},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min(), 0, std::numeric_limits<std::int64_t>::min(),
       ""},
      {"-5", 0, kAccounts, std::nullopt, "\"-5\" is a number out of range"},
      {"-0", -10, 10, 0, ""},
      {"-0", 1, kAccounts, std::nullopt, "\"-0\" is a number out of range"},
      {"1e3", 0, kAccounts, std::nullopt, "\"1e3\" is no whole number"},
      {"1.5", 0, kAccounts, std::nullopt, "\"1.5\" is no whole number"},
      {"100.", 0, kAccounts, std::nullopt, "\"100.\" is no whole number"},
      {"0x1F", 0, kAccounts, std::nullopt, "\"0x1F\" is no number"},
      {"10x", 0, kAccounts, std::nullopt, "\"10x\" is no number"},
      {"ABCD", 0, kAccounts, std::nullopt, "\"ABCD\" is no number"},
      {"-", -10, 10, std::nullopt, "\"-\" is no number"},
      {" + ", 0, kAccounts, std::nullopt, "\"+\" is no number"},
      {"1e999", 0, kAccounts, std::nullopt, "\"1e999\" is a number out of range"},
      {"inf", 0, kAccounts, std::nullopt, "\"inf\" is no finite number"},
      {"nan", 0, kAccounts, std::nullopt, "\"nan\" is no finite number"},
  };
  for (const auto& c : cases) {
    const pl::Result<std::int64_t> read = ReadWholeNumberField(c.text, c.lowest, c.highest);
    EXPECT_EQ(Reason(read), c.reason) << c.text;
    if (c.value) {
      ASSERT_TRUE(read.ok()) << c.text;
      EXPECT_EQ(*read, *c.value) << c.text;
    }
  }
}

}  // namespace
