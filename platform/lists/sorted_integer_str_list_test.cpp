/*
 * Checks the number parsing with a table of texts, and the insertion order with one list filled
 * out of order.
 */
#include "platform/lists/sorted_integer_str_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(LeadingIntegerTest, ReadsTheNumberATextBeginsWith) {
  struct Case {
    const char* text;
    std::int64_t number;
  };
  const Case cases[] = {
      {"4299", 4299},
      {"4005 beta", 4005},
      {"  1802", 1802},
      {"-1", -1},
      {"+12x", 12},
      {"", 0},
      {"   ", 0},
      {"build 12", 0},
      {"-", 0},
      {"99999999999999999999999", std::numeric_limits<std::int64_t>::max()},
      {"-99999999999999999999999", std::numeric_limits<std::int64_t>::min()},
  };
  for (const Case& c : cases) EXPECT_EQ(pl::lists::LeadingInteger(c.text), c.number) << '"' << c.text << '"';
}

TEST(CSortedIntegerStrListTest, KeepsNumericOrderAndTheOrderOfEqualNumbers) {
  CSortedIntegerStrList list;
  // The x has no digits and counts as 0, so it lands after the 0 already there; "1654 second"
  // likewise follows 1654.
  for (const char* name : {"4005", "1654", "10000", "999", "1654 second", "0", "x"}) list.AddSortedByNumber(name);
  EXPECT_EQ(list.AddSortedByNumber(nullptr), -1);
  EXPECT_EQ(list.Texts(), (std::vector<std::string>{"0", "x", "999", "1654", "1654 second", "4005", "10000"}));
  // Seven entries went in and the null text added none, so 6 is the last position and 7 is past
  // the end.
  EXPECT_EQ(list.NumberAt(6), 10000);
  EXPECT_EQ(list.NumberAt(7), 0);
}

}  // namespace
