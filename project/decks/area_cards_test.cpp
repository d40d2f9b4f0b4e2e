/*
 * Checks the area cards and the code menu through the members of CplOVRLib, as callers use them.
 * The deck tests start from a new default deck or a short literal one and look at fixed columns
 * afterwards. The menu tests write a small CodeMenu.txt into an install directory and look up
 * codes and class paths in both directions. What was read from the menu outlives a call, so their
 * fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/fs/test_files.h"
#include "platform/util/string_lib.h"
#include "project/decks/code_menu.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/facade/facade_test_support.h"

namespace pl::facade {
namespace {

using pl::fs::testing::PutFile;
using testing::FacadeTest;

// The deck belongs to the caller, so it is copied into a string before it is freed.
std::string NewDeck(int fifteen) {
  char* deck = CplOVRLib::GetNewAreaCards(fifteen);
  std::string text = deck;
  CplStringLib::Free(deck);
  return text;
}

// Columns `first` to `last` (from 1) of card `card` (from 1) of a deck of 80-column cards.
std::string Columns(const std::string& deck, int card, int first, int last) {
  // A card takes 81 characters with its line break. Column 11 of card 10 is therefore at offset 9
  // * 81 + 10 = 739.
  return deck.substr(static_cast<std::size_t>((card - 1) * 81 + first - 1), static_cast<std::size_t>(last - first + 1));
}

TEST(AreaCardsTest, TheDefaultDeck) {
  const std::string deck = NewDeck(0);
  // Ten cards of 80 columns, each with a line break.
  ASSERT_EQ(deck.size(), 810u);
  for (int card = 1; card <= 10; ++card) {
    EXPECT_EQ(Columns(deck, card, 1, 3), (card < 10 ? "U0" : "U") + std::to_string(card));
    EXPECT_EQ(deck[static_cast<std::size_t>(card * 81 - 1)], '\n');
  }
  EXPECT_EQ(Columns(deck, 1, 73, 73), "1");
  EXPECT_EQ(Columns(deck, 3, 41, 42), "-0");
  EXPECT_EQ(Columns(deck, 4, 66, 69), "PILE");
  EXPECT_EQ(Columns(deck, 7, 12, 14), "010");
  EXPECT_EQ(Columns(deck, 10, 4, 30), "       GRADE 50   50       ");
  EXPECT_EQ(Columns(NewDeck(1), 10, 11, 23), "GRADE 15   15");

  std::string text = deck;
  int values[3] = {};
  // Six columns of type and the terminator. The type comes back with its padding, hence "GRADE "
  // below.
  char type[7] = {};
  ASSERT_EQ(CplOVRLib::GetAreaCardValues(text.data(), values[0], values[1], values[2], type), 1);
  EXPECT_EQ(std::string(type), "GRADE ");
  EXPECT_EQ(values[0], 50);
  EXPECT_EQ(values[1], 50);
  // Columns 27-30 of the default card are blank, and a blank field reads as -1, not as 0.
  EXPECT_EQ(values[2], -1);
  std::string no_u10 = "U01\nU02\n";
  EXPECT_EQ(CplOVRLib::GetAreaCardValues(no_u10.data(), values[0], values[1], values[2], type), 0);
}

TEST(AreaCardsTest, UpdatesTheTypeAndValuesOfU10) {
  // A 0 leaves the 50 of the default deck in place. PAD drops the given 12 while "open" keeps it,
  // and its letter case goes onto the card as given. YARD is no known type, so the type becomes
  // blank although the values are still written.
  const struct {
    const char* type;
    int values[3];
    const char* fields;  // columns 11 to 30 afterwards
  } cases[] = {
      {"PAD", {0, 0, 12}, "PAD   50   50       "},
      {"open  ", {20, 0, 12}, "open  20   50   12  "},
      {"EXOPEN", {0, 0, 0}, "EXOPEN50   50       "},
      {"YARD", {0, 0, 12}, "      50   50   12  "},
      {nullptr, {7, 8, 9}, "GRADE 7    8    9   "},
  };
  for (const auto& c : cases) {
    std::string deck = NewDeck(0);
    std::string type = c.type != nullptr ? c.type : "";
    EXPECT_EQ(CplOVRLib::UpdateAreaCards(deck.data(), c.values[0], c.values[1], c.values[2],
                                         c.type != nullptr ? type.data() : nullptr),
              1);
    EXPECT_EQ(Columns(deck, 10, 11, 30), c.fields) << (c.type ? c.type : "null");
    EXPECT_EQ(deck.size(), 810u);
  }
}

TEST(AreaCardsTest, WritesWithinTheCardNotPastItsEnd) {
  // A short "U10" card followed by another card: the fields must not run
  // into the next card.
  std::string deck = "U10     \nU11 NEXT CARD KEPT WHOLE\n";
  // The card ends after eight characters, before column 11, so there is no room at all and the
  // call must refuse.
  char type[] = "OPEN";
  EXPECT_EQ(CplOVRLib::UpdateAreaCards(deck.data(), 1, 2, 3, type), 0);
  EXPECT_EQ(deck, "U10     \nU11 NEXT CARD KEPT WHOLE\n");
  // The card has 14 characters, which leaves 4 from column 11 on. The value fields lie beyond its
  // end and read as blank, so the trimmed text is just "PAD" and the card's last blank stays.
  std::string fits = "U10       X   \nU11\n";  // room for the fields once trimmed
  char pad[] = "PAD";
  EXPECT_EQ(CplOVRLib::UpdateAreaCards(fits.data(), 0, 0, 0, pad), 1);
  EXPECT_EQ(fits, "U10       PAD \nU11\n");
  std::string no_card = "U01\n";
  EXPECT_EQ(CplOVRLib::UpdateAreaCards(no_card.data(), 1, 1, 1, pad), 0);
  EXPECT_EQ(CplOVRLib::UpdateAreaCards(nullptr, 1, 1, 1, pad), 0);
}

class CodeMenuTest : public FacadeTest {
 protected:
  void SetUp() override {
    FacadeTest::SetUp();
    ResetCodeMenuForTesting();
  }
  void TearDown() override {
    ResetCodeMenuForTesting();
    FacadeTest::TearDown();
  }

  // The levels start as "x", so one that the call does not write would show in the joined text
  // instead of passing for empty. "<0>" marks a lookup that failed.
  std::string Levels(const char* code) {
    char levels[4][64] = {"x", "x", "x", "x"};
    std::string text = code;
    if (CplOVRLib::ConvertCodeToClass(text.data(), levels[0], levels[1], levels[2], levels[3]) == 0) return "<0>";
    return std::string(levels[0]) + "|" + levels[1] + "|" + levels[2] + "|" + levels[3];
  }

  // The names are copied into strings because the member takes writable text. A found but empty
  // code gives "", which differs from "<0>" for a class that is not in the menu.
  std::string Code(const char* first, const char* second, const char* third, const char* fourth) {
    std::string names[4] = {first, second, third, fourth};
    char code[64] = "x";
    if (CplOVRLib::ConvertClassToCode(nullptr, names[0].data(), names[1].data(), names[2].data(), names[3].data(), 0,
                                      code) == 0) {
      return "<0>";
    }
    return code;
  }
};

TEST_F(CodeMenuTest, MapsCodesAndClassPaths) {
  const auto dir = MakeInstallDir("UserDataDir", "user");
  // The number of leading colons is the level, and a deeper line belongs to the nearest shallower
  // one above it. Blanks do not count: "TINY ONE" comes back as "TINYONE", and "CENTRI FUGAL"
  // still finds P1.
  PutFile(dir / "CodeMenu.txt", ":PUMPS\n::CENTRIFUGAL *1 P1\n:::SMALL*1P2\n::::TINY ONE*1P3\n:::LARGE\n");
  EXPECT_EQ(Levels("P1"), "PUMPS|CENTRIFUGAL||");
  EXPECT_EQ(Levels("P2"), "PUMPS|CENTRIFUGAL|SMALL|");
  EXPECT_EQ(Levels("P3"), "PUMPS|CENTRIFUGAL|SMALL|TINYONE");
  EXPECT_EQ(Levels("P9"), "<0>");
  EXPECT_EQ(Code("PUMPS", "CENTRIFUGAL", "SMALL", ""), "P2");
  EXPECT_EQ(Code("PUMPS", "CENTRI FUGAL", "", ""), "P1");
  EXPECT_EQ(Code("PUMPS", "", "", ""), "");  // the first line's pair has an empty code
  EXPECT_EQ(Code("PUMPS", "AXIAL", "", ""), "<0>");
}

TEST_F(CodeMenuTest, AMissingMenuIsReadOnce) {
  const auto dir = MakeInstallDir("UserDataDir", "user");
  EXPECT_EQ(Levels("P1"), "<0>");
  // The directory was there on the first call, so the missing file has been taken as the menu's
  // final state. Writing it now changes nothing until a reset.
  PutFile(dir / "CodeMenu.txt", ":PUMPS*1P1\n");
  EXPECT_EQ(Levels("P1"), "<0>");
  EXPECT_EQ(Code("PUMPS", "", "", ""), "<0>");
}

TEST_F(CodeMenuTest, AMissingDirectoryIsTriedAgain) {
  // Without the directory the first lookup fails, but nothing is settled by it. Once the directory
  // and the file exist, the next call reads the menu without a reset.
  EXPECT_EQ(Levels("P1"), "<0>");
  const auto dir = MakeInstallDir("UserDataDir", "user");
  PutFile(dir / "CodeMenu.txt", ":PUMPS*1P1\n\n:LATER*1P2\n");
  EXPECT_EQ(Levels("P1"), "PUMPS|||");
  EXPECT_EQ(Levels("P2"), "<0>");  // reading stops at the empty line
}

}  // namespace
}  // namespace pl::facade
