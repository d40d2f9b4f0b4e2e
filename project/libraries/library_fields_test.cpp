/*
 * Checks the column readers, text rules and number formatting at the edges where they change their
 * answer: exact fits, columns one too wide, null pointers, blanks and values that cannot be shown.
 * Fitted and Formatted wrap the two number routines so that a table row can compare plain text.
 * Buffers are filled with dots or the letter x before a call, which makes a missing write or a
 * write too many visible in the comparison.
 */
#include "project/libraries/library_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace pl::libraries {
namespace {

// The slot text FitDoubleDataIntoTheSlot makes for `value` in `width` columns.
std::string Fitted(double value, int width) {
  // Larger than the widest column range in the table, so the text is terminated and can be read as
  // a string. The answer must be 1 even for a value that cannot be shown: -2.0 in one column still
  // gives 1, with an empty text.
  char buffer[32];
  EXPECT_EQ(FitDoubleDataIntoTheSlot(value, buffer, sizeof buffer, 1, width), 1);
  return std::string(buffer);
}

// What FormatNumberData writes over a field of dots, and its answer.
std::pair<int, std::string> Formatted(double value, int width) {
  // The dots show where writing stopped. When nothing is written, find_last_not_of gives npos, and
  // npos + 1 wraps to 0, so the returned text is empty.
  std::string field(16, '.');
  const int result = FormatNumberData(value, field.data(), 2, width);
  return {result, field.substr(0, field.find_last_not_of('.') + 1)};
}

TEST(LibraryFieldsTest, NumbersFitTheirColumns) {
  struct Case {
    double value;
    int width;
    const char* slot;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // 99.96 in four columns is cut to 99.9, and the dropped 6 would round it to 100.0, which needs
  // five, so nines fill the field around the point. 0.96 in three columns rounds to 1.0, which
  // fits and then loses its zero. 1200.4 in four columns has no point left after the cut, so its
  // zeros count and stay.
  const Case cases[] = {
      {12.5, 6, "12.5"}, {3.14159, 4, "3.14"}, {99.96, 4, "99.9"}, {1234.5, 3, "999"},  {0.0, 4, "0.0"},
      {1e-7, 8, "0.0"},  {1200.4, 4, "1200"},  {-9.96, 4, "-9.9"}, {-1234.5, 3, "-99"}, {5.0, 8, "5"},
      {0.96, 3, "1"},    {-2.0, 1, ""},        {nan, 6, ""},       {inf, 6, ""},        {1e300, 8, "99999999"},
  };
  for (const Case& c : cases) EXPECT_EQ(Fitted(c.value, c.width), c.slot) << c.value << " in " << c.width;
}

TEST(LibraryFieldsTest, FormattingWritesOnlyItsWidthAndRefusesWhatItCannotShow) {
  EXPECT_EQ(Formatted(12.5, 6), std::make_pair(1, std::string("12.500")));
  // The "%f" form has only eight characters, and the dots after them must survive: a short number
  // is not padded to the width.
  EXPECT_EQ(Formatted(2.5, 12), std::make_pair(1, std::string("2.500000")));
  EXPECT_EQ(Formatted(99.96, 4), std::make_pair(1, std::string("99.9")));
  EXPECT_EQ(Formatted(1e300, 5), std::make_pair(1, std::string("99999")));
  EXPECT_EQ(Formatted(-1e300, 5), std::make_pair(1, std::string("-9999")));
  // This value has 309 digits before the point, far more than the field, so it must end in the
  // nines case without failing.
  EXPECT_EQ(Formatted(std::numeric_limits<double>::max(), 16).first, 1);
  EXPECT_EQ(Formatted(std::nan(""), 6), std::make_pair(0, std::string()));
  EXPECT_EQ(Formatted(-std::numeric_limits<double>::infinity(), 6), std::make_pair(0, std::string()));
  EXPECT_EQ(Formatted(1.0, 0), std::make_pair(0, std::string()));
  EXPECT_EQ(Formatted(-1.0, 1), std::make_pair(0, std::string()));
  EXPECT_EQ(Formatted(1.0, -3), std::make_pair(0, std::string()));
  std::string field(8, '.');
  EXPECT_EQ(FormatNumberData(1.0, field.data(), 3, 4), 0);
  EXPECT_EQ(FormatNumberData(1.0, nullptr, 2, 4), 1);
}

TEST(LibraryFieldsTest, SlotsKeepToTheirBuffer) {
  char small[4];
  EXPECT_EQ(FitDoubleDataIntoTheSlot(12.5, small, sizeof small, 1, 6), 0);  // wider than the buffer
  EXPECT_STREQ(small, "");
  EXPECT_EQ(FitDoubleDataIntoTheSlot(12.5, small, sizeof small, 3, 2), 0);
  EXPECT_EQ(FitDoubleDataIntoTheSlot(12.5, small, sizeof small, 0, 2), 0);
  EXPECT_EQ(FitDoubleDataIntoTheSlot(12.5, nullptr, 4, 1, 2), 1);
  char three[3];
  // Three characters fill the buffer exactly and leave no room for a terminator, so the comparison
  // below gives the length itself.
  EXPECT_EQ(FitDoubleDataIntoTheSlot(0.0, three, sizeof three, 1, 3), 1);
  EXPECT_EQ(std::string(three, 3), "0.0");
}

TEST(LibraryFieldsTest, FieldsAreReadByColumnWithTrailingBlanksCut) {
  struct Case {
    const char* line;
    int first;
    int last;
    int result;
    const char* field;
  };
  // With 16 bytes, columns 2 to 40 are refused because the last column lies beyond the size. Only
  // trailing blanks go: "   X  " keeps the three in front.
  const Case cases[] = {
      {"START ABC", 7, 12, 1, "ABC"}, {"START", 7, 12, 0, ""},  {"   X  ", 1, 6, 1, "   X"}, {"ABCDEF", 0, 3, 0, ""},
      {"ABCDEF", 4, 3, 0, ""},        {"ABCDEF", 2, 40, 0, ""}, {"ABCDEF", 6, 6, 1, "F"},    {"", 1, 4, 0, ""},
  };
  for (const Case& c : cases) {
    char field[16];
    // Refused columns must still leave an empty text, so the fill shows that the field is cleared
    // before the columns are judged.
    std::fill(std::begin(field), std::end(field), 'x');
    EXPECT_EQ(GetDataField(field, c.line, sizeof field, c.first, c.last), c.result) << c.line;
    EXPECT_STREQ(field, c.field) << c.line;
  }
  char field[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(GetDataField(nullptr, "A", 4, 1, 1), 0);
  EXPECT_EQ(GetDataField(field, nullptr, 4, 1, 1), 0);
  // A null line is turned away before the clearing, so the field keeps its old content, unlike a
  // refusal for bad columns.
  EXPECT_EQ(field[0], 'x');
}

TEST(LibraryFieldsTest, ColumnsCopyWithinTheirSizes) {
  char destination[6] = {'.', '.', '.', '.', '.', '\0'};
  EXPECT_EQ(CopyIntoMyString(destination, "ABCDEF", 2, 4, 5), 1);
  // The two dots left over and the array's own zero show that only three characters were written
  // and no terminator was added.
  EXPECT_STREQ(destination, "BCD..");
  EXPECT_EQ(CopyIntoMyString(destination, "AB", 1, 4, 5), 1);
  // Columns 3 and 4 lie past the end of "AB" and arrive as blanks; the fifth character is still
  // the dot from the start.
  EXPECT_STREQ(destination, "AB  .");
  EXPECT_EQ(CopyIntoMyString(destination, "ABCDEF", 1, 6, 5), 0);
  EXPECT_EQ(CopyIntoMyString(nullptr, "A", 1, 1, 5), 0);
  char zeros[3] = {'a', 'b', 'c'};
  CleanTemp(zeros, 2);
  EXPECT_EQ(zeros[1], '\0');
  EXPECT_EQ(zeros[2], 'c');
}

TEST(LibraryFieldsTest, TextRulesOfIdentifiersAndMatches) {
  struct IdCase {
    const char* id;
    int valid;
  };
  // A limit of 5 allows six characters, the letter and five more, so "A12345" passes and "A123456"
  // does not.
  const IdCase ids[] = {{"A12345", 1}, {"A123456", 0}, {"1ABC", 0}, {"abc", 0}, {" A1", 0}, {"", 0}, {"Z", 1}};
  for (const IdCase& c : ids) EXPECT_EQ(VerifyValidityOfrefID(CplString(c.id), 5), c.valid) << c.id;
  EXPECT_EQ(VerifyValidityOfrefID(nullptr, 5), 0);

  EXPECT_EQ(match_strings("LINEARX", "LINEAR", 6), 1);
  EXPECT_EQ(match_strings("LINEA", "LINEAR", 6), 0);
  // Both texts must reach the count: the five letters agree, but "LINEA" has no sixth.
  EXPECT_EQ(match_strings("LINEAR", "LINEA", 6), 0);
  EXPECT_EQ(match_strings(nullptr, "LINEAR", 6), 0);
  EXPECT_EQ(match_strings("LINEARX", "LINEAR"), 1);
  EXPECT_EQ(match_strings("LINEA", "LINEAR"), 0);

  EXPECT_EQ(match_vs_blanks_and_eos("   x", 4), 1);
  EXPECT_EQ(match_vs_blanks_and_eos("   x", 3), 0);
  EXPECT_EQ(match_vs_blanks_and_eos(" ", 40), 0);  // nothing read past the end
  EXPECT_EQ(match_vs_blanks_and_eos(nullptr, 4), 0);

  const CplString text("ABCD");
  // Columns 3 to 6 are four wide and hold "ABCD"; 3 to 5 are one short. A single limit of 3 also
  // allows four characters.
  EXPECT_EQ(GoodStringValue(&text, 3, 6), 1);
  EXPECT_EQ(GoodStringValue(&text, 3, 5), 0);
  EXPECT_EQ(GoodStringValue(&text, 3), 1);
  EXPECT_EQ(GoodStringValue(&text, 2), 0);
  const CplString empty;
  EXPECT_EQ(GoodStringValue(&empty), 0);
  EXPECT_EQ(GoodStringValue(nullptr), 0);

  CplString lower("ab-c1");
  EXPECT_EQ(ConvertToUpper(&lower), 1);
  EXPECT_STREQ(lower, "AB-C1");
  EXPECT_EQ(ConvertToUpper(nullptr), 0);
}

TEST(LibraryFieldsTest, TrailingZerosOfADecimalBecomeBlanks) {
  struct Case {
    const char* text;
    const char* trimmed;
  };
  // The length never changes, because zeros turn into blanks instead of being removed. In "3.000"
  // the point goes too, while "1200" has no point and keeps its zeros.
  const Case cases[] = {{"12.500  ", "12.5    "}, {"3.000", "3    "}, {"1200    ", "1200    "}, {"-0.0", "-0  "}};
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(TrimZerosFromTheRight(text.data(), static_cast<int>(text.size())), 1);
    EXPECT_EQ(text, c.trimmed);
  }
}

}  // namespace
}  // namespace pl::libraries
