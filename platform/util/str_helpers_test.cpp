/*
 * Runs the text helpers, and the copy and release pair of the string library, on fixed inputs.
 * Tables pair an input with its expected outcome, and null pointers are tried as well.
 */
#include "platform/util/str_helpers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/util/string_lib.h"

namespace {

TEST(StrHelpersTest, DelBlanksAndIsBlank) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {{"Custom Flag= A B\n", "CustomFlag=AB"}, {" \t\r\n", ""}, {"", ""}, {"x", "x"}};
  for (const Case& c : cases) {
    // The helper edits in place, so it gets a writable copy, not the literal. The length it
    // returns must match the expected text, 13 for "CustomFlag=AB".
    std::string text = c.in;
    EXPECT_EQ(str_del_blanks(text.data()), static_cast<int>(std::string(c.out).size())) << c.in;
    EXPECT_STREQ(text.c_str(), c.out);
    // A text is blank exactly when removal leaves nothing, so the `out` column serves both
    // helpers.
    EXPECT_EQ(str_is_blank(c.in), c.out[0] == '\0' ? 1 : 0) << c.in;
  }
  EXPECT_EQ(str_del_blanks(nullptr), 0);
  EXPECT_EQ(str_is_blank(nullptr), 1);
}

TEST(StrHelpersTest, CompareWithoutCaseAndBlanks) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  const Case cases[] = {{"CENTRIF", "centrif", 0}, {"CENTRIF   ", "CENTRIF", 0}, {"SPLIT CASE", "splitcase", 0},
                        {"A", "B", -1},            {"b", "A", 1},               {"", "  ", 0},
                        {nullptr, "", 0},          {"AB", "A", 1}};
  for (const Case& c : cases) {
    // Streaming a null character pointer is undefined behaviour, so the row with a null `a` prints
    // a substitute.
    EXPECT_EQ(stricmpwos(c.a, c.b), c.expected) << (c.a ? c.a : "(null)") << " / " << c.b;
  }
}

TEST(StrHelpersTest, ConvertToDouble) {
  struct Case {
    const char* text;
    int result;
    double value;
  };
  const Case cases[] = {{"1998", 0, 1998}, {" -2.5e1 ", 0, -25}, {"+.5", 0, 0.5}, {"", 1, -1},
                        {"12ab", 1, -1},   {"1,5", 1, -1},       {"nan", 1, -1},  {"--1", 1, -1}};
  for (const Case& c : cases) {
    // Rows that must fail expect this -1 back, which shows that a refused text leaves `value`
    // untouched.
    double value = -1;
    EXPECT_EQ(convert_todouble(c.text, &value), c.result) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
  EXPECT_EQ(convert_todouble(nullptr, nullptr), 1);
}

TEST(StringLibTest, DuplicateMakesAnIndependentCopy) {
  char source[] = "cards";
  char* copy = CplStringLib::Duplicate(source);
  ASSERT_NE(copy, nullptr);
  // Changing the source afterwards shows that the copy has its own storage.
  source[0] = 'X';
  EXPECT_STREQ(copy, "cards");
  CplStringLib::Free(copy);
  EXPECT_EQ(CplStringLib::Duplicate(nullptr), nullptr);
  CplStringLib::Free(nullptr);
}

}  // namespace
