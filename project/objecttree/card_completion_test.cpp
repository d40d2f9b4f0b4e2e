/*
 * Checks both card completions by reading single column ranges off the finished card, mostly from
 * tables of cases. Columns and FirstLine do the reading, with columns counted from 1 as in the
 * code under test. The inputs hold old text in the fields, so a field left alone can be told from
 * one that was blanked or overwritten.
 */
#include "project/objecttree/card_completion.h"

#include <gtest/gtest.h>

#include <string>

namespace pl::objecttree {
namespace {

// Gives an empty text when the card ends before `first`, where substr would otherwise throw.
std::string Columns(const std::string& card, std::size_t first, std::size_t last) {
  return first <= card.size() ? card.substr(first - 1, last - first + 1) : "";
}

// The text needs at least `skip` line breaks: when find fails, npos + 1 wraps to 0 and the search
// starts over at the first line.
std::string FirstLine(const std::string& text, int skip = 0) {
  std::size_t at = 0;
  for (int i = 0; i < skip; ++i) at = text.find('\n', at) + 1;
  return text.substr(at, text.find('\n', at) - at);
}

TEST(CardCompletionTest, ComponentCards) {
  // 1 + 68 + 5 + 6 makes 80 columns, with the old order number "99999" exactly in 70-74.
  const std::string q80 = "Q" + std::string(68, ' ') + "99999" + std::string(6, ' ');
  struct Case {
    const char* what;
    std::string text;
    const char* order;  // null: the slot cannot be read
    bool pid;
    bool volumetric;
    std::size_t first, last;  // columns looked at on the completed card
    std::string expected;
  };
  const Case cases[] = {
      {"80 columns are padded to 96", q80, nullptr, false, false, 81, 96, std::string(16, ' ')},
      {"an order number of six digits keeps five", q80, "123456", false, false, 70, 74, "12345"},
      {"a short order number is blanked first", q80, "7.0", false, false, 70, 74, "7    "},
      {"an unreadable order number leaves the field", q80, nullptr, false, false, 70, 74, "99999"},
      {"P&ID before volumetric model", q80, nullptr, true, true, 21, 21, "1"},
      {"volumetric model", q80, nullptr, false, true, 21, 21, "2"},
      {"an SD card next", q80 + "\nSD 1", nullptr, false, false, 37, 37, "4"},
      {"no SD card next", q80 + "\nE 1", nullptr, false, false, 37, 37, " "},
      {"a non-Q card is only padded", "E PUMP", "12", true, false, 1, 96, "E PUMP" + std::string(90, ' ')},
  };
  for (const Case& c : cases) {
    ComponentCardValues values;
    if (c.order != nullptr) values.order = c.order;
    values.pid_attached = c.pid;
    values.volumetric_attached = c.volumetric;
    const std::string completed = CompleteComponentCards(c.text, values);
    // No case text starts with a remark, so the completed card is the first line.
    const std::string card = FirstLine(completed);
    EXPECT_EQ(card.size(), 96u) << c.what;
    EXPECT_EQ(Columns(card, c.first, c.last), c.expected) << c.what;
  }
}

TEST(CardCompletionTest, RemarksStayInFrontAndTheRestFollows) {
  const std::string completed = CompleteComponentCards("R ONE\nR TWO\nQ 1\nE 2", {"5", false, false});
  EXPECT_EQ(FirstLine(completed, 0), "R ONE");
  EXPECT_EQ(FirstLine(completed, 1), "R TWO");
  EXPECT_EQ(Columns(FirstLine(completed, 2), 70, 74), "5    ");
  // The input has no final line break, and none may be added after the last card.
  EXPECT_EQ(completed.substr(completed.size() - 4), "\nE 2");
  EXPECT_EQ(CompleteComponentCards("R ONE\nR TWO", {}), "R ONE\nR TWO") << "remarks only";
}

TEST(CardCompletionTest, AreaCards) {
  const std::string u01 = "U01TITLE" + std::string(72, '-');
  // "12.5" is read as the whole number 12, while "345" stays 345 and is cut to "34" by the
  // two-column field.
  AreaCardValues values{"A report group title longer than 24", "12.5", "345"};
  struct Case {
    const char* what;
    std::string deck;
    const char* code;
    std::size_t first, last;
    std::string expected;
  };
  const Case cases[] = {
      {"the title cut to 24", u01, "U01", 43, 66, "A report group title lon"},
      {"the group number", u01, "U01", 70, 71, "12"},
      {"the reference number cut to 2", u01, "U01", 79, 80, "34"},
      {"a short card padded to the field's end", "U01", "U01", 67, 69, "   "},
      {"a pipeline card takes no title", "GP1" + std::string(77, '-'), "GP1", 43, 66, std::string(24, '-')},
      {"a pipeline card's reference", "GP1", "GP1", 79, 80, "34"},
  };
  for (const Case& c : cases) {
    AreaCardValues given = values;
    if (std::string(c.code) == "GP1") given.title.reset();
    // A card of another code goes in front, so the search has to pass it; skipping one line then
    // reaches the completed card.
    const std::string card = FirstLine(CompleteAreaCards("U02 x\n" + c.deck + "\nU03", c.code, given), 1);
    EXPECT_EQ(Columns(card, c.first, c.last), c.expected) << c.what;
  }
  EXPECT_EQ(CompleteAreaCards("U02 x\nU03", "U01", values), "U02 x\nU03") << "no U01 card";
  EXPECT_EQ(FirstLine(CompleteAreaCards(u01, "U01", {}), 0), u01) << "nothing readable";
  // The title ends at its break, leaving "TWO", and an area deck gains no line break of its own.
  EXPECT_EQ(CompleteAreaCards("U01", "U01", {"TWO\nLINES", "1", "2"}).find('\n'), std::string::npos)
      << "a title with a line break stays on the card";
}

}  // namespace
}  // namespace pl::objecttree
