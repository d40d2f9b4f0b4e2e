/*
 * Checks what a civil file becomes when it is loaded and committed through CplFlatFile. The first
 * test mixes the kinds of lines and compares the written file as a whole, including the case where
 * the commit is refused. The second compares the entry set a load hands out with one filled
 * directly by AddCardEntries, for a civil and a currency file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "project/config/config_in_memory.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/flat_kinds_test_support.h"
#include "project/flatfiles/internal/card_kind.h"

namespace pl::flatfiles::testing {
namespace {

class CivilFileTest : public FlatKindsTest {};

// The rate has a field of 12 from column 17, so it ends in column 28.
std::string Conversion(const std::string& symbol, const std::string& rate) {
  return Card("|CURCON", {{9, symbol}, {13, "USD"}, {17, Right(rate, 12)}});
}

// The cost has a field of 10 from column 50, so it ends in column 59; CivilLines in the commit
// test keeps the same columns.
std::string Civil(const std::string& number, const std::string& description, const std::string& cost) {
  return Card("|", {{3, number}, {10, description}, {41, "CY"}, {50, Right(cost, 10)}});
}

TEST_F(CivilFileTest, RoundTripPutsTheConversionLinesAfterTheUnitsCard) {
  const std::string euro = Conversion("EUR", "1.08");
  const std::string pound = Conversion("GBP", "1.27");
  const std::string concrete = Civil("C0010", "Concrete", "120");
  const std::string rebar = Civil("C0020", "Rebar", "95.5");
  // The conversions stand before and between the cards and the units line comes late, so the order
  // in the written file can only come from the writer. The last line belongs to no kind.
  const std::string text = "#VERSION_NUM4200\n# civil materials\n" + euro + "\n" + concrete + "\nLM1 I-P\n" + pound +
                           "\n" + rebar + "\nJL not a civil line\n";
  int loaded = 0;
  auto file = Load(22005, "CIVMATMH.DAT", text, &loaded);
  ASSERT_EQ(loaded, 1);
  // Entries are numbered among the lines of their own kind.
  EXPECT_EQ(EntriesOf(*file), (std::vector<std::string>{"Item 1", "Item 2"}));
  // Under class 22001 GetEntries lists the conversions instead of the cards. There are two of
  // each, so the names are the same. The class is set back because Load and Commit choose their
  // work by it.
  file->SetClassId(22001);
  EXPECT_EQ(EntriesOf(*file), (std::vector<std::string>{"Item 1", "Item 2"}));
  file->SetClassId(22005);

  // A commit would lose the line of no role: refused, the file kept.
  EXPECT_EQ(file->SkippedLines().size(), 1u);
  ASSERT_EQ(file->Commit(), 0);
  EXPECT_EQ(ReadBack("CIVMATMH.DAT"), text);
  // Cut just before the line of no role, the same text loads with nothing skipped, and the commit
  // goes through.
  file = Load(22005, "CIVMATMH.DAT", text.substr(0, text.find("JL ")), &loaded);
  ASSERT_EQ(loaded, 1);
  ASSERT_EQ(file->Commit(), 1);
  // The writer's order is version, remarks, units, conversions, cards. The version read from the
  // file is kept, and lines of one kind stay in the order they were read.
  EXPECT_EQ(ReadBack("CIVMATMH.DAT"), "#VERSION_NUM4200\n# civil materials\nLM1 I-P\n" + euro + "\n" + pound + "\n" +
                                          concrete + "\n" + rebar + "\n");
}

// A loaded file's entries get their cards when the set is first asked for.
// Whoever reads the set then finds every entry's values and cards as a set
// filled entry by entry, each committed as it was read, holds them.
TEST_F(CivilFileTest, EntriesReadAfterLoadHoldWhatAnEntryByEntryFillGives) {
  // A remark, a blank line and a zero cost stand among the cards, so the comparison covers more
  // than plain lines.
  const std::string civil = "# civil\n" + Civil("C0010", "Concrete", "120") + "\n\n" + Civil("C0020", "Rebar", "95.5") +
                            "\n" + Civil("C0030", "Formwork", "0") + "\n";
  const std::string currency = "CU\n" + Card("CUR", {{5, "USD"}, {9, "EUR"}, {13, Right("0.92", 12)}, {26, "Euro"}}) +
                               "\n" + Card("CUR", {{5, "USD"}, {9, "GBP"}, {13, Right("0.79", 12)}, {26, "Pound"}}) +
                               "\n";
  const struct {
    unsigned long file_class;
    const char* name;
    std::string text;
    LineKind kind;
  } cases[] = {{22005, "CIVMATMH.DAT", civil, LineKind::kBarCards}, {22010, "CURRENCY.DAT", currency, LineKind::kCurrency}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int loaded = 0;
    auto file = Load(c.file_class, c.name, c.text, &loaded);
    ASSERT_EQ(loaded, 1);
    // This call commits the entries the load left waiting; the comparison below is about its
    // result.
    CplProjectConfigItemSetInMemory* set = file->GetSpecsSet();
    ASSERT_NE(set, nullptr);

    auto expected = NewItemSet(SetClassOf(c.file_class), (scenario_ / c.name).string(), "P1", "BaseCase");
    ASSERT_NE(expected, nullptr);
    {
      // The block ends the binding before the set is read, as LoadCardEntries does.
      const BoundTemplate bound(*expected);
      ASSERT_NE(bound.Get(), nullptr);
      AddCardEntries(*expected, *bound.Get(), SortLines(c.text, c.kind).cards);
    }
    CStrList slots;
    ASSERT_EQ(expected->GetEntrySlots(slots), 1);
    // With fewer entries the loop below could pass while proving little or nothing.
    ASSERT_GE(slots.GetLength(), 2U);
    CStrList loaded_slots;
    set->GetEntrySlots(loaded_slots);
    EXPECT_EQ(loaded_slots.Texts(), slots.Texts());
    for (const std::string& slot : slots.Texts()) {
      // Each entry is stored as two texts, its values under the slot's name and its cards under
      // that name with the suffix.
      for (const std::string& stored : {slot, slot + CplProjectConfigItemSetInMemory::kCardsSuffix}) {
        const std::string* want = expected->StoredText(stored);
        const std::string* got = set->StoredText(stored);
        ASSERT_NE(want, nullptr) << stored;
        ASSERT_NE(got, nullptr) << stored;
        EXPECT_EQ(*got, *want) << stored;
      }
    }
    // Two equally wrong sets would pass the comparison, so the first entry's cards must also hold
    // a text from the file.
    const std::string* first_cards = set->StoredText(slots.Texts().front() + CplProjectConfigItemSetInMemory::kCardsSuffix);
    ASSERT_NE(first_cards, nullptr);
    EXPECT_NE(first_cards->find(c.file_class == 22005 ? "C0010" : "EUR"), std::string::npos);
  }
}

}  // namespace
}  // namespace pl::flatfiles::testing
