/*
 * Checks that cards and slots stay in step when a deck is committed, exploded, updated from text
 * or taken from an edited file. The fixture opens an area and a component inside it; a test stores
 * a deck, runs ExplodeCards, updViaC or PostEdit, and reads back slots, set entries and the stored
 * deck. Most decks start from the item's own committed cards, with bulk or index cards appended.
 * Steps within a test build on each other, since they work on the same stored objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/odb.h"
#include "platform/ui/box_recorder.h"
#include "platform/ui/text_output.h"
#include "platform/util/string_lib.h"
#include "project/bulks/installation_bulk_set.h"
#include "project/config/area_item_set.h"
#include "project/decks/object_cards.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/objecttree/stored_decks.h"
#include "project/templates/cpl_template_list.h"

namespace pl::objecttree {
namespace {

using testing::kSampleArea;
using testing::kSampleComponent;

// Bulk cards of the kind "NB2" (description from column 6, quantity at 37).
constexpr const char* kTwoBulks = "NB2  PIPE SUPPORTS                    3\nNB2  LADDERS                          1";

// An item with the deck members the object tree keeps to its own family.
class DeckItem : public CplProjectObject {
 public:
  using CplProjectObject::CplProjectObject;
  using CplProjectObject::CreateBulkObjFromNB;
  using CplProjectObject::PostEdit;
  using CplProjectObject::ProcessXGroup;
};

// The sample scenario with the template list of an initialised module.
class DeckTest : public testing::ObjectTreeTest {
 protected:
  // The component is opened on the area and the area on the project, so the order matters.
  void SetUp() override {
    ObjectTreeTest::SetUp();
    area_ = std::make_unique<DeckItem>("Area 1", 155, *project_, 0);
    component_ = std::make_unique<DeckItem>(kSampleComponent, 1705, *area_, 0);
    ASSERT_EQ(component_->IsValid(), 1);
  }
  // Items go in the reverse order of their making, and before the base class takes down the
  // project they were opened on.
  void TearDown() override {
    component_.reset();
    area_.reset();
    ObjectTreeTest::TearDown();
  }

  std::string Deck(CplProjectObject& item, const char* slot = "cards") {
    return StoredDeck(item, slot).value_or("<none>");
  }
  // Stores the text only and leaves the slots as they were. A test has to call ExplodeCards
  // afterwards for the cards to reach them.
  void SetDeck(CplProjectObject& item, const std::string& deck) {
    ASSERT_EQ(pl::decks::SetObjectCards(item.FnWithPath().c_str(), item.ObjectName(), deck.c_str()), 1);
  }
  std::string Text(CplProjectObject& item, const char* slot) {
    CplSlot value;
    CplString text;
    if (item.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return "<none>";
    return text.str();
  }
  // A set that does not open and a set without entries both give an empty result, so a test cannot
  // tell them apart by this.
  std::vector<std::string> Entries(unsigned long set_class) {
    CplInstallationBulkSet set(set_class, *component_, 0);
    CStrList names;
    if (set.IsValid() == 0) return {};
    set.GetEntries(names);
    return names.Texts();
  }
  std::vector<std::string> IndexEntries(unsigned long set_class) {
    CplAreaConfigItemSet set(set_class, area_.get(), 0);
    CStrList names;
    if (set.IsValid() == 0) return {};
    set.GetEntries(names);
    return names.Texts();
  }
  // The component's own deck as its template writes it.
  std::string OwnDeck() {
    // EXPECT is used because the ASSERT macros return without a value, which a function returning
    // a string cannot do.
    EXPECT_EQ(component_->Commit(), 1);
    return Deck(*component_);
  }

  CplTemplateList templates_;
  std::unique_ptr<DeckItem> area_;
  std::unique_ptr<DeckItem> component_;
};

TEST_F(DeckTest, AComponentDeckExplodesBackIntoItsSlotsKeepingItsReferenceNumber) {
  ASSERT_EQ(component_->SetValue("CpItemDescription", "Boiler feed", 0), 1);
  const std::string deck = OwnDeck();
  ASSERT_NE(deck.find("Boiler feed"), std::string::npos) << deck;

  // Both slots are changed after the deck was written. The description has to come back from the
  // cards, while the reference number 7, which the deck was not written with, has to survive them.
  ASSERT_EQ(component_->SetValue("CpItemDescription", "changed", 0), 1);
  ASSERT_EQ(component_->SetValue("__pl__REFERENCE_NUMBER", 7.0, "", 0), 1);
  EXPECT_EQ(component_->ExplodeCards(), 1);
  EXPECT_EQ(Text(*component_, "CpItemDescription"), "Boiler feed");
  EXPECT_EQ(Text(*component_, "__pl__REFERENCE_NUMBER"), "7");
  EXPECT_EQ(Deck(*component_), deck);
}

TEST_F(DeckTest, AComponentNamedByItsModelAloneHasNoEquipmentCodeAndIsNotParsed) {
  const std::string deck = OwnDeck();
  // The name is exactly 14 characters, the length of a model, and getEquipmentCode wants more than
  // that from a component. Parsing stops there, but the deck has been stored by then, so updViaC
  // still gives 1 and the deck reads back.
  DeckItem bare("DCP CENTRIF   ", 1705, *area_, 1);
  ASSERT_EQ(bare.IsValid(), 1);
  ASSERT_EQ(bare.SetValue("CpItemDescription", "before", 0), 1);
  EXPECT_EQ(bare.updViaC(deck.c_str()), 1);
  EXPECT_EQ(Text(bare, "CpItemDescription"), "before");
  EXPECT_EQ(Deck(bare), deck);
}

TEST_F(DeckTest, UpdatingWithoutATextKeepsTheBulksAndAnyTextRemovesThem) {
  const std::string own = OwnDeck();
  SetDeck(*component_, own + "\n" + kTwoBulks);
  ASSERT_EQ(component_->ExplodeCards(), 1);
  ASSERT_EQ(Entries(7115), (std::vector<std::string>{"Item-1", "Item-2"}));

  // Null only loads the stored deck again through loadEC, which does not touch the bulks.
  EXPECT_EQ(component_->updViaC(nullptr), 1);
  EXPECT_EQ(Entries(7115).size(), 2u);
  EXPECT_NE(Deck(*component_, "__$$__ALL_NB_CARDS_"), "<none>");

  // Any text, even an empty one, goes through ReplaceComponentDeck, which deletes the bulk cards
  // before it stores the new deck.
  EXPECT_EQ(component_->updViaC(""), 1);
  EXPECT_TRUE(Entries(7115).empty());
  EXPECT_EQ(Deck(*component_, "__$$__ALL_NB_CARDS_"), "<none>");
  EXPECT_EQ(Deck(*component_), "<none>") << "an empty text deletes the deck";

  // An item that is neither a component nor an area of either kind is refused before anything is
  // stored.
  DeckItem listed("Listed 1", 2000000, *area_, 1);
  ASSERT_EQ(listed.IsValid(), 1);
  EXPECT_EQ(listed.updViaC("Q 1"), 0);
  EXPECT_EQ(Deck(listed), "<none>");
}

TEST_F(DeckTest, ExplodingAgainRebuildsTheBulksSplitOffBefore) {
  const std::string own = OwnDeck();
  SetDeck(*component_, own + "\n" + kTwoBulks);
  ASSERT_EQ(component_->ExplodeCards(), 1);
  // The first explosion moves the bulk cards out of the deck into their own slot, leaving the
  // component's cards alone.
  EXPECT_EQ(Deck(*component_), own);
  const std::string bulks = Deck(*component_, "__$$__ALL_NB_CARDS_");
  EXPECT_EQ(bulks.substr(0, 18), "NB2  PIPE SUPPORTS");

  // The deck now has no bulk cards, so ExplodeCards puts the stored ones back behind it before the
  // old bulks are deleted. Two entries again, not four or none, show that they were rebuilt.
  ASSERT_EQ(component_->ExplodeCards(), 1);
  EXPECT_EQ(Entries(7115), (std::vector<std::string>{"Item-1", "Item-2"}));
  EXPECT_EQ(Deck(*component_, "__$$__ALL_NB_CARDS_"), bulks);
  EXPECT_EQ(Deck(*component_), own);
}

TEST_F(DeckTest, BulkCardsSplitAndBuildByKind) {
  struct Case {
    const char* bulk;         // the cards after the component's own
    bool split;               // whether they were split off
    unsigned long set_class;  // a set the cards build (0 none), whose
                              // entries stay even when their cards do not parse
    std::vector<std::string> entries;
  };
  // The third case shows grouping: the NB32, NB33 and NB34 cards make one entry together, so five
  // cards give two entries. Each NB2 card makes an entry of its own, and NB0 cards stay in the
  // deck.
  const Case cases[] = {
      {"JL 1\nNB2 1", true, 7225, {"Item-1"}},
      {"NB0 1\nNB0 2", false, 0, {}},
      {"NB32 1\nNB33 1\nNB34 1\nNB32 2\nNB33 2", true, 7135, {"Item-1", "Item-2"}},
      {"NB35 1", true, 7145, {"Item-1"}},
      {"NB2  A\nNB2  B\nNB2  C", true, 7115, {"Item-1", "Item-2", "Item-3"}},
  };
  const std::string own = OwnDeck();
  for (const Case& c : cases) {
    // Clears the bulks of the case before. Otherwise a deck without bulk cards to split could have
    // the earlier ones appended to it. This deletes the deck too, which is why the component's own
    // cards are taken before the loop.
    ASSERT_EQ(component_->updViaC(""), 1);
    const std::string deck = own + "\n" + c.bulk;
    SetDeck(*component_, deck);
    ASSERT_EQ(component_->ExplodeCards(), 1) << c.bulk;
    EXPECT_EQ(Deck(*component_), c.split ? own : deck) << c.bulk;
    if (c.set_class != 0) {
      EXPECT_EQ(Entries(c.set_class), c.entries) << c.bulk;
    }
  }
  EXPECT_EQ(component_->NBsToObjects(""), 0);
}

// "NB2" cards build a set of at most 20 entries: more build no set, with a
// message, and stay whole among the component's bulk cards, every time the
// deck is exploded; the other kinds are built all the same.
TEST_F(DeckTest, BulkCardsBeyondTheirSetsMaximumBuildNoSetAndAreKept) {
  // Gives "NB2  SUPPORT 1" to "NB2  SUPPORT <count>", one a line and without a line feed at the
  // end, so that a test can append further cards.
  const auto bulk_cards = [](int count) {
    std::string cards;
    for (int i = 1; i <= count; ++i) cards += (i > 1 ? "\nNB2  SUPPORT " : "NB2  SUPPORT ") + std::to_string(i);
    return cards;
  };
  const std::string own = OwnDeck();
  ASSERT_EQ(component_->updViaC(""), 1);
  SetDeck(*component_, own + "\n" + bulk_cards(25) + "\nJL 1");
  pl::ui::ScopedBoxRecorder boxes;
  // The second round starts from a deck without bulk cards and gets them from their slot. Each
  // round shows one more message, so the number of boxes equals the round.
  for (int explosion = 1; explosion <= 2; ++explosion) {
    EXPECT_EQ(component_->ExplodeCards(), 1) << "the component's own cards are read";
    EXPECT_EQ(Deck(*component_), own);
    // rfind from position 0 tests for a prefix: the NB2 cards must come first and complete, and
    // the JL card may follow.
    EXPECT_EQ(Deck(*component_, "__$$__ALL_NB_CARDS_").rfind(bulk_cards(25), 0), 0u) << "every NB2 card kept";
    EXPECT_TRUE(Entries(7115).empty());
    EXPECT_EQ(Entries(7225), (std::vector<std::string>{"Item-1"}));
    ASSERT_EQ(boxes.boxes().size(), static_cast<std::size_t>(explosion));
    const std::string& told = boxes.boxes().back().text;
    EXPECT_NE(told.find(kSampleComponent), std::string::npos) << told;
    EXPECT_NE(told.find("\"NB2\""), std::string::npos) << told;
    EXPECT_NE(told.find("25"), std::string::npos) << told;
  }
  // 21 is the smallest count beyond the maximum. It builds nothing and adds the third message.
  EXPECT_EQ(component_->NBsToObjects(bulk_cards(21).c_str()), 0);
  EXPECT_EQ(boxes.boxes().size(), 3u);

  // Exactly 20 still fits. The deck brings bulk cards of its own, so the 25 stored ones are not
  // appended to it.
  SetDeck(*component_, own + "\n" + bulk_cards(20) + "\nJL 1");
  ASSERT_EQ(component_->ExplodeCards(), 1);
  EXPECT_EQ(Entries(7115).size(), 20u);
  EXPECT_EQ(boxes.boxes().size(), 3u) << "a full set is no fault";
}

TEST_F(DeckTest, AnAreaDeckHoldsItsCardsThenItsIndexCardsAndExplodesTheSameTwice) {
  ASSERT_EQ(area_->Commit(), 1);
  const std::string own = Deck(*area_);
  ASSERT_EQ(own.substr(0, 3), "U01") << own;
  // Two X2 cards should give two entries in set 2363, and one X3 card one entry in set 2362.
  SetDeck(*area_, own + "\nX2 MATL  100  199   1.05\nX2 MATL  400  499   1.02\nX3 MHRS  100  299   1.20");
  ASSERT_EQ(area_->ExplodeCards(), 1);
  const auto material = IndexEntries(2363);
  EXPECT_EQ(material, (std::vector<std::string>{"Item 1", "Item 2"}));
  EXPECT_EQ(IndexEntries(2362), std::vector<std::string>{"Item 1"});
  // The objects that hold the cards during an explosion must not remain in the project.
  EXPECT_FALSE(HasObject("proj", "Card Summary"));
  EXPECT_FALSE(HasObject("proj", "U Cards [1]"));

  ASSERT_EQ(area_->Commit(), 1);  // the index cards follow the area's own
  const std::string deck = Deck(*area_);
  EXPECT_NE(deck.find("\nX2"), std::string::npos) << deck;
  // Commit wrote the index cards from the sets, so exploding them again must give the same entries
  // and not double them.
  ASSERT_EQ(area_->ExplodeCards(), 1);
  EXPECT_EQ(IndexEntries(2363), material);
  EXPECT_EQ(IndexEntries(2362), std::vector<std::string>{"Item 1"});

  SetDeck(*area_, own);  // no X cards leave the sets
  ASSERT_EQ(area_->ExplodeCards(), 1);
  EXPECT_EQ(IndexEntries(2363), material);
}

TEST_F(DeckTest, AnXGroupNeedsANameAFileAndSlots) {
  CplODB file(0, area_->FnWithPath().c_str());
  EXPECT_EQ(area_->ProcessXGroup("", &file), 0);
  EXPECT_EQ(area_->ProcessXGroup("X Cards [1]", nullptr), 0);
  // No group of this number was made in the area's file, so there are no slots to process.
  EXPECT_EQ(area_->ProcessXGroup("X Cards [9]", &file), 0);
}

TEST_F(DeckTest, AnEditedDeckUpdatesTheItemAndTheEditorsWorkFilesGo) {
  const std::string own = OwnDeck();
  const auto edited = scenario_ / "edited.txt";
  // The area card and the remark ahead of the component's cards are there to be left out when the
  // component's cards are picked from the file.
  std::ofstream(edited) << "U01TITLE  Area 1\nRREMARK\n" << own << "\n";
  // Only two of the three work files are made, so PostEdit also has to cope with one that is
  // missing.
  for (const char* work : {"ZYR10000", "ZYR102OK"}) std::ofstream(scenario_ / work) << "work";
  ASSERT_EQ(component_->SetValue("CpItemDescription", "changed", 0), 1);
  component_->PostEdit(edited.c_str());
  EXPECT_NE(Text(*component_, "CpItemDescription"), "changed");
  EXPECT_FALSE(std::filesystem::exists(scenario_ / "ZYR10000"));
  EXPECT_FALSE(std::filesystem::exists(scenario_ / "ZYR102OK"));

  // PostEdit picks cards for components and areas only, so a pipeline area keeps its deck whatever
  // the edited file holds.
  DeckItem pipeline("Line 1", 165, *project_, 1);
  ASSERT_EQ(pipeline.IsValid(), 1);
  SetDeck(pipeline, "GP1 before");
  pipeline.PostEdit(edited.c_str());
  EXPECT_EQ(Deck(pipeline), "GP1 before");
}

// An area deck edited so that a value of a card would be lost or read as
// another is not taken: the area keeps its cards, and what is wrong is said
// with its line and columns; the same deck with its card whole is taken.
TEST_F(DeckTest, AnEditedAreaDeckThatWouldLoseAValueIsNotTaken) {
  ASSERT_EQ(area_->Commit(), 1);
  const std::string own = Deck(*area_);
  const auto edited = scenario_ / "edited.txt";
  const std::size_t line = static_cast<std::size_t>(std::count(own.begin(), own.end(), '\n')) + 2;
  const std::string at = "line " + std::to_string(line) + ": ";
  // The messages count columns from 1. In "X2 MATL  100  199X  1.05" the second number ends at
  // column 17, so the X falls into the next field, columns 18-24, which then reads "X  1.05". The
  // tab is refused earlier, by the check of the text itself.
  const struct {
    std::string card;
    std::string why;
  } cases[] = {
      {"U03PIPE             7", "column 21: \"7\" stands between the card's code and its first field"},
      {"U03PIPE7", "column 8: \"7\" stands between the card's code and its first field"},
      {"X2 MATL  100  199X  1.05", "IxMaterialAccountIndex \"X  1.05\" at columns 18-24 is no number"},
      {"X2 MATL  100  199   1.05  200  299X  1.10", "IxMaterialAccountIndex \"X  1.10\" at columns 35-41 is no number"},
      {"X1 ESCN     3.005", "EsEscalationPercent \"3.005\" at columns 13-17 runs past its field"},
      {"\tX2 MATL  100  199   1.05", "byte 0x09 at column 1 is no text of a deck"},
  };
  pl::ui::ScopedTextCapture output;
  for (const auto& c : cases) {
    std::ofstream(edited) << own << "\n" << c.card << "\n";
    area_->PostEdit(edited.c_str());
    // A refused edit never reaches updViaC, so the stored deck must match to the letter.
    EXPECT_EQ(Deck(*area_), own) << c.card;
    const std::string said = output.Take();
    EXPECT_NE(said.find("Deck " + edited.string() + ", " + at + c.why), std::string::npos) << c.card << "\n" << said;
    EXPECT_NE(said.find("The area's cards are not changed."), std::string::npos) << said;
  }
  std::ofstream(edited) << own << "\nX2 MATL  100  199   1.05\n";
  area_->PostEdit(edited.c_str());
  // The deck is stored as the file gave it, including its last line feed.
  EXPECT_EQ(Deck(*area_), own + "\nX2 MATL  100  199   1.05\n");
  EXPECT_EQ(IndexEntries(2363), std::vector<std::string>{"Item 1"});
}

}  // namespace
}  // namespace pl::objecttree
