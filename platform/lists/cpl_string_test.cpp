/*
 * Checks CplString through its public methods with GoogleTest, largely by tables of cases run in a
 * loop. Null, empty and out-of-range input is tested next to ordinary text, and the expected
 * values fix the exact return codes. EXPECT_STREQ accepts a CplString directly through its
 * conversion to const char*.
 */
#include "platform/lists/cpl_string.h"

#include <gtest/gtest.h>

namespace {

TEST(CplStringTest, CompareWithAndWithoutCase) {
  struct Case {
    const char* a;
    const char* b;
    int ignore_case;
    int expected;
  };
  // In the second row 'I' (0x49) sorts before 'i' (0x69), giving -1. A prefix sorts before the
  // longer text. In the last row 0xC3 is 195, above 'e' at 101, though it would be negative as a
  // signed char.
  const Case cases[] = {
      {"TITLE", "TITLE", 0, 0},  {"TITLE", "Title", 0, -1}, {"TITLE", "Title", 1, 0},
      {"MODULE", "module", 1, 0}, {"abc", "abd", 1, -1},    {"abd", "ABC", 1, 1},
      {"ab", "abc", 0, -1},       {"abc", "ab", 1, 1},      {"", nullptr, 0, 0},
      {"x", nullptr, 1, 1},       {"\xC3\xA9", "e", 0, 1},  // bytes compare unsigned
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CplString(c.a).Compare(c.b, c.ignore_case), c.expected)
        << '"' << c.a << "\" vs \"" << (c.b ? c.b : "(null)") << "\" flag " << c.ignore_case;
  }
}

TEST(CplStringTest, EmptyAndBlank) {
  struct Case {
    const char* text;
    int empty;
    int blank;
  };
  const Case cases[] = {{"", 1, 1}, {nullptr, 1, 1}, {"   ", 0, 1}, {" \t\r\n", 0, 1}, {" x ", 0, 0}};
  for (const Case& c : cases) {
    const CplString s(c.text);
    EXPECT_EQ(s.IsEmpty(), c.empty) << (c.text ? c.text : "(null)");
    EXPECT_EQ(s.IsBlank(), c.blank) << (c.text ? c.text : "(null)");
  }
}

TEST(CplStringTest, TrimAndTrailingZeroes) {
  CplString s("  MODULE \n");
  s.Trim();
  EXPECT_STREQ(s, "MODULE");
  s = " a ";
  s.TrimRight();
  EXPECT_STREQ(s, " a");

  struct Case {
    const char* in;
    const char* out;
  };
  // "100" has no point, "1.0e10" stops at the e, and "A.00" has only digits after its point but is
  // no number.
  const Case cases[] = {{"12.500", "12.5"}, {"3.000", "3"}, {"-0.10", "-0.1"}, {"100", "100"},
                        {"1.0e10", "1.0e10"}, {"A.00", "A.00"}, {"12.50 ", "12.5"}};
  for (const Case& c : cases) {
    CplString t(c.in);
    t.TrimTrailingZeroes();
    EXPECT_STREQ(t, c.out) << c.in;
  }
}

TEST(CplStringTest, PartsAndPositionsStayInsideTheText) {
  const CplString s("Pump P-101");
  EXPECT_EQ(s.Find("P-"), 5);
  EXPECT_EQ(s.Find('P', 1), 5);
  EXPECT_EQ(s.Find("Q"), -1);
  EXPECT_EQ(s.Find("P", 99), -1);
  EXPECT_STREQ(s.Left(4), "Pump");
  EXPECT_STREQ(s.Right(3), "101");
  EXPECT_STREQ(s.Left(99), "Pump P-101");
  EXPECT_STREQ(s.Right(-1), "");
  EXPECT_EQ(s.GetAt(0), 'P');
  EXPECT_EQ(s.GetAt(10), '\0');
  EXPECT_EQ(s.GetAt(-1), '\0');

  CplString t("abc");
  EXPECT_EQ(t.SetAt(1, 'X'), 1);
  EXPECT_EQ(t.SetAt(3, 'X'), 0);
  EXPECT_EQ(t.SetAt(0, '\0'), 0);
  EXPECT_STREQ(t, "aXc");
  t += "d";
  // Null picks the const char* overload and adds nothing, so the final length is 3 + 1 + 1 = 5.
  t += nullptr;
  t += 'e';
  EXPECT_STREQ(t.Text(), "aXcde");
  EXPECT_EQ(t.GetLength(), 5);
}

TEST(CplStringTest, IsNumeric) {
  for (const char* yes : {"12", " -3.5e2 ", "+.5", "5."}) EXPECT_EQ(CplString(yes).IsNumeric(), 1) << yes;
  // The C function strtod accepts inf, nan and 0x10, so these rows hold IsNumeric to plain
  // decimals.
  for (const char* no : {"", " ", "1,5", "12a", "inf", "nan", "0x10", "-", "."}) {
    EXPECT_EQ(CplString(no).IsNumeric(), 0) << no;
  }
}

}  // namespace
