/*
 * Checks how a template's slots turn into a layout of card columns, and how finished layouts are
 * shared. The fixture writes template objects into a test source directory. A test then makes a
 * CplTemplate by name, builds a CplCardParserArray from it and reads single columns back as text
 * through Column. The last test goes through CplCardParserArrayList instead, which needs a list
 * object to exist before it answers and hands out the same layout until it is deleted.
 */
#include "project/decks/card_parser_array.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/lists/cpl_string.h"
#include "project/decks/card_parser_array_list.h"
#include "project/templates/cpl_template.h"
#include "project/testing/home_test.h"
#include "project/testing/template_source.h"

namespace pl::flatfiles {
namespace {

// One slot as attribute texts. A null in any of the last four fields leaves that attribute out,
// which is a different case from a text such as "0" or "-1".
struct SlotCard {
  const char* slot;
  const char* card;  // null: no such attribute
  const char* first;
  const char* length;
  const char* type;
};

// Templates written into a test template source, read back as the
// installation's templates.
class CardLayoutTest : public pl::project::testing::HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    source_ = MakeInstallDir("TemplatesDir", "test-templates");
  }

  // Writes the template `name` of a unit system (an extension object, which a
  // template made by name reads) with these slots and their card attributes;
  // the file's time moves on so a reader sees the change.
  void Write(bool ip, const char* name, std::initializer_list<SlotCard> slots) {
    // Collects the slots with only the attributes that were given, so that the written object has
    // no entry at all for a null one.
    std::vector<pl::testing::TemplateSlot> written;
    for (const SlotCard& s : slots) {
      pl::testing::TemplateSlot slot{s.slot, {}};
      const std::pair<const char*, const char*> attributes[] = {
          {"Card Number", s.card}, {"Card Pos", s.first}, {"Data Length", s.length}, {"Slot Type", s.type}};
      for (const auto& [attribute, value] : attributes) {
        if (value != nullptr) slot.attributes.emplace_back(attribute, value);
      }
      written.push_back(std::move(slot));
    }
    // The unit system picks the directory, so one template name can stand in both with different
    // columns.
    const std::filesystem::path file = source_ / (ip ? "ip" : "met") / "TPLEXT";
    pl::testing::WriteTemplateObject(file, name, written);
    // Files written within the same clock tick would carry the same time. The first write is
    // stamped one second ahead of now, the second two seconds, and so on, for each entry of the
    // directory.
    ++writes_;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
      std::filesystem::last_write_time(entry.path(),
                                       std::filesystem::file_time_type::clock::now() + std::chrono::seconds(writes_));
    }
  }

  std::filesystem::path source_;
  // Counts the writes to both unit systems together; it is the number of seconds the next stamp is
  // moved ahead.
  int writes_ = 0;
};

// "start/end/type/length" of a column, or "none".
std::string Column(const CplCardParserArray& layout, int card, int column) {
  // Searched with find, as the layout is const and a lookup must not add a line. A card without a
  // line gives "no line", a line without that column gives "none".
  const auto line = layout.m_lineMap.find(card);
  if (line == layout.m_lineMap.end()) return "no line";
  const auto at = line->second.m_posMap.find(column);
  if (at == line->second.m_posMap.end()) return "none";
  const CplCardParserPosNode& node = at->second;
  return std::string(node.GetStartName()) + "/" + node.GetEndName() + "/" + std::to_string(node.GetSlotType()) + "/" +
         std::to_string(node.GetLength());
}

TEST_F(CardLayoutTest, ColumnsOfTheTemplatesSlots) {
  // A covers columns 10 to 15 and B 15 to 20 of card 1, so they share column 15. Its node starts B
  // and ends A, and the type is 0, that of B. The other slots each break one rule: a missing or
  // negative card, a negative position, a missing or zero length, a missing type, a blank name.
  Write(true, "Test Card", {{"A", "1", "10", "6", "1"},
                       {"B", "1", "15", "6", "0"},
                       {"No Card", nullptr, "30", "2", "0"},
                       {"Negative Card", "-1", "30", "2", "0"},
                       {"Negative Pos", "2", "-4", "2", "0"},
                       {"No Length", "2", "40", nullptr, "0"},
                       {"No Type", "2", "50", "2", nullptr},
                       {"Empty", "3", "5", "0", "0"},
                       {"   ", "4", "1", "2", "0"}});
  // The second argument chooses the unit system, 1 for the templates under "ip" and 0 for those
  // under "met".
  CplTemplate card_template(CplString("Test Card"), 1, 0);
  const CplCardParserArray layout(&card_template);
  EXPECT_STREQ(layout.ObjectName(), "Test Card");
  const struct {
    int card;
    int column;
    std::string what;
  } cases[] = {
      {1, 9, "none"},
      {1, 10, "A/A/1/6"},
      {1, 14, "A/A/1/6"},
      {1, 15, "B/A/0/6"},
      {1, 16, "B/B/0/6"},
      {1, 20, "B/B/0/6"},
      {1, 21, "none"},
      {1, 30, "none"},
      {2, 30, "none"},
      {2, 40, "none"},
      {2, 50, "No Type/No Type/-1/2"},
      {2, 51, "No Type/No Type/-1/2"},
      {3, 5, "none"},
      {4, 1, "no line"},
  };
  for (const auto& c : cases) EXPECT_EQ(Column(layout, c.card, c.column), c.what) << c.card << ":" << c.column;
  // Card 3 exists with no column; lines carry their numbers.
  ASSERT_EQ(layout.m_lineMap.count(3), 1u);
  EXPECT_TRUE(layout.m_lineMap.at(3).m_posMap.empty());
  EXPECT_EQ(layout.m_lineMap.at(2).LineNumber(), 2u);
  // Cards 1, 2 and 3. Neither the negative card number nor the blank slot name on card 4 makes a
  // line.
  EXPECT_EQ(layout.m_lineMap.size(), 3u);
}

TEST_F(CardLayoutTest, TemplatesWithoutLayouts) {
  // No template is written in this test, so the name finds nothing, and the layout stays without
  // even the name.
  CplTemplate invalid(CplString("Invalid"), 1, 0);
  const CplCardParserArray none(&invalid);
  EXPECT_STREQ(none.ObjectName(), "");
  EXPECT_TRUE(none.m_lineMap.empty());
  // Valid, but its slots cannot be listed: the name and no lines.
  CplTemplate unlisted(CplString("Unlisted"), 1, 0);
  unlisted.SetValid(1);
  const CplCardParserArray named(&unlisted);
  EXPECT_STREQ(named.ObjectName(), "Unlisted");
  EXPECT_TRUE(named.m_lineMap.empty());
}

TEST_F(CardLayoutTest, OneLayoutPerNameAndUnitSystemKeptForTheProcess) {
  Write(true, "Test Card", {{"A", "1", "10", "6", "1"}});
  Write(false, "Test Card", {{"A", "1", "20", "3", "1"}});
  CplTemplate ip(CplString("Test Card"), 1, 0);
  CplTemplate metric(CplString("Test Card"), 0, 0);
  CplTemplate invalid(CplString("Invalid"), 0, 0);
  CplCardParserArray placeholder;
  // Points at something real, so that the null after the failed call shows the call itself cleared
  // it.
  CplCardParserArray* layout = &placeholder;

  // No list yet (the module not initialised): nothing is answered.
  ASSERT_EQ(CplCardParserArrayList::Current(), nullptr);
  EXPECT_EQ(CplCardParserArrayList::GetACardParserArray(&ip, &layout), 0);
  EXPECT_EQ(layout, nullptr);

  // Making the list is enough for Current to find it; the static calls below work through it.
  CplCardParserArrayList list;
  ASSERT_EQ(CplCardParserArrayList::Current(), &list);
  ASSERT_EQ(CplCardParserArrayList::GetACardParserArray(&ip, &layout), 1);
  CplCardParserArray* metric_layout = list.Fetch(&metric);
  ASSERT_NE(layout, nullptr);
  ASSERT_NE(metric_layout, nullptr);
  EXPECT_NE(layout, metric_layout);
  // The same pointer, not just an equal layout: a second fetch builds nothing.
  EXPECT_EQ(list.Fetch(&ip), layout);
  EXPECT_EQ(Column(*layout, 1, 10), "A/A/1/6");
  EXPECT_EQ(Column(*metric_layout, 1, 20), "A/A/1/3");
  // Never rebuilt: a later change of the template is not seen.
  Write(true, "Test Card", {{"A", "1", "40", "6", "1"}});
  CplTemplate changed(CplString("Test Card"), 1, 0);
  EXPECT_EQ(Column(*list.Fetch(&changed), 1, 10), "A/A/1/6");
  // A different template object, but the same name and unit system, so there is nothing to add.
  EXPECT_EQ(list.Add(&changed), 0);

  // The pointer still holds the first layout here, so this also shows that a failure clears it.
  EXPECT_EQ(CplCardParserArrayList::GetACardParserArray(&invalid, &layout), 0);
  EXPECT_EQ(layout, nullptr);
  EXPECT_EQ(CplCardParserArrayList::GetACardParserArray(nullptr, &layout), 0);
  EXPECT_EQ(list.Fetch(nullptr), nullptr);
  EXPECT_EQ(list.Add(&invalid), 0);
  EXPECT_EQ(list.Delete(&invalid), 0);

  // Deleted, the next fetch builds it again from the template as it is now.
  EXPECT_EQ(list.Delete(&ip), 1);
  EXPECT_EQ(list.Delete(&ip), 0);
  // Column 40 comes from the second write, which the kept layout had hidden until now.
  EXPECT_EQ(Column(*list.Fetch(&changed), 1, 40), "A/A/1/6");
  // Deleting one unit system's layout leaves the other in place under its old pointer.
  EXPECT_EQ(list.Fetch(&metric), metric_layout);
  EXPECT_EQ(list.RemoveAll(), 1);
  EXPECT_EQ(list.Delete(&metric), 0);
}

}  // namespace
}  // namespace pl::flatfiles
