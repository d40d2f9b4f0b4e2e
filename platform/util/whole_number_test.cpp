/*
 * Converts values at and beyond the edges of a signed and an unsigned type; an empty optional
 * stands for a refusal. The expected values take long as 64 bits and unsigned int as 32 bits wide.
 */
#include "platform/util/whole_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace {

TEST(WholeNumberTest, OnlyWholePartsTheTypeHoldsConvert) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  // -0.5 converts even to unsigned, because the fraction goes first and the negative zero left is
  // not below 0.0; -12.9 leaves -12 and is refused.
  const struct {
    double value;
    std::optional<long> as_long;
    std::optional<unsigned int> as_unsigned;
  } cases[] = {
      {12.9, 12, 12u},
      {-12.9, -12, std::nullopt},
      {-0.5, 0, 0u},
      {4294967295.0, 4294967295L, 4294967295u},
      {4294967296.0, 4294967296L, std::nullopt},
      {9223372036854775807.0, std::nullopt, std::nullopt},  // 2^63: one past long's largest
      {-9223372036854775808.0, std::numeric_limits<long>::min(), std::nullopt},
      {1e300, std::nullopt, std::nullopt},
      {-1e300, std::nullopt, std::nullopt},
      {nan, std::nullopt, std::nullopt},
      {infinity, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pl::util::WholePart<long>(c.value), c.as_long) << c.value;
    EXPECT_EQ(pl::util::WholePart<unsigned int>(c.value), c.as_unsigned) << c.value;
  }
}

}  // namespace
