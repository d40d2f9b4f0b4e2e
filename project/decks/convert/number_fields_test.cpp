#include "project/decks/convert/number_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace pl::decks {
namespace {

TEST(NumberFieldsTest, FieldsReadAsNumbersOrAsMalformed) {
  struct Case {
    const char* field;
    float real;       // chrflp
    int real_error;
    long long whole;  // chrint
    int whole_error;
  };
  const Case cases[] = {
      {"  12.50", 12.5F, 0, 12, 1},          // chrint stops at the point
      {"1.2.3", 0.0F, 99, 1, 1},
      {"+-5", -5.0F, 0, -5, 0},
      {"-+5", 0.0F, 99, 0, 1},               // nothing may follow a minus but digits
      {"5-", 0.0F, 99, 5, 1},
      {" -12", -12.0F, 0, -12, 0},
      {"12x", 0.0F, 99, 12, 1},
      {"1 2", 0.0F, 99, 1, 1},               // a blank ends a non-zero value
      {"0 5", 5.0F, 0, 5, 0},                // but not a zero one
      {"   ", 0.0F, 0, 0, 0},
      {"12345678901", 12345678901.0F, 0, 12345678901LL, 0},  // past 32 bits
      {"99999999999999999999", 0.0F, 99, 999999999999999999LL, 1},  // past 64 bits
      {"7\n8", 7.0F, 0, 7, 0},               // the line end ends the field
  };
  for (const Case& c : cases) {
    const std::string card = std::string("AB") + c.field;
    const int last = static_cast<int>(card.size()) + 5;  // past the end of the text
    int error = -1;
    EXPECT_FLOAT_EQ(chrflp(card, 3, last, error), c.real) << c.field;
    EXPECT_EQ(error, c.real_error) << c.field;
    EXPECT_EQ(chrint(card, 3, last, error), c.whole) << c.field;
    EXPECT_EQ(error, c.whole_error) << c.field;
  }
}

TEST(NumberFieldsTest, OnlyTheGivenColumnsAreRead) {
  int error = -1;
  EXPECT_EQ(chrint("XX12345", 3, 4, error), 12);
  EXPECT_EQ(error, 0);
  EXPECT_FLOAT_EQ(chrflp("1.25xx", 1, 3, error), 1.2F);
  EXPECT_EQ(error, 0);
}

TEST(NumberFieldsTest, MoveCopiesColumnsAndNeverWritesPastTheDestination) {
  std::string destination = "abcdef";
  EXPECT_EQ(move("123456", 2, 3, destination, 2), 0);
  EXPECT_EQ(destination, "a234ef");
  EXPECT_EQ(move("12", 2, 3, destination, 5), 0);  // source past its end copies blanks
  EXPECT_EQ(destination, "a2342  ");
}

}  // namespace
}  // namespace pl::decks
