/*
 * Checks card deck texts at three levels: cutting a deck into pieces and joining them in memory,
 * storing decks through the facade in the slots of an object file, and picking remarks, names,
 * codes and bulk cards out of a deck. The storage tests write through CplOVRLib and then look
 * twice, at the raw slots for the layout and through the getter for the deck read back. Texts the
 * facade hands out belong to the caller, so they pass through Taken, which copies and frees them.
 * The long decks are built around the limit of 6000 characters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/objstore/loader.h"
#include "platform/util/string_lib.h"
#include "project/decks/card_pieces.h"
#include "project/decks/object_cards.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/facade/facade_test_support.h"

namespace pl::facade {
namespace {

using testing::FacadeTest;
using testing::ObjectSpec;
using testing::Text;

// The text is the library's allocation, so it goes back through CplStringLib::Free and not through
// delete. unique_ptr skips this deleter for null.
struct FreeText {
  void operator()(char* text) const { CplStringLib::Free(text); }
};
// The text of a new copy the facade hands out ("<null>" for none), freed.
std::string Taken(char* text) {
  const std::unique_ptr<char, FreeText> owned(text);
  return owned ? std::string(owned.get()) : "<null>";
}

// A card of exactly `length` characters, the code letter included. The length must be at least 1,
// because length - 1 is unsigned and would wrap for 0.
std::string Card(char code, std::size_t length) { return std::string(1, code) + std::string(length - 1, 'x'); }

// Hands the pieces over from memory, numbered from 1 like the slots. A number outside the list
// answers nullopt, which stands for a missing slot.
std::optional<std::string> JoinOf(const std::vector<std::string>& pieces) {
  return JoinDeckPieces([&](int piece) -> std::optional<std::string> {
    if (piece < 1 || piece > static_cast<int>(pieces.size())) return std::nullopt;
    return pieces[piece - 1];
  });
}

TEST(CardPiecesTest, CutsDecksWhereTheirCardsReachTheLimit) {
  const std::string c3000 = Card('A', 3000);
  const std::string c3500 = Card('B', 3500);
  const std::string c6000 = Card('C', 6000);
  // Piece 1 opens with the count of pieces and a line feed, later pieces with the line feed that
  // parted the cards. Cards of 3000 and 3500 characters would make 6501 together, so they are cut
  // apart. A card of 6000 reaches the limit alone: it is closed as a piece, and with no card
  // behind it an empty last piece "\n" follows, which makes the count 2.
  const struct {
    std::string deck;
    std::vector<std::string> pieces;
  } cases[] = {
      {c3000 + "\n" + c3500, {"2\n" + c3000, "\n" + c3500}},
      {c6000, {"2\n" + c6000, "\n"}},
      {c6000 + "\nE1", {"2\n" + c6000, "\nE1"}},
      {"E1\n" + c6000 + "\nE2", {"3\nE1", "\n" + c6000, "\nE2"}},
  };
  for (const auto& c : cases) EXPECT_EQ(CutDeckIntoPieces(c.deck), c.pieces) << c.deck.substr(0, 10);
}

TEST(CardPiecesTest, PiecesReadBackAsTheDeck) {
  std::string many;
  // Cards of 72 to 74 characters and a line feed each, 29890 characters in all, so the deck needs
  // several pieces with many cards in each.
  for (int i = 0; i < 400; ++i) many += "E" + std::to_string(i) + std::string(70, ' ') + "\n";
  // The edges covered are a line feed at the end, none at the end, an empty first card, an empty
  // card between long ones, and 5999 + 1 + 1 = 6001 characters, just over the limit.
  const std::string decks[] = {many, many + "tail", "\n" + many, Card('A', 5999) + "\n" + Card('B', 1),
                               Card('A', 12000) + "\n\n" + Card('B', 7000) + "\nlast"};
  for (const std::string& deck : decks) {
    const auto pieces = CutDeckIntoPieces(deck);
    // Starts at the second piece, since the first one begins with the count.
    for (std::size_t i = 1; i < pieces.size(); ++i) EXPECT_EQ(pieces[i][0], '\n');
    EXPECT_EQ(JoinOf(pieces), deck);
  }
  // A last card of the limit or more reads back with one line feed more.
  EXPECT_EQ(JoinOf(CutDeckIntoPieces("E1\n" + Card('C', 6500))), "E1\n" + Card('C', 6500) + "\n");
  // The count of piece 1 bounds the read; a missing piece within it fails it.
  EXPECT_EQ(JoinOf({"1\nA", "\nB"}), "A");
  EXPECT_EQ(JoinOf({"3\nA", "\nB"}), std::nullopt);
  // A count that is no number leaves just piece 1 to read, while one too large for 64 bits fails
  // the whole read.
  EXPECT_EQ(JoinOf({"x\nA", "\nB"}), "A");
  EXPECT_EQ(JoinOf({"99999999999999999999\nA"}), std::nullopt);
}

class ObjectCardsTest : public FacadeTest {
 protected:
  // The base set-up runs before dir_ is used. The slot "other" is there to show that storing and
  // deleting decks leaves the object's other slots alone.
  void SetUp() override {
    FacadeTest::SetUp();
    file_ = (dir_ / "proj").string();
    MakeObjectFile(file_, {{"OBJ", {Text("other", "kept")}}});
  }

  // The raw text of one slot, "<no slot>" when it is missing. It shows the layout, where Get shows
  // the joined deck.
  std::string Slot(const char* slot) { return SlotText(file_, "OBJ", slot); }
  std::string Get(const char* slot) { return Taken(CplOVRLib::GetObjectCardsForSlot(file_.c_str(), "OBJ", slot)); }
  int Set(const std::string& deck, const char* slot) {
    return CplOVRLib::SetObjectCardsForSlot(file_.c_str(), "OBJ", deck.c_str(), slot);
  }

  std::string file_;
};

TEST_F(ObjectCardsTest, ShortDecksStayInTheSlotAndLongOnesGoInPieces) {
  // 5999 characters is the longest deck that still fits in the slot itself.
  const std::string short_deck = Card('A', 5999);
  ASSERT_EQ(Set(short_deck, "S"), 1);
  EXPECT_EQ(Slot("S"), short_deck);
  EXPECT_EQ(Slot("S-1"), "<no slot>");
  EXPECT_EQ(Get("S"), short_deck);

  const std::string c3000 = Card('A', 3000);
  const std::string c3500 = Card('B', 3500);
  ASSERT_EQ(Set(c3000 + "\n" + c3500, "L"), 1);
  EXPECT_EQ(Slot("L"), "<no slot>");
  EXPECT_EQ(Slot("L-1"), "2\n" + c3000);
  EXPECT_EQ(Slot("L-2"), "\n" + c3500);
  EXPECT_EQ(Get("L"), c3000 + "\n" + c3500);

  // The empty second piece holds just a line feed, and joining keeps it, so this deck reads back
  // one character longer than it was stored.
  const std::string c6000 = Card('C', 6000);
  ASSERT_EQ(Set(c6000, "W"), 1);
  EXPECT_EQ(Slot("W-1"), "2\n" + c6000);
  EXPECT_EQ(Slot("W-2"), "\n");
  EXPECT_EQ(Get("W"), c6000 + "\n");

  // A long deck stored over a short value without deleting it first: the
  // short value is still the one read.
  ASSERT_EQ(Set(c3000 + "\n" + c3500, "S"), 1);
  EXPECT_EQ(Get("S"), short_deck);

  EXPECT_EQ(Get("none"), "<null>");
  EXPECT_EQ(Set("", "L"), 1);  // an empty deck deletes
  EXPECT_EQ(Slot("L-1"), "<no slot>");
  EXPECT_EQ(Get("L"), "<null>");
  EXPECT_EQ(Slot("other"), "kept");
}

TEST_F(ObjectCardsTest, DeletingWalksElevenPiecesAndReadingFollowsTheCount) {
  std::string deck;
  // Two of these cards would make 10001 characters, so none share a piece and the 15 cards fill
  // S-1 to S-15.
  for (int i = 0; i < 15; ++i) deck += (i ? "\n" : "") + Card(static_cast<char>('A' + i), 5000);
  ASSERT_EQ(Set(deck, "S"), 1);
  EXPECT_EQ(Slot("S-15"), "\n" + Card('O', 5000));
  EXPECT_EQ(Get("S"), deck);

  // Deleting stops after S-11, so S-12 to S-15 outlive it.
  ASSERT_EQ(CplOVRLib::DeleteObjectCardsForSlot(file_.c_str(), "OBJ", "S"), 1);
  for (const char* gone : {"S-1", "S-11"}) EXPECT_EQ(Slot(gone), "<no slot>") << gone;
  for (const char* left : {"S-12", "S-15"}) EXPECT_NE(Slot(left), "<no slot>") << left;

  // The new deck of 8001 characters takes two pieces and writes the count 2 in S-1. The read stops
  // there and does not run on into the old pieces S-12 to S-15.
  const std::string two = Card('X', 4000) + "\n" + Card('Y', 4000);
  ASSERT_EQ(Set(two, "S"), 1);
  EXPECT_EQ(Get("S"), two);
}

TEST_F(ObjectCardsTest, TheNamedDecksAndTheWholeComponentDeck) {
  const char* file = file_.c_str();
  // The combined deck hangs on the object's own cards: with bulk cards alone it is null. Once own
  // cards exist, the parts follow in the order own, derived, bulk, with the blanks and line feed
  // at the end of a part trimmed.
  ASSERT_EQ(CplOVRLib::SetObjectNBCards(file, "OBJ", "NB31 BULK"), 1);
  EXPECT_EQ(Taken(CplOVRLib::GetObjectandNBCards(file, "OBJ")), "<null>");  // no own cards
  ASSERT_EQ(CplOVRLib::SetObjectCards(file, "OBJ", "E CARD  \n"), 1);
  EXPECT_EQ(Taken(CplOVRLib::GetObjectandNBCards(file, "OBJ")), "E CARD\nNB31 BULK");
  ASSERT_EQ(CplOVRLib::SetObjectCardsForSlot(file, "OBJ", "NB02 DERIVED \n", "__$$__NB_BASED_CARDS_"), 1);
  EXPECT_EQ(Taken(CplOVRLib::GetObjectandNBCards(file, "OBJ")), "E CARD\nNB02 DERIVED\nNB31 BULK");

  ASSERT_EQ(CplOVRLib::SetObjectKCards(file, "OBJ", "K1"), 1);
  // A second store replaces the first deck and does not append to it.
  ASSERT_EQ(CplOVRLib::SetObjectKCards(file, "OBJ", "K2"), 1);
  EXPECT_EQ(Taken(CplOVRLib::GetObjectKCards(file, "OBJ")), "K2");
  EXPECT_EQ(CplOVRLib::DeleteObjectKCards(file, "OBJ"), 1);
  EXPECT_EQ(Taken(CplOVRLib::GetObjectKCards(file, "OBJ")), "<null>");
  EXPECT_EQ(Taken(CplOVRLib::GetObjectCards(nullptr, "OBJ")), "<null>");
  EXPECT_EQ(CplOVRLib::SetObjectCards((dir_ / "missing").c_str(), "OBJ", "E"), 0);
}

TEST_F(ObjectCardsTest, BulkCardsAreSeenInTheSlotOrFromTheirFirstPiece) {
  // Bulk cards count when a slot has the exact name or that name with "-1". A later piece without
  // the first does not count, nor does a name that is merely longer or shorter.
  const struct {
    const char* object;
    std::vector<const char*> slots;
    bool holds;
  } cases[] = {
      {"WHOLE", {"cards", "__$$__ALL_NB_CARDS_"}, true},
      {"PIECES", {"__$$__ALL_NB_CARDS_-1", "__$$__ALL_NB_CARDS_-2"}, true},
      {"LATER PIECE", {"__$$__ALL_NB_CARDS_-2"}, false},
      {"LONGER NAME", {"__$$__ALL_NB_CARDS_X", "__$$__ALL_NB_CARDS"}, false},
      {"NONE", {"cards"}, false},
  };
  const std::string file = (dir_ / "bulks").string();
  std::vector<ObjectSpec> objects;
  for (const auto& c : cases) {
    ObjectSpec object{c.object, {}};
    for (const char* slot : c.slots) object.slots.push_back(Text(slot, "NB31"));
    objects.push_back(object);
  }
  MakeObjectFile(file, objects);
  for (const auto& c : cases) EXPECT_EQ(pl::decks::HasObjectNBCards(file.c_str(), c.object), c.holds) << c.object;
  // An object or a file that does not exist answers false like an object without bulk cards.
  EXPECT_FALSE(pl::decks::HasObjectNBCards(file.c_str(), "MISSING"));
  EXPECT_FALSE(pl::decks::HasObjectNBCards((dir_ / "missing").c_str(), "WHOLE"));
}

TEST(CardTextsTest, RemarksAndUnfilledFields) {
  // Empty lines go along with the remarks, and the result has no line feed at its end.
  EXPECT_EQ(Taken(CplOVRLib::GetNonRemarksCards("R NOTE\nE ONE\n\nRR\nE TWO\n")), "E ONE\nE TWO");
  EXPECT_EQ(Taken(CplOVRLib::GetNonRemarksCards("")), "<null>");
  // With true, a "?" inside a remark is ignored; with false it makes the deck incomplete. A "?" in
  // another card counts either way, and a null deck is incomplete.
  EXPECT_EQ(CplOVRLib::IsComponentCardComplete("R WHAT?\nE DONE", true), 1);
  EXPECT_EQ(CplOVRLib::IsComponentCardComplete("R WHAT?\nE DONE", false), 0);
  EXPECT_EQ(CplOVRLib::IsComponentCardComplete("E ?", true), 0);
  EXPECT_EQ(CplOVRLib::IsComponentCardComplete(nullptr, true), 0);
}

// Columns count from 1, so column 21 is index 20. The text overwrites what stands there, and a
// card too short for it is first padded with blanks.
std::string At(std::string card, std::size_t column, const std::string& text) {
  if (card.size() < column - 1 + text.size()) card.resize(column - 1 + text.size(), ' ');
  card.replace(column - 1, text.size(), text);
  return card;
}

TEST(CardTextsTest, NamesAndCodesOfTheFirstCard) {
  const std::string blank(80, ' ');
  // Name and code sit in different columns for each kind of card. For an E card the code is
  // columns 1 to 4 and the text from column 21, "ECP " + "CENTRIF", and the name starts at column
  // 56. Remark and Q cards in front are passed over, and "E SHORT" ends before the name column, so
  // its name is empty.
  const struct {
    std::string deck;
    int result;
    std::string name;
    std::string code;
  } cases[] = {
      {"R REMARK\nQ QUOTE\n" + At(At(At(At(blank, 1, "E"), 2, "CP "), 21, "CENTRIF"), 56, "PUMP P-1"), 1,
       "PUMP P-1", "ECP CENTRIF"},
      {At(At(At(At(blank, 1, "BLD"), 12, "STEEL1"), 21, "IGNORED"), 57, "BUILDING"), 1, "BUILDING", "BLD STEEL1"},
      {At(At(blank, 1, "U01"), 10, "AREA ONE"), 1, "AREA ONE", ""},
      {At(At(blank, 1, "G"), 6, "PIPE LINE"), 1, "PIPE LINE", "Pipeline"},
      {At(At(At(blank, 1, "SD"), 9, "SUB"), 33, "MODEL"), 1, "SUB", "SD  MODEL"},
      {At(At(blank, 1, "LIB1"), 57, "LIBRARY"), 1, "LIBRARY", "LIB1"},
      {At(At(blank, 1, "Y"), 56, "YARD"), 1, "YARD", "Y"},
      {"E SHORT", 1, "", "E SH"},
      {"Z UNKNOWN", 0, "", ""},
      {"R ONLY REMARKS", 0, "", ""},
  };
  for (const auto& c : cases) {
    std::string deck = c.deck;
    // Filled beforehand, so that the cases with result 0 prove both buffers are emptied and not
    // left as they were.
    char name[256] = "old";
    char code[256] = "old";
    EXPECT_EQ(CplOVRLib::GetCardName(deck.data(), name, code), c.result) << c.deck.substr(0, 12);
    EXPECT_EQ(std::string(name), c.name) << c.deck.substr(0, 12);
    EXPECT_EQ(std::string(code), c.code) << c.deck.substr(0, 12);
  }
  char name[256];
  EXPECT_EQ(CplOVRLib::GetCardName(nullptr, name, nullptr), 0);
}

TEST(CardTextsTest, SplitsInFrontOfTheFirstBulkOrJLCard) {
  // The line feed in front of the split card belongs to neither half. NB01 stays in the head, and
  // cards after the split go to the tail whatever their kind, as E2 does.
  const struct {
    std::string deck;
    std::string head;
    std::string tail;
  } cases[] = {
      {"E1\nNB01 KEEP\nNB31 BULK\nE2", "E1\nNB01 KEEP", "NB31 BULK\nE2"},
      {"E1\nJL LINE\nNB31", "E1", "JL LINE\nNB31"},
      {"E1\nE2", "E1\nE2", ""},
      {"NB1", "", "NB1"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    std::string deck = c.deck;
    // Either half can be as long as the deck, plus its terminator. The "?" filling would show in
    // the comparison if a terminator were not written.
    std::string head(deck.size() + 1, '?');
    std::string tail(deck.size() + 1, '?');
    EXPECT_EQ(CplOVRLib::SplitNBCards(deck.data(), head.data(), tail.data()), 1);
    EXPECT_EQ(std::string(head.c_str()), c.head) << c.deck;
    EXPECT_EQ(std::string(tail.c_str()), c.tail) << c.deck;
  }
}

}  // namespace
}  // namespace pl::facade
