/*
 * Checks the saturating integer reader at and beyond both ends of a 64-bit long and on texts with
 * blanks, a lone sign or no digits, then compares RealText with the platform's float formatter.
 */
#include "project/costengine/number_text.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/util/float_text.h"

namespace pl::costengine {
namespace {

TEST(NumberTextTest, SaturatedIntegersStopAtTheEndsOfTheRange) {
  const struct {
    const char* text;
    long value;
  } cases[] = {
      {"  007x", 7},   {"-12", -12}, {"+3", 3},  {"x1", 0}, {"", 0}, {"-", 0},
      {"99999999999999999999", LONG_MAX}, {"-99999999999999999999", LONG_MIN},
      {"9223372036854775807", LONG_MAX},  {"-9223372036854775808", LONG_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(LeadingIntegerSaturated(c.text), c.value) << c.text;
}

TEST(NumberTextTest, RealTextIsTheUtilityFormattersText) {
  for (double value : {6.0, 2.5, 2e-4, 1e20, -0.001}) EXPECT_EQ(RealText(value), compiler_float_to_string(value));
}

}  // namespace
}  // namespace pl::costengine
