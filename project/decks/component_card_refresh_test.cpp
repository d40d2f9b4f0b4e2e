/*
 * Checks the deck refresh through its exported calls and through decks stored in a real object
 * file. The fixture makes the scenario directory current, since the code under test opens "proj"
 * and "__std.tmp" by relative name. A test stores a deck with PutComponent, writes a standard
 * basis with StandardBasis, runs the refresh and reads single columns back through StoredDeck and
 * CardOf.
 */
#include "project/decks/component_card_refresh.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/fs/files.h"
#include "platform/fs/test_files.h"
#include "platform/util/string_lib.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/decks/convert/deck_cards.h"
#include "project/decks/legacy_deck_test_support.h"
#include "project/decks/object_cards.h"
#include "project/testing/home_test.h"

namespace {

namespace stdfs = std::filesystem;
using pl::decks::testing::Place;
using pl::fs::testing::PutFile;

// PutComponent adds components to this list; the refresh reaches them only if "List of area items"
// names the same area.
constexpr const char* kArea = "__AREA__Area 1 ";

// An NB6 card with the code in columns 13 to 15.
std::string NB6(const char* code, const char* prefix = "NB6") { return Place(prefix, 13, code); }

// The card of `deck` that begins with `code`, right-trimmed; empty when none.
std::string CardOf(const std::string& deck, std::string_view code) {
  for (const std::string& card : pl::decks::SplitDeck(deck)) {
    if (pl::decks::Begins(card, code)) return card.substr(0, card.find_last_not_of(' ') + 1);
  }
  return {};
}

// Code "14P" becomes "3 P" and "16D" becomes "1 D", while the same text on an NB7 card stays,
// which shows that the card code decides.
TEST(UpdateCards2, RewritesEveryNB6CardInAnyCase) {
  std::string deck = NB6("14P") + "\nQ    DCP\n" + NB6("16D", "nb6") + "\nNB7" + std::string(9, ' ') + "14P";
  ASSERT_EQ(UpdateCards2(deck), 1);
  const std::vector<std::string> cards = pl::decks::SplitDeck(deck);
  ASSERT_EQ(cards.size(), 4u);
  EXPECT_EQ(pl::decks::Cols(cards[0], 13, 15), "3 P");
  EXPECT_EQ(pl::decks::Cols(cards[1], 1, 8), "Q    DCP");
  EXPECT_EQ(pl::decks::Cols(cards[2], 13, 15), "1 D");
  EXPECT_EQ(pl::decks::Cols(cards[3], 13, 15), "14P");  // not an NB6 card
}

class ComponentCardRefreshTest : public pl::project::testing::InstalledHomeTest {
 protected:
  void SetUp() override {
    InstalledHomeTest::SetUp();
    scenario_ = cache_ / "P1" / "BaseCase";
    ASSERT_TRUE(pl::fs::SetCurrentDirectory(scenario_.string()).ok());
  }

  // A component of the area with the stored deck.
  void PutComponent(const std::string& name, const std::string& deck) {
    {
      // The inner braces end this use of the file before the deck is stored below.
      const pl::facade::ObjectFileUse use("proj", pl::facade::ObjectFileUse::Mode::kWrite);
      ASSERT_TRUE(use.ok());
      // Lets a test store a new deck in a component it has already made, as the loop over format
      // digits does.
      if (!pl::core::ObjectExists("proj", name)) {
        ASSERT_TRUE(pl::core::CreateObject("proj", name).ok());
        ASSERT_TRUE(pl::core::AddListEntry("proj", kArea, name).ok());
      }
    }
    ASSERT_EQ(pl::decks::SetObjectCardsForSlot("proj", name.c_str(), deck.c_str(), "cards"), 1);
  }
  static std::string StoredDeck(const std::string& name) {
    char* deck = pl::decks::GetObjectCardsForSlot("proj", name.c_str(), "cards");
    std::string text = deck != nullptr ? deck : "";
    CplStringLib::Free(deck);
    return text;
  }
  // The converted standard-basis deck: its build and format digit on "T 1".
  std::string StandardBasis(char digit) const {
    // Column 72 takes the format digit and columns 81 to 86 the build, here 3000; these are the
    // places the conversion reads on a "T 1" card.
    const std::string deck = Place(Place("T 1", 70, std::string("12") + digit), 81, "  3000") + "\n" +
                             Place("T 2", 75, "I-P") + "\n";
    PutFile(scenario_ / "std_deck", deck);
    return (scenario_ / "std_deck").string();
  }

  stdfs::path scenario_;
};

// The stored quantity "90" becomes "10.0" under digit 1 and stays "90" under digit 9. The deck is
// stored anew for each case, because the first refresh has already changed it.
TEST_F(ComponentCardRefreshTest, ConcreteQuantitiesFollowTheFormatDigit) {
  const std::string deck = "Q    BC  CONCRETE  C-1\n" + Place("BC", 21, "CONCRETE") + "\n" + Place("1C", 51, "90");
  struct Case {
    char digit;
    const char* quantity;
  } const cases[] = {{'1', "10.0"}, {'9', "90"}};
  for (const Case& c : cases) {
    PutComponent("BC  CONCRETE  C-1", deck);
    pl::decks::RefreshComponentCards(StandardBasis(c.digit), c.digit - '0', "I-P");
    const std::string stored = StoredDeck("BC  CONCRETE  C-1");
    EXPECT_EQ(pl::decks::Cols(CardOf(stored, "1CIV"), 51, 50 + std::strlen(c.quantity)), c.quantity) << stored;
    EXPECT_EQ(CardOf(stored, "Q"), "Q    BC  CONCRETE  C-1");
  }
}

// The LIB card ends the deck, so no later card is there to bring out the K cards that belong to
// it.
TEST_F(ComponentCardRefreshTest, LibCardLastGainsItsKCards) {
  PutComponent("BE  MCC       M-1", "Q    BE  MCC       M-1\n" + Place("LIB", 12, "A001"));
  ASSERT_TRUE(pl::fs::CopyFile(StandardBasis('1'), "__std.tmp").ok());
  EXPECT_EQ(UpdateCards(1, "I-P"), 1);  // the converted standard basis of the current directory
  const std::string stored = StoredDeck("BE  MCC       M-1");
  for (const char* code : {"LIB", "K1", "K2", "K3"}) EXPECT_FALSE(CardOf(stored, code).empty()) << code << stored;
}

// P-101 has its NB6 card on the second line and is rewritten; P-102 has it on the first, so the
// whole deck must come back unchanged.
TEST_F(ComponentCardRefreshTest, OtherDecksOnlyHaveNB6CardsAfterTheFirstLineRewritten) {
  PutComponent("DCP CENTRIF   P-101", "Q    DCP CENTRIF\n" + NB6("14P"));
  PutComponent("DCP CENTRIF   P-102", NB6("14P") + "\nQ    DCP CENTRIF");
  pl::decks::RefreshComponentCards(StandardBasis('1'), 1, "I-P");
  EXPECT_EQ(pl::decks::Cols(CardOf(StoredDeck("DCP CENTRIF   P-101"), "NB6"), 13, 15), "3 P");
  EXPECT_EQ(StoredDeck("DCP CENTRIF   P-102"), NB6("14P") + "\nQ    DCP CENTRIF");
}

}  // namespace
