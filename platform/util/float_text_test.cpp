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

}  // namespace
