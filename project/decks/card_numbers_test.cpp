#include "project/decks/card_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "project/decks/card_deck.h"

namespace pl::decks {
namespace {

constexpr const char* kNothing = nullptr;

// The text a number leaves on the card: the leading run of the field text
// after the number clean-up that placing applies.
std::optional<std::string> Placed(double x, int slot_type, int width) {
  const auto field = FormatNumberField(x, slot_type, width);
  if (!field) return std::nullopt;
  const std::string cleaned = CleanNumberField(field->text, width);
  return cleaned.substr(0, cleaned.find(' '));
}

TEST(CardNumbersTest, NumbersTakeTheFieldTextOfTheirSlotTypeAndWidth) {
  struct Case {
    double x;
    int type;
    int width;
    const char* field;   // FormatNumberField
    const char* placed;  // after the clean-up of placing
  };
  const double kMissing = 1e38;
  const Case cases[] = {
      // integers, rounded half up
      {3.7, 1, 1, "4", "4"},
      {12345, 3, 3, "999", "999"},
      {-12345, 5, 3, "-99", "-99"},
      {-1, 7, 1, kNothing, kNothing},
      {2.5, 1, 3, "3", "3"},
      {-2.5, 1, 3, "-2", "-2"},
      {-0.2, 1, 3, "0", "0"},
      {42, 1, 0, kNothing, kNothing},
      {kMissing, 1, 3, "999", "999"},
      {-kMissing, 1, 3, "-99", "-99"},
      // reals
      {0.25, 2, 3, ".25", ".25"},
      {0.096, 4, 3, ".10", ".1"},
      {0.0004, 6, 3, ".00", "0.0"},
      {0.996, 2, 3, "1.0", "1"},
      {123.456, 2, 5, "123.5", "123.5"},
      {99.96, 2, 4, "99.9", "99.9"},
      {-99.96, 2, 5, "-99.9", "-99.9"},
      {12.0, 2, 5, "12", "12"},
      {12.5, 2, 5, "12.5", "12.5"},
      {12345.0, 2, 3, "999", "999"},
      {-12345.0, 2, 3, "-99", "-99"},
      {-0.5, 2, 3, "-1.", "-1"},
      {0, 2, 3, "0", "0"},
      {0.6, 2, 1, "1", "1"},
      {1.25, 2, 3, "1.3", "1.3"},
      {-0.25, 2, 5, "-0.25", "-0.25"},
      {kMissing, 2, 3, "999", "999"},
      {-1, 2, 1, kNothing, kNothing},
      // other slot types write nothing
      {1, 0, 3, kNothing, kNothing},
      {1, 8, 3, kNothing, kNothing},
  };
  for (const Case& c : cases) {
    const auto field = FormatNumberField(c.x, c.type, c.width);
    const auto placed = Placed(c.x, c.type, c.width);
    const std::string label = std::to_string(c.x) + " type " + std::to_string(c.type) + " in " +
                              std::to_string(c.width);
    if (c.field == kNothing) {
      EXPECT_FALSE(field.has_value()) << label << " gave " << (field ? field->text : "");
      continue;
    }
    ASSERT_TRUE(field.has_value()) << label;
    EXPECT_EQ(field->text, c.field) << label;
    EXPECT_LE(field->text.size(), static_cast<std::size_t>(std::max(c.width, 1))) << label;
    EXPECT_EQ(placed.value_or("<none>"), c.placed) << label;
  }
}

// A number its field cannot hold is told apart from the nines that stand
// for it, in each of the ways a number overflows.
TEST(CardNumbersTest, NumbersTooWideForTheirFieldDoNotFit) {
  const struct {
    double x;
    int type;
    int width;
    const char* text;
    bool fits;
  } cases[] = {
      {9999, 1, 4, "9999", true},      // a whole number as wide as its field
      {12345, 1, 4, "9999", false},    // one digit too wide
      {-12345, 3, 4, "-999", false},   //
      {9999.6, 1, 4, "9999", false},   // rounded up to one digit more
      {9999, 2, 4, "9999", true},      // a real as wide as its field
      {99.94, 2, 4, "99.9", true},     // cut, rounded down
      {99.96, 2, 4, "99.9", false},    // the rounding carries past the first digit
      {9.96, 2, 3, "9.9", false},      //
      {-9.96, 2, 4, "-9.9", false},    //
      {12345.5, 2, 4, "9999", false},  // the whole part is wider than the field
      {1e99, 2, 4, "9999", false},     //
      {1e99, 5, 4, "9999", false},     //
      {0.99996, 2, 3, "1.0", true},    // a carry that stays in the field
      {0, 2, 4, "0", true},            // zero itself
      {0.0041, 2, 4, ".004", true},    // cut, a digit still shown
      {0.0004, 2, 3, ".00", false},    // too small to show: written as zero
      {1e-7, 2, 8, ".", false},        //
      {-1e-7, 4, 8, "-0", false},      //
      {0.4, 1, 4, "0", false},         // an integer rounded to zero
      {-0.4, 3, 4, "0", false},        //
      {0.5, 1, 4, "1", true},          //
  };
  for (const auto& c : cases) {
    const auto field = FormatNumberField(c.x, c.type, c.width);
    const std::string label =
        std::to_string(c.x) + " type " + std::to_string(c.type) + " in " + std::to_string(c.width);
    ASSERT_TRUE(field.has_value()) << label;
    EXPECT_EQ(field->text, c.text) << label;
    EXPECT_EQ(field->fits, c.fits) << label;
  }
}

TEST(CardNumbersTest, NumbersThatAreNotFiniteWriteNothing) {
  for (const double x : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()}) {
    for (const int type : {1, 2}) {
      EXPECT_FALSE(FormatNumberField(x, type, 5).has_value()) << x << " type " << type;
    }
  }
}

TEST(CardNumbersTest, RoundHalfUpTakesHalvesUpward) {
  EXPECT_EQ(RoundHalfUp(2.5), 3);
  EXPECT_EQ(RoundHalfUp(-2.5), -2);
  EXPECT_EQ(RoundHalfUp(-2.51), -3);
  EXPECT_EQ(RoundHalfUp(3.49), 3);
  EXPECT_EQ(RoundHalfUp(1e30), 1e30);  // no integer overflow
}

}  // namespace
}  // namespace pl::decks
