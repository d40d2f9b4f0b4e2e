// The area deck, in its in-memory form (the project's in-memory templates of
// the area cards) and in its item form (the area's configuration items and
// the installation's templates), on the sample scenario's area.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/template_files.h"
#include "platform/settings/registry.h"
#include "platform/ui/text_output.h"
#include "project/decks/card_writer_test_support.h"
#include "project/decks/create_cards.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_info.h"
#include "project/templates/cpl_template_list.h"

namespace pl::decks::testing {
namespace {

// Empty pieces are kept, so there is one more card than there are newlines: an empty deck gives
// one empty card, and a newline at the end gives an empty last card. The loop still runs when
// start equals the size for the sake of that last case.
std::vector<std::string> Cards(const std::string& deck) {
  std::vector<std::string> cards;
  std::size_t start = 0;
  while (start <= deck.size()) {
    const std::size_t end = deck.find('\n', start);
    cards.push_back(deck.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return cards;
}

class AreaDeckTest : public pl::objecttree::testing::ObjectTreeTest {
 protected:
  void TearDown() override {
    // The list's entries are built from pointers that templates_ owns, so an empty list takes its
    // place before the templates are destroyed. The base fixture is torn down last.
    CplProject::SetMemObjList(new std::vector<CplTemplateInfo>());
    templates_.clear();
    ObjectTreeTest::TearDown();
  }

  // A template of the installation's source, written for the test.
  CplTemplate* Template(const std::string& name, const std::vector<TemplateSlot>& slots) {
    char dir[512] = {};
    EXPECT_EQ(PlRegGetInstallDir("TemplatesDir", dir, sizeof dir), 1);
    const std::filesystem::path main = std::filesystem::path(dir) / "ip" / "TPLMAIN";
    pl::testing::WriteTemplateObject(main, name, slots);
    // Every call writes to the same TPLMAIN file, so the file is forgotten after the write and
    // before the template is constructed by name.
    pl::base::ForgetTemplateFile(main.string());
    templates_.push_back(std::make_unique<CplTemplate>(8000, name.c_str(), 1, 0));
    EXPECT_EQ(templates_.back()->IsValid(), 1) << name;
    // The pointer stays owned by templates_. Growth of the vector moves the unique_ptrs and not
    // the templates, so pointers from earlier calls hold until TearDown.
    return templates_.back().get();
  }

  std::vector<std::unique_ptr<CplTemplate>> templates_;
  pl::ui::ScopedTextCapture echo_;
};

TEST_F(AreaDeckTest, InMemoryTemplatesWriteTheAreaCardsFromTheAreasOwnSlots) {
  CplProjectObject area("Area 1", 155, *project_, 0);
  ASSERT_EQ(area.IsValid(), 1);
  ASSERT_EQ(area.SetValue("ArAreaSubAreaTitle", "Main Area", 0), 1);
  ASSERT_EQ(area.SetValue("ArTestEquipment", "EQ", 0), 1);
  // Three templates face a deck of ten cards. The third has a field whose slot this test never
  // sets, so both causes of a placeholder occur: a template without a value, and no template for
  // the card.
  auto* list = new std::vector<CplTemplateInfo>{
      CplTemplateInfo(Template("Test U01", {Field("ArAreaSubAreaTitle", 0, 1, 10, 40)})),
      CplTemplateInfo(Template("Test U02", {Field("ArTestEquipment", 0, 1, 12, 5)})),
      CplTemplateInfo(Template("Test U03", {Field("ArTestPipe", 0, 1, 12, 5)})),
  };
  CplProject::SetMemObjList(list);

  std::string deck;
  EXPECT_EQ(pl::decks::CreateCards(&area, nullptr, deck), 1);
  EXPECT_EQ(Cards(deck), (std::vector<std::string>{Line({{1, "U01TITLE"}, {10, "Main Area"}}),
                                                   Line({{1, "U02EQUIP"}, {12, "EQ"}}), "U03", "U04", "U05", "U06",
                                                   "U07", "U08", "U09", "U10"}))
      << "a card without a field, and the cards the list has no template for, stand as placeholders";
  EXPECT_EQ(area.IsLoaded(), 0);
  EXPECT_FALSE(area.InMemory()) << "the writer unloads what it loaded";

  // The buffer overload has to agree with the string overload, so the whole deck must fit in this
  // array for the comparison to hold.
  char small[321];
  EXPECT_EQ(CreateCards(&area, nullptr, small, sizeof small), 1);
  EXPECT_EQ(std::string(small), deck);
  EXPECT_EQ(CreateCards(&area, nullptr, nullptr, sizeof small), 0) << "no buffer";
  EXPECT_EQ(CreateCards(&area, nullptr, small, 0), 0) << "no room";
}

TEST_F(AreaDeckTest, WithoutInMemoryTemplatesTheAreaItemsWriteTheTenCards) {
  CplTemplateList templates;
  CplProjectObject area("Area 1", 155, *project_, 0);
  ASSERT_EQ(area.IsValid(), 1);
  ASSERT_EQ(area.SetValue("ArAreaSubAreaTitle", "Main Area", 0), 1);
  std::string deck;
  EXPECT_EQ(pl::decks::CreateCards(&area, nullptr, deck), 1);
  const std::vector<std::string> cards = Cards(deck);
  ASSERT_EQ(cards.size(), 10u) << deck;
  EXPECT_TRUE(cards[0].starts_with("U01TITLE")) << cards[0];
  EXPECT_NE(cards[0].find("Main Area"), std::string::npos) << cards[0];
  // The first card was checked above, so codes[i] belongs to cards[i + 1]. Only the three leading
  // characters are compared.
  const char* codes[] = {"U02", "U03", "U04", "U05", "U06", "U07", "U08", "U09", "U10"};
  for (std::size_t i = 0; i < std::size(codes); ++i) EXPECT_TRUE(cards[i + 1].starts_with(codes[i])) << cards[i + 1];

  // Class number 155 by itself does not make a deck: this object is refused with 0, and the
  // caller's buffer must keep its old text.
  MemoryObject not_an_area(155);
  char untouched[16] = "untouched";
  EXPECT_EQ(CreateCards(&not_an_area, nullptr, untouched, sizeof untouched), 0);
  EXPECT_STREQ(untouched, "untouched");
}

}  // namespace
}  // namespace pl::decks::testing
