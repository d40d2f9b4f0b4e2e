/*
 * Checks the flat deck scans and the scroll position functions through their public forms. The
 * deck tests write small decks into a temporary directory, with Place putting each field at its
 * column, and compare both the return code and the output buffer. Buffers start with a marker such
 * as "?" or "kept", so a call that must not write can be told from one that writes an empty text.
 */
#include "project/decks/legacy_deck_scans.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/fs/test_files.h"
#include "project/api/pl_api.h"
#include "project/decks/legacy_deck_test_support.h"
#include "project/decks/scroll_positions.h"

namespace {

using pl::fs::testing::PutFile;

using pl::decks::testing::Place;

class LegacyDeckScansTest : public pl::fs::testing::TempDirTest {};

// Every deck goes through two functions that differ when no units card exists: find_units_type
// leaves the buffer alone, GetUOMfromSrc empties it. The first two decks carry a second "ZP1" card
// with other units, so they also show that the first one wins.
TEST_F(LegacyDeckScansTest, UnitsOfZpDecks) {
  struct Case {
    const char* name;
    std::string deck;
    int result;
    const char* units;  // "?" stands for "left as it was"
  } const cases[] = {
      {"ip", "ZP0\r\n" + Place("ZP1", 72, "I-P") + "\r\n" + Place("ZP1", 72, "METRIC") + "\n", 1, "I-P"},
      {"ip, carriage returns", "ZP0\r" + Place("ZP1", 72, "I-P") + "\r" + Place("ZP1", 72, "METRIC") + "\r", 1, "I-P"},
      {"metric", Place("ZP1", 72, "METRIC"), 1, "METRIC"},
      {"neither", Place("ZP1", 72, "SI"), 0, "ERR"},
      {"short card", "ZP1\n", 0, "ERR"},
      {"no units card", "ZP2\nT 2\n", 1, "?"},
  };
  for (const Case& c : cases) {
    PutFile(dir_ / c.name, c.deck);
    char units[pl::decks::kUnitsTextSize] = "?";
    EXPECT_EQ(find_units_type(At(c.name).c_str(), units), c.result) << c.name;
    EXPECT_STREQ(units, c.units) << c.name;
    char from_source[pl::decks::kUnitsTextSize] = "?";
    EXPECT_EQ(GetUOMfromSrc(2, At(c.name).c_str(), from_source), 1) << c.name;
    // The "?" case expects an empty text here, since GetUOMfromSrc writes even when the deck names
    // no units.
    EXPECT_STREQ(from_source, c.units[0] == '?' ? "" : c.units) << c.name;
  }
  char units[pl::decks::kUnitsTextSize] = "?";
  EXPECT_EQ(find_units_type(At("missing").c_str(), units), 0);
  EXPECT_STREQ(units, "?");
}

TEST_F(LegacyDeckScansTest, UnitsAndFormatDigitOfPl2000Decks) {
  // Cards after the first "T 2" carry a different digit and different units, so a scan that read
  // on would answer 5 and "I-P" instead of 9 and "METRIC".
  const std::string deck = Place("T 1", 72, "3") + "\n" + Place("T 1", 72, "9") + "\n" + Place("T 2", 75, "METRIC") + "\n" +
                           Place("T 1", 72, "5") + "\n" + Place("T 2", 75, "I-P") + "\n";
  PutFile(dir_ / "specs", deck);
  char units[pl::decks::kUnitsTextSize] = {};
  EXPECT_EQ(find_units_type_pl2000_and_ver(At("specs").c_str(), units), 9);  // the last T 1 before the first T 2
  EXPECT_STREQ(units, "METRIC");
  EXPECT_EQ(find_units_type_pl2000(At("specs").c_str(), units), 1);

  // A letter in column 72 counts as digit 0, and units that match neither text give "ERR" with a
  // result of 0.
  PutFile(dir_ / "letter", Place("T 1", 72, "A") + "\n" + Place("T 2", 75, "XX") + "\n");
  EXPECT_EQ(find_units_type_pl2000_and_ver(At("letter").c_str(), units), 0);
  EXPECT_STREQ(units, "ERR");
  EXPECT_EQ(find_units_type_pl2000(At("letter").c_str(), units), 0);
  EXPECT_EQ(find_units_type_pl2000_and_ver(At("missing").c_str(), units), 0);

  char out[pl::decks::kUnitsTextSize] = "kept";
  EXPECT_EQ(GetUOMfromSrc(1, At("specs").c_str(), out), 1);
  EXPECT_STREQ(out, "METRIC");
  // Modes just outside 1 to 3 are refused before the deck is read, so the buffer keeps its text.
  for (int mode : {0, 4, -1}) {
    std::strcpy(out, "kept");
    EXPECT_EQ(GetUOMfromSrc(mode, At("specs").c_str(), out), 0) << mode;
    EXPECT_STREQ(out, "kept");
  }
}

TEST_F(LegacyDeckScansTest, UnitTypeOfAPath) {
  // Only the end of the last directory name counts: "ship" ends in "ip" and gives 1, while in
  // "/lib/met" the last part is taken as a file, which leaves "lib" and gives 0. With a separator
  // at the end, "lib\met\" gives 2.
  struct Case {
    const char* path;
    int type;
  } const cases[] = {
      {"C:\\lib\\met\\STD", 2},      {"C:\\lib\\IP\\STD", 1},     {"C:\\lib\\STD", 0},  {"STD", 0},
      {"/lib/Metric/coa.dat", 2},    {"/home/ship/coa.dat", 1},   {"/lib/met", 0},      {"/STD", 0},
      {"lib\\met\\", 2},             {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GetUnitTypeFromPath(c.path), c.type) << c.path;
  EXPECT_EQ(GetUnitTypeFromPath(nullptr), 0);
}

TEST_F(LegacyDeckScansTest, CodeOfAccountsFileNamedOnTheFirstCard) {
  // The inner Place fills columns 10 to 13 with a 0 between blanks, which shows that the number is
  // trimmed before it is converted.
  const std::string named = Place(Place("A1", 10, "  0 "), 18, "MYCOA.DAT");
  struct Case {
    const char* name;
    std::string deck;
    const char* file;  // null: names none
  } const cases[] = {
      {"named", named + "\r\nA2\n", "MYCOA.DAT"},
      {"named, carriage returns", named + "\rA2\r", "MYCOA.DAT"},
      {"one", Place(Place("A1", 10, "1"), 18, "MYCOA.DAT"), nullptr},
      {"not a number", Place(Place("A1", 10, "X"), 18, "MYCOA.DAT"), nullptr},
      {"other card first", "A2\n" + named, nullptr},
      {"absolute", Place(Place("A1", 10, "0"), 18, "/etc/passwd"), nullptr},
      {"climbing", Place(Place("A1", 10, "0"), 18, "..\\X.DAT"), nullptr},
      {"no name", Place("A1", 10, "0"), nullptr},
  };
  for (const Case& c : cases) {
    PutFile(dir_ / c.name, c.deck);
    char file[pl::decks::kCoaFileNameSize] = "?";
    EXPECT_EQ(find_coa_file_name(At(c.name).c_str(), file), c.file ? 1 : 0) << c.name;
    if (c.file) {
      EXPECT_STREQ(file, c.file) << c.name;
    }
  }
  char file[pl::decks::kCoaFileNameSize];
  EXPECT_EQ(find_coa_file_name(At("missing").c_str(), file), 0);
}

// A position is written as one "Z" for each full 26 before it, then a letter for the rest: 53 has
// 52 before it, so two "Z" and an "A". A refused position returns null and leaves the buffer
// alone.
TEST(ScrollPositions, TextsOfPositions) {
  struct Case {
    int position;
    const char* text;  // null: refused
  } const cases[] = {{1, "A"}, {25, "Y"}, {26, "Z"}, {27, "ZA"}, {52, "ZZ"}, {53, "ZZA"}, {0, ""}, {-1, nullptr},
                     {3302, nullptr}};
  for (const Case& c : cases) {
    char text[128] = "kept";
    char* result = get_scroll_pos_text(c.position, text);
    if (c.text == nullptr) {
      EXPECT_EQ(result, nullptr) << c.position;
      EXPECT_STREQ(text, "kept") << c.position;
    } else {
      EXPECT_EQ(result, text) << c.position;
      EXPECT_STREQ(text, c.text) << c.position;
    }
  }
  // 3301 is the last position accepted: 3300 is 126 times 26 plus 24, so 126 "Z" and a "Y", which
  // with the terminator fills the 128 bytes exactly.
  char last[128];
  ASSERT_NE(get_scroll_pos_text(3301, last), nullptr);
  EXPECT_EQ(std::string(last), std::string(126, 'Z') + "Y");
  EXPECT_EQ(get_scroll_pos_text(1, nullptr), nullptr);
}

// An empty code and a blank one both become placeholders, numbered by their own count and not by
// position, so the third entry holds BLANK_2. The "old" entries must be gone afterwards.
TEST(ScrollPositions, RawInfoBecomesPositionedEntries) {
  CStrList codes;
  for (const char* code : {"", "A", " "}) codes.Append(code);
  CStrList texts;
  for (const char* text : {"None", "Alpha", "Blank"}) texts.Append(text);
  CStrList entries;
  entries.Append("old");
  CStrList texts_out;
  texts_out.Append("old");
  ConvertScrollRawInfo(codes, texts, entries, texts_out);
  EXPECT_EQ(entries.Texts(), (std::vector<std::string>{"#A_POS#__$BLANK_1__", "#B_POS#A", "#C_POS#__$BLANK_2__"}));
  EXPECT_EQ(texts_out.Texts(), texts.Texts());

  ConvertScrollRawInfo(CStrList(), texts, entries, texts_out);  // no codes: outputs untouched
  EXPECT_EQ(entries.GetLength(), 3u);
}

}  // namespace
