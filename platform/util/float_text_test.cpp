#include "platform/util/float_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <limits>

namespace {

TEST(FloatTextTest, GoldenTexts) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {6, "6"},           {2.5, "2.5"},        {-0.001, "-0.001"},     {0, "0"},
      {-0.0, "-0"},       {1e20, "1e+20"},     {1.5e-7, "1.5e-07"},    {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},         {123456789012, "123456789012"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(compiler_float_to_string(c.value), c.text) << c.text;
}

TEST(FloatTextTest, ReadsBackExactly) {
  for (double value : {0.1 + 0.2, 2500.0 / 1000, 3.0 * 2, 1e-300, 1.7976931348623157e308, 0.158987294928}) {
    const std::string text = compiler_float_to_string(value);
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(back, value) << text;
  }
}

TEST(FloatTextTest, AFixedFormShowsANonZeroValueAsZeroOnlyBelowItsLastDecimal) {
  const struct {
    double value;
    int decimals;
    bool shows_zero;
  } cases[] = {
      {0.004, 2, true},   {-0.004, 2, true},    {0.005, 2, false},  {0.01, 2, false},  {0, 2, false},
      {-0.0, 2, false},   {0.04, 1, true},      {0.05, 1, false},   {4e-7, 6, true},   {6e-7, 6, false},
      {1e-300, 6, true},  {123.001, 2, false},  {0.4, 0, true},     {0.6, 0, false},
      // Written "inf", "-inf" and "nan": never a zero.
      {std::numeric_limits<double>::infinity(), 2, false},
      {-std::numeric_limits<double>::infinity(), 2, false},
      {std::numeric_limits<double>::quiet_NaN(), 2, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FixedFormShowsAsZero(c.value, c.decimals), c.shows_zero) << c.value << " with " << c.decimals;
  }
}

}  // namespace
