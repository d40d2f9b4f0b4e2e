/*
 * Checks how areas and components turn their stored card decks into text and files. Decks are
 * stored first through the fixture, then read back completed, written to an open card file or
 * exported to a path of their own. The tests compare the returned status, the recorded names and
 * numbers, and the text at fixed card positions. Exports are also checked for leftover work files,
 * after refused calls as well as good ones.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/fs/test_files.h"
#include "platform/util/string_lib.h"
#include "project/decks/cpl_card_file.h"
#include "project/decks/object_cards.h"
#include "project/decks/specs_file.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/templates/cpl_template_list.h"

namespace pl::objecttree {
namespace {

using testing::kSampleComponent;

// An item with the card-file members the object tree keeps to its own family.
class CardItem : public CplProjectObject {
 public:
  using CplProjectObject::CplProjectObject;
  using CplProjectObject::aTS;
  using CplProjectObject::eTS;
  using CplProjectObject::gFC;
  using CplProjectObject::wAPC;
  using CplProjectObject::wC;
};

// One entry of a name list with the number stored beside it. The defaulted comparison lets a test
// match a whole vector, so order, names and numbers are checked together.
struct Written {
  std::string name;
  std::uint64_t number;
  bool operator==(const Written&) const = default;
};

// Copies each name into a std::string, so the result no longer depends on the list.
std::vector<Written> Recorded(const CStrList& names) {
  std::vector<Written> written;
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    std::uint64_t number = 0;
    const char* name = names.GetTextAt(i, &number);
    written.push_back({name, number});
  }
  return written;
}

class CardFileTest : public testing::ObjectTreeTest {
 protected:
  // The area is committed before the component is built on it, and the base fixture runs first
  // because it supplies project_.
  void SetUp() override {
    ObjectTreeTest::SetUp();
    area_ = std::make_unique<CardItem>("Area 1", 155, *project_, 0);
    ASSERT_EQ(area_->Commit(), 1);
    component_ = std::make_unique<CardItem>(kSampleComponent, 1705, *area_, 0);
    ASSERT_EQ(component_->Commit(), 1);
  }
  // Released in reverse order of construction: the component was built on the area, and the area
  // on the base fixture's project.
  void TearDown() override {
    component_.reset();
    area_.reset();
    ObjectTreeTest::TearDown();
  }

  void SetDeck(CplProjectObject& item, const std::string& deck) {
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with the deck
    // it had.
    ASSERT_EQ(pl::decks::SetObjectCards(item.FnWithPath().c_str(), item.ObjectName(), deck.c_str()), 1);
  }
  // A pump of the area with an order number, its reference number removed.
  std::unique_ptr<CardItem> Pump(const char* name, int order, const char* deck) {
    auto pump = std::make_unique<CardItem>(name, 1705, "DCP CENTRIF", *area_, 1);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(pump->IsValid(), 1);
    // Without a reference number of its own, the pump has to be numbered from the running count
    // when its area is written.
    pump->DeleteAttribute("__pl__REFERENCE_NUMBER");
    pump->SetValue("__pl__ORDER_NUMBER", static_cast<double>(order), "", 0);
    SetDeck(*pump, deck);
    return pump;
  }
  // Reads an export back through the specs file reader, which also handles the scrambled form. A
  // null text becomes an empty string, and the text is freed separately after the handle is
  // closed.
  std::string Read(const std::filesystem::path& file) {
    SpecsFileHandle handle = nullptr;
    specs_file_open(&handle, file.c_str());
    char* text = specs_file_read_text(handle);
    specs_file_close(&handle);
    std::string cards = text != nullptr ? text : "";
    CplStringLib::Free(text);
    return cards;
  }
  // Looks only at the top level of the scenario directory, for names that start with "SPEC"; rfind
  // with position 0 matches nowhere else.
  bool WorkFilesLeft() const {
    for (const auto& entry : std::filesystem::directory_iterator(scenario_)) {
      if (entry.path().filename().string().rfind("SPEC", 0) == 0) return true;
    }
    return false;
  }

  CplTemplateList templates_;
  std::unique_ptr<CardItem> area_;
  std::unique_ptr<CardItem> component_;
};

TEST_F(CardFileTest, AnAreasItemsAreNumberedByTheItemsWrittenAndIncompleteOnesLeftOut) {
  ASSERT_EQ(component_->SetValue("__pl__REFERENCE_NUMBER", 5.0, "", 0), 1);
  ASSERT_EQ(component_->SetValue("__pl__ORDER_NUMBER", 1.0, "", 0), 1);
  auto second = Pump("P-2", 2, "Q 2");
  // The "?" marks the deck as incomplete, so P-3 should be skipped without using up a number.
  auto incomplete = Pump("P-3", 3, "Q 3 ?");
  auto fourth = Pump("P-4", 4, "Q 4");
  CardItem listed("Listed", 2000000, *area_, 1);
  // Every item has an order number, so the area lists its items in that order.
  ASSERT_EQ(listed.SetValue("__pl__ORDER_NUMBER", 5.0, "", 0), 1);

  CplCardFile file((scenario_ / "items.txt").c_str());
  file.Create();
  CStrList names;
  CStrList display_names;
  int counter = 0;
  EXPECT_EQ(area_->wAPC(file, PL_SPECS_SCAN, counter, 0, &names, &display_names), 1);
  file.Close();
  EXPECT_EQ(counter, 3);
  // The component keeps its own reference number 5. P-2 gets 1 and P-4 gets 2, the counts of items
  // written before them; P-3 does not count, and the listed item is not recorded.
  EXPECT_EQ(Recorded(names), (std::vector<Written>{{kSampleComponent, 5},
                                                    {second->ObjectName(), 1},
                                                    {fourth->ObjectName(), 2}}));
  EXPECT_EQ(display_names.GetLength(), 3u);

  int none = 0;
  // A component has no items to write as an area does, so the call returns 0; null name lists are
  // accepted.
  EXPECT_EQ(component_->wAPC(file, PL_SPECS_SCAN, none, 0, nullptr, nullptr), 0);
  CplCardFile again((scenario_ / "items.txt").c_str());
  again.Create();
  // The last argument decides whether an incomplete deck is refused (0) or written anyway (1).
  EXPECT_EQ(incomplete->wC(again, PL_SPECS_SCAN, 1, nullptr, nullptr, 0), 0);
  EXPECT_EQ(incomplete->wC(again, PL_SPECS_SCAN, 1, nullptr, nullptr, 1), 1);
}

TEST_F(CardFileTest, ARemarkMarkPassesOnlyWhenRemarksAreIgnored) {
  // The "?" stands in a remark card here, so the result depends on the flag; in the Q card further
  // down it fails even with remarks ignored.
  SetDeck(*component_, "R ?REMARK\nQ 1");
  EXPECT_EQ(component_->IsStatusOK(true), 1);
  EXPECT_EQ(component_->IsStatusOK(false), 0);
  SetDeck(*component_, "Q 1 ?");
  EXPECT_EQ(component_->IsStatusOK(true), 0);
  // An empty deck counts as incomplete, not as trivially complete.
  SetDeck(*component_, "");
  EXPECT_EQ(component_->IsStatusOK(true), 0);
}

TEST_F(CardFileTest, TheFirstCardsAreCompletedFromTheSlots) {
  SetDeck(*component_, "Q 1\nSD 2");
  // Six digits on purpose: the card has room for five, so 123456 must appear as "12345".
  ASSERT_EQ(component_->SetValue("__pl__ORDER_NUMBER", 123456.0, "", 0), 1);
  ASSERT_EQ(component_->SetValue("__pl_PID_Is_Attached", 1.0, "", 0), 1);
  char* text = component_->gFC(1, PL_SPECS_SCAN);
  ASSERT_NE(text, nullptr);
  const std::string card = std::string(text).substr(0, std::string(text).find('\n'));
  // gFC hands over a newly allocated text, so the caller frees it once the first card is copied.
  CplStringLib::Free(text);
  EXPECT_EQ(card.size(), 96u);
  EXPECT_EQ(card.substr(69, 5), "12345");
  EXPECT_EQ(card[20], '1');
  EXPECT_EQ(card[36], '4');

  ASSERT_EQ(area_->SetValue("ArReportGroupNumber", "7", 0), 1);
  char* area_text = area_->gFC(1, PL_SPECS_SCAN);
  ASSERT_NE(area_text, nullptr);
  // The group number is left-aligned, so the single digit 7 is followed by a blank.
  EXPECT_EQ(std::string(area_text).substr(69, 2), "7 ");
  CplStringLib::Free(area_text);
}

TEST_F(CardFileTest, AComponentExportsBehindItsAreaAndTheProjectsCards) {
  ASSERT_EQ(component_->SetValue("__pl__REFERENCE_NUMBER", 4.0, "", 0), 1);
  const auto output = dir_ / "component.spc";
  CStrList names;
  CStrList display_names;
  EXPECT_EQ(component_->eTS(output.c_str(), PL_SPECS_SCAN, 0, &names, &display_names, 0), 1);
  EXPECT_EQ(Recorded(names), (std::vector<Written>{{kSampleComponent, 4}}));
  EXPECT_EQ(display_names.GetTextAt(0), std::string("P-101"));
  const std::string cards = pl::fs::testing::GetFile(output);
  const auto scrambled = dir_ / "component.scr";
  EXPECT_EQ(component_->eTS(scrambled.c_str(), PL_SPECS_SCAN, 1, nullptr, nullptr, 0), 1);
  // The text read back lacks the final newline of the plain file, so one is added before
  // comparing.
  EXPECT_EQ(Read(scrambled) + "\n", cards) << "the scrambled export holds the same cards";
  // The leading newline in the pattern makes the match start at a card's beginning, not inside
  // another card.
  const std::size_t area_card = cards.find("\nU01");
  const std::size_t component_card = cards.find("\nQ");
  ASSERT_NE(area_card, std::string::npos) << cards;
  EXPECT_GT(component_card, area_card) << cards;
  EXPECT_GT(area_card, 0u) << "the project's cards come first";
  EXPECT_EQ(cards.substr(37, 1), "R") << "the header card is flagged";
  EXPECT_FALSE(WorkFilesLeft());

  // From here each call must be refused with 0: a type this export does not accept, an empty path,
  // and an item built directly on the project.
  EXPECT_EQ(component_->eTS(output.c_str(), PL_SPECS_CST, 0, nullptr, nullptr, 0), 0);
  EXPECT_EQ(component_->eTS("", PL_SPECS_SCAN, 0, nullptr, nullptr, 0), 0);
  CardItem orphan("DCP CENTRIF   P-9", 1705, *project_, 1);
  EXPECT_EQ(orphan.eTS(output.c_str(), PL_SPECS_SCAN, 0, nullptr, nullptr, 0), 0) << "no area among its parents";
  EXPECT_FALSE(WorkFilesLeft());
}

TEST_F(CardFileTest, AnAreaExportsWithItsItems) {
  auto second = Pump("P-2", 2, "Q 2");
  const auto output = dir_ / "area.spc";
  CStrList names;
  EXPECT_EQ(area_->aTS(output.c_str(), PL_SPECS_PID_SIZING, 0, &names, nullptr, 1), 1);
  // The two names are the fixture's component and P-2.
  EXPECT_EQ(names.GetLength(), 2u);
  const std::string cards = pl::fs::testing::GetFile(output);
  EXPECT_NE(cards.find("\nQ 2"), std::string::npos) << cards;
  const auto scrambled = dir_ / "area.scr";
  EXPECT_EQ(area_->aTS(scrambled.c_str(), PL_SPECS_PID_SIZING, 1, nullptr, nullptr, 1), 1);
  EXPECT_EQ(Read(scrambled) + "\n", cards) << "the scrambled export holds the same cards";
  EXPECT_FALSE(WorkFilesLeft());
  // The area export refuses a component, just as wAPC does.
  EXPECT_EQ(component_->aTS(output.c_str(), PL_SPECS_SCAN, 0, nullptr, nullptr, 1), 0);
}

}  // namespace
}  // namespace pl::objecttree
