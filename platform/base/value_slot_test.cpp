#include "platform/base/value_slot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/test_dir.h"
#include "platform/objstore/text_form.h"

namespace {

class ValueSlotTest : public pl::objstore::testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ASSERT_EQ(_pl_ld_22("PROJNBP"), 1);
    ASSERT_EQ(_pl_ld_33("PROJNBP"), 1);
  }
};

// The protected object-level operations, as the bulks use them.
class OpenSlot : public CplValueSlot {
 public:
  using CplValueSlot::CplValueSlot;
  using CplValueSlot::dS;
  using CplValueSlot::gS;
  using CplValueSlot::gSFN;
  using CplValueSlot::gSV;
  using CplValueSlot::sSV;
};

std::vector<std::string> Names(CplValueObject& object) {
  CStrList names;
  CStrList values;
  EXPECT_EQ(object.LoadAllSlots(names, values, 0, 0), 1);
  return names.Texts();
}

TEST_F(ValueSlotTest, HeldPairsReachTheFileOnlyWhenWrittenBackAndKeepTheirOrder) {
  OpenSlot entry(0, "PROJNBP", "DCP CENTRIF   P-100", "__$$__NB_ENTRY_1", 1);
  ASSERT_EQ(entry.IsValid(), 1);
  ASSERT_EQ(entry.loadSlot(), 1);
  for (const char* name : {"Zeta", "Alpha", "Mid"}) ASSERT_EQ(entry.SetValue(name, name, 0), 1);
  ASSERT_EQ(entry.SetValue("Alpha", 2.0, "IN", 0), 1);  // replaced in place

  CplGenericSlot reader(0, "PROJNBP", "DCP CENTRIF   P-100", "__$$__NB_ENTRY_1");
  EXPECT_TRUE(Names(reader).empty()) << "held only";
  ASSERT_EQ(entry.Commit(), 1);
  EXPECT_EQ(Names(reader), (std::vector<std::string>{"Zeta", "Alpha", "Mid"}));

  // Removing and emptying change only what is held until written back.
  ASSERT_EQ(entry.DeleteAttribute("Zeta"), 1);
  ASSERT_EQ(entry.unloadSlot(), 1);
  EXPECT_EQ(Names(reader), (std::vector<std::string>{"Alpha", "Mid"}));
  ASSERT_EQ(entry.emptySlot(), 1);
  EXPECT_TRUE(Names(entry).empty());
  EXPECT_EQ(Names(reader), (std::vector<std::string>{"Alpha", "Mid"}));
  ASSERT_EQ(entry.loadSlot(), 1);
  double number = 0;
  char units[32];
  ASSERT_EQ(entry.GetValue("Alpha", number, units), 1);
  EXPECT_EQ(number, 2.0);
  EXPECT_STREQ(units, "IN");
}

// Reads answered from one listing of the values: as the file answers them
// after writes through another handle, and after the commit that ends the
// write transaction the listing rests on; a missing value with the file's
// answer and last error.
TEST_F(ValueSlotTest, ListedReadsAnswerAsTheFileDoes) {
  ASSERT_EQ(_pl_ld_32("PROJNBP"), 1);
  CplGenericSlot entry(0, "PROJNBP", "C1", "__$$__NB_ENTRY_1", 1);
  CplGenericSlot other(0, "PROJNBP", "C1", "__$$__NB_ENTRY_1");
  const auto text = [](CplValueObject& slot, const char* name) {
    char value[64] = "";
    return slot.GetValue(name, value, sizeof value) != 0 ? std::string(value) : std::string("<none>");
  };
  const auto miss = [](CplValueObject& slot) {
    CplSlot value;
    const int found = slot.GetValue("Gamma", value);
    return std::to_string(found) + " " + pl::objstore::LastErrorMessage();
  };
  ASSERT_EQ(entry.SetValue("Alpha", "a", 0), 1);
  const std::string unlisted_miss = miss(other);

  const CplValueSlot::ListedReads listed(entry);
  EXPECT_EQ(text(entry, "Alpha"), "a");
  ASSERT_EQ(other.SetValue("Alpha", "b", 0), 1);
  ASSERT_EQ(other.SetValue("Beta", "c", 0), 1);
  EXPECT_EQ(text(entry, "Alpha"), "b");
  EXPECT_EQ(Names(entry), (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_EQ(miss(entry), unlisted_miss);
  ASSERT_EQ(other.Commit(), 1);
  ASSERT_EQ(other.DeleteAttribute("Beta"), 1);
  EXPECT_EQ(Names(entry), (std::vector<std::string>{"Alpha"}));
  ASSERT_EQ(_pl_ld_33("PROJNBP"), 1);
  ASSERT_EQ(other.SetValue("Alpha", "d", 0), 1);
  EXPECT_EQ(text(entry, "Alpha"), "d") << "read from the file once it is closed";
}

TEST_F(ValueSlotTest, FacetsOfValuesTravelInFacetSlotsOfTheirOwnValueSlot) {
  OpenSlot first(0, "PROJNBP", "C1", "__$$__NB_ENTRY_1", 1);
  OpenSlot tenth(0, "PROJNBP", "C1", "__$$__NB_ENTRY_10", 1);
  for (OpenSlot* entry : {&first, &tenth}) {
    ASSERT_EQ(entry->loadSlot(), 1);
    CStrList names;
    CStrList values;
    CStrList facets;
    names.Append("CpPipeMaterial");
    values.Append("CS");
    facets.Append("Hidden#@!@#_$T$_B1");
    ASSERT_EQ(entry->UnLoadAllSlots(names, values, facets, 0, 0), 1);
    ASSERT_EQ(entry->Commit(), 1);
  }
  CplString first_facets;
  CplString tenth_facets;
  ASSERT_EQ(first.gSFN("CpPipeMaterial", first_facets), 1);
  ASSERT_EQ(tenth.gSFN("CpPipeMaterial", tenth_facets), 1);
  EXPECT_NE(first_facets.str(), tenth_facets.str());
  EXPECT_NE(first_facets.str().rfind(CplValueSlot::FacetSlotPrefix("__$$__NB_ENTRY_1"), 0), std::string::npos);
  EXPECT_NE(tenth_facets.str().rfind(CplValueSlot::FacetSlotPrefix("__$$__NB_ENTRY_1"), 0), 0u)
      << "entry 10's facet slots are not entry 1's";

  OpenSlot read(0, "PROJNBP", "C1", "__$$__NB_ENTRY_1", 0);
  ASSERT_EQ(read.loadSlot(), 1);
  CplFacet hidden;
  ASSERT_EQ(read.GetFacet("CpPipeMaterial", "Hidden", hidden), 1);
  double flag = 0;
  ASSERT_EQ(hidden.GetValue(flag), 1);
  EXPECT_EQ(flag, 1.0);

  // A value without facets any more loses its facet slot on write-back;
  // deleting the value slot takes its facet slots and leaves entry 10's.
  ASSERT_EQ(read.DeleteFacet("CpPipeMaterial", "Hidden"), 1);
  ASSERT_EQ(read.unloadSlot(), 1);
  CplString text;
  EXPECT_EQ(read.gSV(first_facets.Text(), text), 0);
  ASSERT_EQ(tenth.Delete(), 1);
  CStrList all;
  ASSERT_EQ(read.gS(all), 1);
  EXPECT_EQ(all.Texts(), (std::vector<std::string>{"__$$__NB_ENTRY_1"}));
}

TEST_F(ValueSlotTest, ObjectLevelSlotsBesideTheValueSlot) {
  OpenSlot set(0, "PROJNBP", "C1", "__$$__NB_ENTRIES_SLOTS_", 1);
  ASSERT_EQ(set.loadSlot(), 1);
  ASSERT_EQ(set.sSV("__$$__NB_ENTRY_1__$$__NB_CARDS_", "NB32 1", 0), 1);
  ASSERT_EQ(set.sSV("__$$__NB_ENTRY_2", "", 0), 1);
  CplString cards;
  ASSERT_EQ(set.gSV("__$$__NB_ENTRY_1__$$__NB_CARDS_", cards), 1);
  EXPECT_EQ(cards.str(), "NB32 1");
  CStrList doomed;
  doomed.Append("__$$__NB_ENTRY_1__$$__NB_CARDS_");
  doomed.Append("__$$__NB_ENTRY_2");
  ASSERT_EQ(set.dS(doomed), 1);
  EXPECT_EQ(set.dS("__$$__NB_ENTRY_2"), 0) << "gone already";
  CStrList all;
  ASSERT_EQ(set.gS(all), 1);
  EXPECT_EQ(all.Texts(), (std::vector<std::string>{"__$$__NB_ENTRIES_SLOTS_"}));

  // A deleted value slot takes its pairs: one made again under the name
  // starts empty.
  {
    CplValueSlot entry(0, "PROJNBP", "C1", "__$$__NB_ENTRY_3", 1);
    ASSERT_EQ(entry.SetValue("CpPipingLineNumber", "3", 0), 1);
  }
  ASSERT_EQ(set.dS("__$$__NB_ENTRY_3"), 1);
  CplValueSlot again(0, "PROJNBP", "C1", "__$$__NB_ENTRY_3", 1);
  EXPECT_TRUE(Names(again).empty());
}

// A holder over a slot made when missing makes the object and slot once; a
// second holder over them keeps the values written through the first, and
// the slot's place among the object's slots.
TEST_F(ValueSlotTest, AHolderMadeWhenMissingKeepsTheSlotThatIsThere) {
  {
    CplValueSlot first(0, "PROJNBP", "W Cards [1]", "Craft Wage Item 1", CplValueSlot::MadeWhenMissing{});
    ASSERT_EQ(first.IsValid(), 1);
    ASSERT_EQ(first.SetValue("Craft", "C1", 0), 1);
    ASSERT_EQ(first.SetValue("Rate", "40.00", 0), 1);
    CplValueSlot second(0, "PROJNBP", "W Cards [1]", "Craft Wage Item 2", CplValueSlot::MadeWhenMissing{});
    ASSERT_EQ(second.IsValid(), 1);
  }
  CplValueSlot again(0, "PROJNBP", "W Cards [1]", "Craft Wage Item 1", CplValueSlot::MadeWhenMissing{});
  ASSERT_EQ(again.IsValid(), 1);
  EXPECT_EQ(Names(again), (std::vector<std::string>{"Craft", "Rate"}));
  OpenSlot listing(0, "PROJNBP", "W Cards [1]", "Craft Wage Item 1");
  CStrList slots;
  ASSERT_EQ(listing.gS(slots), 1);
  EXPECT_EQ(slots.Texts(), (std::vector<std::string>{"Craft Wage Item 1", "Craft Wage Item 2"}));

  CplValueSlot unnamed(0, "PROJNBP", "W Cards [1]", "", CplValueSlot::MadeWhenMissing{});
  EXPECT_EQ(unnamed.IsValid(), 0);
}

// Every slot of an object read at once gives, slot by slot in write order,
// what loading each value slot alone gives, an empty one included.
TEST_F(ValueSlotTest, EverySlotReadAtOnceAsEachValueSlotLoadsIt) {
  {
    CplValueSlot zeta(0, "PROJNBP", "G", "Zeta", 1);
    ASSERT_EQ(zeta.SetValue("Code", "C1", 0), 1);
    ASSERT_EQ(zeta.SetValue("Rate", 42.5, "USD/H", 0), 1);
    ASSERT_EQ(zeta.SetValue("Code", "C2", 0), 1);  // replaced in place
    CplValueSlot empty(0, "PROJNBP", "G", "Empty", 1);
    CplValueSlot alpha(0, "PROJNBP", "G", "Alpha", 1);
    ASSERT_EQ(alpha.SetValue("Note", "two\nlines", 0), 1);
  }
  auto every = CplValueSlot::ReadEverySlot(0, "PROJNBP", "G");
  ASSERT_TRUE(every.ok()) << every.status().message();
  std::vector<std::string> order;
  for (const pl::objstore::SlotFacets& slot : *every) {
    order.push_back(slot.slot);
    CplGenericSlot alone(0, "PROJNBP", "G", slot.slot.c_str());
    CStrList names;
    CStrList values;
    ASSERT_EQ(alone.LoadAllSlots(names, values, 0, 0), 1);
    ASSERT_EQ(slot.facets.size(), names.GetLength()) << slot.slot;
    for (unsigned long i = 0; i < names.GetLength(); ++i) {
      EXPECT_EQ(slot.facets[i].name, names.GetTextAt(i));
      EXPECT_EQ(pl::objstore::TextForm(slot.facets[i].value), values.GetTextAt(i));
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Zeta", "Empty", "Alpha"}));
  EXPECT_EQ((*every)[0].facets[0].value, pl::objstore::SlotValue::Text("C2"));

  EXPECT_FALSE(CplValueSlot::ReadEverySlot(0, "PROJNBP", "Missing").ok());
  EXPECT_NE(_pl_ld_55(), 0);
}

}  // namespace
