/*
 * Drives configuration items through the sample scenario's standard basis file and checks what
 * they leave there. A test opens an item by class number, sets values, commits, and then often
 * reads the result through a separate generic object, so that the check does not rest on the item
 * that wrote it. The fixture holds the template list for the length of a test, because the units
 * groups look up their templates in it. Tests that expect exact or absent cross references empty
 * the three cross reference objects first. The later tests follow a commit into those objects,
 * into the partner group that shares the length fields, and into the card deck of the whole
 * specification.
 */
#include "project/config/config_item.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/base/slot.h"
#include "project/config/config_item_set.h"
#include "project/config/unit_ids.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace pl::config {
namespace {

constexpr const char* kInputUnits = "Standard Basis Input Units Specifications";
// These three names must match the ones the unit cross reference code writes to, letter for
// letter. With a different spelling the helpers would look at another object and the checks for
// absent entries would pass for the wrong reason.
constexpr const char* kDefinitions = "Standard Basis Units Definitions";
constexpr const char* kSubstitutions = "Standard Basis Units Substituted";
constexpr const char* kCrossReference = "Standard Basis Units ID Cross Reference";

// The sample scenario (inch-pound) with the process-wide template list.
class ConfigItemTest : public pl::objecttree::testing::ObjectTreeTest {
 protected:
  // The template list is made after the base fixture is up and released before it goes down, so it
  // lives entirely within the scenario's lifetime.
  void SetUp() override {
    ObjectTreeTest::SetUp();
    templates_ = std::make_unique<CplTemplateList>();
  }
  void TearDown() override {
    templates_.reset();
    ObjectTreeTest::TearDown();
  }

  // A null object or slot leaves the choice to the class: 2235 goes to the input units
  // specification and its "Volume" slot. With validate 1 a units group's missing slot is made,
  // while 0 opens what is there. Contract sets (2373) are not made in either mode.
  std::unique_ptr<CplProjectConfigItem> Item(unsigned long class_id, const char* object, const char* slot,
                                             int validate) {
    return std::make_unique<CplProjectConfigItem>(0, class_id, File("STD").c_str(), object, slot, "P1", "BaseCase",
                                                  validate, nullptr);
  }
  // A units group of the input units specification, made when missing.
  std::unique_ptr<CplProjectConfigItem> Group(unsigned long class_id) {
    auto group = Item(class_id, nullptr, nullptr, 1);
    // EXPECT is needed here because gtest's ASSERT macros return without a value, which does not
    // compile in a function that returns a pointer. A test therefore goes on with an invalid group
    // after this failure.
    EXPECT_EQ(group->IsValid(), 1) << class_id;
    return group;
  }
  // The text form of a value of an object of the standard basis.
  std::string Read(const char* object, const char* slot) {
    CplGenericObject holder(0, File("STD").c_str(), object);
    CplSlot value;
    CplString text;
    if (holder.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return "<none>";
    return text.str();
  }
  void Write(const char* object, const char* slot, CplSlot value) {
    CplGenericObject holder(0, File("STD").c_str(), object, 1);
    // A failed ASSERT leaves this helper but not the test that called it, so later checks still
    // run and may fail as a consequence.
    ASSERT_EQ(holder.SetValue(slot, value, 0), 1) << slot;
  }
  void ClearCrossReferences() {
    for (const char* name : {kDefinitions, kSubstitutions, kCrossReference}) {
      CplGenericObject object(0, File("STD").c_str(), name, 1);
      CStrList slots;
      object.GetSlots(slots);
      // An object without slots is skipped, because the assertion demands that DeleteSlots answer
      // 1. The objects themselves stay; just their slots go.
      if (slots.GetLength() > 0) {
        ASSERT_EQ(object.DeleteSlots(slots), 1);
      }
    }
  }
  bool Lists(const char* object, const char* slot) {
    CplGenericObject holder(0, File("STD").c_str(), object);
    CStrList slots;
    // The listing may hold facet names beside plain slot names, which is how a slot that merely
    // carries values shows up here.
    holder.GetSlots(slots, 0, 1);
    for (unsigned long i = 0; i < slots.GetLength(); ++i) {
      CplString name;
      // A facet name is turned into the name of its slot. When that answers 0 the text is taken as
      // a slot name as it stands. The comparison below is exact, so "[3] Plain" does not count as
      // "Plain".
      if (holder.GetSlotNameFromFacetName(slots.GetTextAt(i), name) == 0) name = slots.GetTextAt(i);
      if (name.str() == slot) return true;
    }
    return false;
  }

  std::unique_ptr<CplTemplateList> templates_;
};

// ---- items -------------------------------------------------------------------

TEST_F(ConfigItemTest, UnitsGroupsTakeTheirDefaultSlotAndOtherClassesNone) {
  // An empty slot name and a null one both fall back to the class's default slot.
  EXPECT_STREQ(Item(2235, nullptr, "", 1)->SlotName(), "Volume");
  EXPECT_STREQ(Item(2243, nullptr, nullptr, 1)->SlotName(), "Length and Area");
  // Class 2251 has no default, so without a slot name the item is invalid, and both its slot name
  // and its slot object are null pointers that callers must test.
  const auto remarks = Item(2251, nullptr, nullptr, 1);
  EXPECT_EQ(remarks->SlotName(), nullptr);
  EXPECT_EQ(remarks->IsValid(), 0);
  EXPECT_EQ(remarks->SlotObject(), nullptr);
}

TEST_F(ConfigItemTest, ASetGroupIsNeverMadeByOpeningIt) {
  // Neither validate mode may make the set. The failed write matters as well: the listing is
  // checked after SetValue, so a write that quietly made slot "7" would be caught.
  for (int validate : {0, 1}) {
    const auto group = Item(2373, nullptr, "7", validate);
    EXPECT_EQ(group->IsValid(), 0) << validate;
    EXPECT_EQ(group->SetValue("2302", "Entry", 0), 0) << "no slot holder, no write";
    EXPECT_FALSE(Lists("Conset Info", "7"));
  }
}

TEST_F(ConfigItemTest, ExistsMakesAMissingObjectAndCountsTheSplitName) {
  const auto missing = Item(2238, "Nowhere", "Rates", 0);
  // Validity concerns the slot, not the object: the item is invalid for want of "Rates", yet
  // opening it has made the object "Nowhere", even with validate 0.
  EXPECT_EQ(missing->IsValid(), 0);
  EXPECT_TRUE(HasObject("STD", "Nowhere"));

  Write(kInputUnits, "Volume", CplSlot("", PL_SLOT_TYPE_TEXT));
  // No slot is called "[2] Volume"; the item counts because the part after the number, "Volume",
  // is listed. "Weight" is not listed, so the numbered form of it fails.
  EXPECT_EQ(Item(2235, nullptr, "[2] Volume", 0)->Exists(), 1);
  EXPECT_EQ(Item(2235, nullptr, "[2] Weight", 0)->Exists(), 0);
}

// An item exists when its object lists its slot: as a slot, or as a slot
// that only carries values (facets); a numbered name also by its name part.
TEST_F(ConfigItemTest, AnItemExistsByItsSlotOrItsValues) {
  Write("Table", "Plain", CplSlot("", PL_SLOT_TYPE_TEXT));
  // The value is written through a slot that was not set up with Write first, so "ValuesOnly"
  // comes into the object by way of its value "Rate" alone.
  CplGenericSlot values_only(0, File("STD").c_str(), "Table", "ValuesOnly");
  ASSERT_EQ(values_only.SetValue("Rate", "1", 0), 1);
  const struct {
    const char* slot;
    int exists;
  } cases[] = {
      {"Plain", 1}, {"ValuesOnly", 1}, {"Missing", 0}, {"[3] Plain", 1}, {"[3] ValuesOnly", 1}, {"[3] Missing", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Item(2238, "Table", c.slot, 0)->Exists(), c.exists) << c.slot;
    // Shows that asking for a numbered name makes no slot of that name. For "[3] Plain" Exists
    // answers 1 while the object must still not list it; for "Plain" both agree.
    EXPECT_EQ(Lists("Table", c.slot), c.exists == 1 && c.slot[0] != '[') << c.slot;
  }
}

TEST_F(ConfigItemTest, ValuesLiveInTheItemsSlot) {
  const auto group = Group(2236);
  ASSERT_EQ(group->SetValue("UmNewUnitMass1", "TON", 0), 1);
  ASSERT_EQ(group->Commit(), 1);
  // A second item reads the value back, so the check does not ask the item that wrote it.
  const auto again = Group(2236);
  char text[16] = {};
  ASSERT_EQ(again->GetValue("UmNewUnitMass1", text, sizeof text), 1);
  EXPECT_STREQ(text, "TON");
  CplGenericObject object(0, File("STD").c_str(), kInputUnits);
  EXPECT_EQ(object.GetValue("UmNewUnitMass1", text, sizeof text), 0) << "not a slot of the object";
}

TEST_F(ConfigItemTest, AFacetReadsAsAnIntOnlyWhenAnIntHoldsIt) {
  const auto group = Group(2236);
  // Values carry facets while the item's values are held.
  ASSERT_NE(group->SlotObject(), nullptr);
  ASSERT_EQ(group->SlotObject()->loadSlot(), 1);
  ASSERT_EQ(group->SetValue("UmNewUnitMass1", "TON", 0), 1);
  // Fractions are cut towards zero, so 12.7 reads as 12. Numbers beyond the range of int, such as
  // 4294967296 (two to the 32nd), must answer 0 and leave the caller's variable alone, which is
  // what the expected -1 stands for.
  const struct {
    double stored;
    int answer;
    int value;
  } cases[] = {{12.7, 1, 12}, {-3.0, 1, -3}, {1e300, 0, -1}, {-1e300, 0, -1}, {4294967296.0, 0, -1}};
  for (const auto& c : cases) {
    ASSERT_EQ(group->SetFacet("UmNewUnitMass1", "Loc", c.stored, "", 0), 1) << c.stored;
    // Set anew for each case, so that a value from the case before cannot pass for an untouched
    // one.
    int value = -1;
    EXPECT_EQ(group->GetFacet("UmNewUnitMass1", "Loc", value), c.answer) << c.stored;
    EXPECT_EQ(value, c.value) << c.stored;
  }
}

TEST_F(ConfigItemTest, MissingDescriptionsFollowTheParent) {
  struct Case {
    unsigned long class_id;
    const char* parent;       // null: none
    const char* description;  // null: none
    const char* expected;
  };
  const Case cases[] = {
      {2253, "123", nullptr, "Line 12"},    {2253, nullptr, nullptr, "Line"},     {2253, "123", "Feeder A", "Feeder A"},
      {2276, "123", nullptr, "Main Sub 3"}, {2276, nullptr, nullptr, "Main Sub"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A slot of its own for each case keeps a description filled in earlier from being taken for
    // one the user gave.
    const std::string slot = "Item " + std::to_string(++n);
    const auto item = Item(c.class_id, nullptr, slot.c_str(), 1);
    ASSERT_EQ(item->IsValid(), 1);
    const char* description = c.class_id == 2253 ? "PdTransmissionLineDescription" : "PdMainSubstationDescription";
    if (c.parent != nullptr) {
      ASSERT_EQ(item->SetValue("PdParentId", c.parent, 0), 1);
    }
    if (c.description != nullptr) {
      ASSERT_EQ(item->SetValue(description, c.description, 0), 1);
    }
    // The missing description is expected after the commit, so the read has to follow it.
    item->Commit();
    char text[64] = {};
    ASSERT_EQ(item->GetValue(description, text, sizeof text), 1) << slot;
    EXPECT_STREQ(text, c.expected) << slot;
  }
}

TEST_F(ConfigItemTest, EditorsExchange) {
  const auto group = Group(2238);
  // Starts at 7 so that the 0 below proves GetData wrote it. An item without values is still a
  // successful call: the answer is 1, and loaded tells that there was nothing.
  unsigned long loaded = 7;
  CStrList names;
  CStrList values;
  CStrList units;
  EXPECT_EQ(group->GetData(loaded, names, values, units, nullptr), 1);
  EXPECT_EQ(loaded, 0u) << "an item without values";

  // Empty rows of a units group go in every mode; only mode 1 writes.
  CStrList grid_names;
  CStrList grid_values;
  CStrList grid_units;
  // The first pair is spelled out because the loop takes its element type from it; the bare braces
  // after it have no type of their own.
  for (const auto& [name, value] : {std::pair{"UmA", "FT/S"}, {"UmB", ""}, {"UmC", "GPM"}}) {
    grid_names.Append(name);
    grid_values.Append(value);
    grid_units.Append("");
  }
  // Answers 0 because nothing is written, yet the caller's lists have changed: the row "UmB" is
  // gone from names, values and units alike. The three lists must lose the same row, since they
  // are matched by position.
  EXPECT_EQ(group->SaveData(0, grid_names, grid_values, grid_units, nullptr), 0);
  EXPECT_EQ(grid_names.GetTextList(), "UmA\nUmC");
  EXPECT_EQ(grid_values.GetTextList(), "FT/S\nGPM");
  EXPECT_EQ(grid_units.GetLength(), 2u);
  char text[16] = {};
  // Confirms that mode 0 left the item untouched before mode 1 is tried with the lists already
  // trimmed.
  EXPECT_EQ(group->GetValue("UmA", text, sizeof text), 0);
  EXPECT_EQ(group->SaveData(1, grid_names, grid_values, grid_units, nullptr), 1);
  EXPECT_EQ(group->GetData(loaded, names, values, units, nullptr), 1);
  EXPECT_EQ(loaded, 1u);
  EXPECT_EQ(names.GetTextList(), "UmA\nUmC");
}

TEST_F(ConfigItemTest, ValuesAreConvertedOnlyForComponentsAndNeverWithABrokenUnit) {
  const auto group = Group(2237);
  // In the text form of a number a line feed parts the number from its units, so a unit or a name
  // that contains one is refused. The read that follows makes sure neither refused call left a
  // value behind.
  EXPECT_EQ(group->SetValueWithConversion("UmP", 3.0, "\nPSI"), 0);
  EXPECT_EQ(group->SetValueWithConversion("\nUmP", 3.0, "PSI"), 0);
  char text[32] = {};
  EXPECT_EQ(group->GetValue("UmP", text, sizeof text), 0);
  ASSERT_EQ(group->SetValueWithConversion("UmP", 3.0, "PSI"), 1);
  double number = 0;
  char units[32] = {};
  ASSERT_EQ(group->GetValue("UmP", number, units), 1);
  EXPECT_EQ(number, 3.0);
  EXPECT_STREQ(units, "PSI") << "stored as given";
}

TEST_F(ConfigItemTest, CardSlotsAndCards) {
  const auto group = Group(2239);
  // Preset so that the empty text below shows GetCardSlot cleared it: the call answers 1 even when
  // the item has no card slot.
  CplString slot = "stale";
  EXPECT_EQ(group->GetCardSlot(slot), 1);
  EXPECT_EQ(slot.str(), "") << "neither a set nor an installation bulk";
  CplGenericObject object(0, File("STD").c_str(), kInputUnits, 1);
  // The deck is kept beside the group, in a slot of the object named after the group's slot plus a
  // suffix. A deck of blanks counts as no cards, hence the 0 below.
  ASSERT_EQ(object.SetValue("Electrical__$$__CFG_CARDS_", "   ", 0), 1);
  CplString deck;
  EXPECT_EQ(group->GetCards(deck), 0);
  ASSERT_EQ(object.SetValue("Electrical__$$__CFG_CARDS_", "U05 V", 0), 1);
  EXPECT_EQ(group->GetCards(deck), 1);
  EXPECT_EQ(deck.str(), "U05 V");
}

TEST_F(ConfigItemTest, DeletingAContractSetDeletesTheEntriesItsTextsName) {
  CplProjectConfigItemSet scopes(0, 2303, File("STD").c_str(), nullptr, nullptr, "P1", "BaseCase", 1, nullptr);
  ASSERT_EQ(scopes.IsValid(), 1);
  // The entries have to exist before the contract set names one, so that the deletion has
  // something to remove and "Scope B" can show that unnamed entries stay.
  ASSERT_EQ(scopes.AddEntry("Scope A"), 1);
  ASSERT_EQ(scopes.AddEntry("Scope B"), 1);
  // Made as a generic slot with the last argument 1, because opening a contract set item does not
  // make its slot.
  CplGenericSlot made(0, File("STD").c_str(), "Conset Info", "4", 1);
  ASSERT_EQ(made.IsValid(), 1);
  // The value's name is the class number of the set and its text names the entry, so deleting the
  // contract set must take "Scope A" out of set 2303.
  ASSERT_EQ(made.SetValue("2303", "Scope A", 0), 1);
  // A number names no entry: that set keeps its entries, the rest goes on.
  ASSERT_EQ(made.SetValue("2304", 12.0, "", 0), 1);
  const auto contract_set = Item(2373, nullptr, "4", 0);
  ASSERT_EQ(contract_set->IsValid(), 1);
  EXPECT_EQ(contract_set->Delete(), 1);
  EXPECT_EQ(contract_set->IsValid(), 0);
  EXPECT_FALSE(Lists("Conset Info", "4"));
  CStrList entries;
  CplProjectConfigItemSet after(0, 2303, File("STD").c_str(), nullptr, nullptr, "P1", "BaseCase", 0, nullptr);
  after.GetEntries(entries);
  EXPECT_EQ(entries.GetTextList(), "Item 1\nScope B") << "the sample's contractor set 1 keeps its entry";
}

// ---- unit cross references ------------------------------------------------------

TEST(UnitIds, InternalIdentifiersByUnitType) {
  // The mapping follows no formula: 19 gives 35 but 20 gives 34, and 48 drops back to 15. Types
  // outside 1 to 48, here 0, 49 and -3, answer 0, which callers read as having no identifier.
  const std::pair<int, int> cases[] = {{1, 1},   {5, 6},   {8, 12},  {12, 21}, {18, 32}, {19, 35}, {20, 34}, {25, 42},
                                       {37, 61}, {38, 57}, {44, 71}, {47, 77}, {48, 15}, {0, 0},   {49, 0},  {-3, 0}};
  for (const auto& [type, internal] : cases) EXPECT_EQ(InternalUnitIdOf(type), internal) << type;
}

TEST_F(ConfigItemTest, SpecialUnitsWriteTheirCrossReferencesExactly) {
  // Identifier 63 is expected to be absent below, so an entry from the sample would spoil the
  // check.
  ClearCrossReferences();
  const auto special = Group(2233);
  ASSERT_EQ(special->SetValue("UmTemperatureInputUnits", "C  ", 0), 1);
  ASSERT_EQ(special->SetValue("UmPipeDiameterInputUnits", "INCH", 0), 1);
  ASSERT_EQ(special->SetValue("UmDriverPowerInputUnits", "kw", 0), 1);
  ASSERT_EQ(special->SetValue("UmWireSizeInputUnits", "M", 0), 1);
  ASSERT_EQ(special->Commit(), 1);
  const std::pair<const char*, const char*> expected[] = {{"66", "DEG C"},   {"67", "DELTA C"}, {"9", "IN THK"},
                                                          {"10", "IN DIAM"}, {"63", "<none>"},  {"86", "MM2"}};
  for (const auto& [slot, unit] : expected) EXPECT_EQ(Read(kCrossReference, slot), unit) << slot;

  ASSERT_EQ(special->SetValue("UmTemperatureInputUnits", "c", 0), 1);
  ASSERT_EQ(special->Commit(), 1);
  EXPECT_EQ(Read(kCrossReference, "66"), "DEG C") << "a lower-case unit writes nothing";
}

TEST_F(ConfigItemTest, AUserUnitIsSubstitutedDefinedAndCrossReferenced) {
  ClearCrossReferences();
  const auto volume = Group(2235);
  // The template gives this slot the base unit M3, the conversion slot UmVolumeConversion1 and the
  // unit type 8. Type 8 maps to the internal identifier 12, which is why BBL turns up under "12".
  ASSERT_EQ(volume->SetValue("UmNewUnitVolume1", "BBL", 0), 1);
  ASSERT_EQ(volume->SetValue("UmVolumeConversion1", "0.159", 0), 1);
  ASSERT_EQ(volume->Commit(), 1);
  EXPECT_EQ(Read(kSubstitutions, "M3"), "BBL");
  EXPECT_EQ(Read(kDefinitions, "BBL[M3]"), "0.159\nM3");
  EXPECT_EQ(Read(kCrossReference, "12"), "BBL");
  EXPECT_EQ(Read(kDefinitions, "EUR/CY"), "<none>") << "no currency without cross reference 18";
}

TEST_F(ConfigItemTest, TheCurrencyIsDefinedPerVolumeMassAndArea) {
  ClearCrossReferences();
  // Cross reference 18 names the currency and the definition of that name holds its rate; both
  // must be there before the commit. Identifiers 12 and 20 are empty, so the units fall back to CY
  // and LB with a factor of 1, and 0.9 / 1 prints as 0.900000.
  Write(kCrossReference, "18", CplSlot("EUR", PL_SLOT_TYPE_TEXT));
  Write(kDefinitions, "EUR", CplSlot(0.9, ""));
  // The mass group has no values of its own here; its commit is enough to write the currency
  // definitions for all three quantities.
  ASSERT_EQ(Group(2236)->Commit(), 1);
  EXPECT_EQ(Read(kDefinitions, "EUR/CY"), "0.900000\nUSD/CY");
  EXPECT_EQ(Read(kDefinitions, "EUR/LB"), "0.900000\nUSD/LB");
  EXPECT_EQ(Read(kDefinitions, "EUR/SF"), "0.900000\nUSD/SF");
}

TEST_F(ConfigItemTest, LengthFieldsAreKeptEqualBetweenTheTwoGroups) {
  // Copying makes a missing "Length and Area" and keeps it, copied or not.
  ASSERT_FALSE(Lists(kInputUnits, "Length and Area"));
  ASSERT_EQ(Group(2233)->Commit(), 1);
  EXPECT_TRUE(Lists(kInputUnits, "Length and Area"));

  // Moving with nothing to move makes no "Special Units" that stays.
  CplGenericObject output(0, File("STD").c_str(), "Standard Basis Output Units Specifications", 1);
  ASSERT_EQ(output.IsValid(), 1);
  ASSERT_EQ(Item(2243, nullptr, nullptr, 1)->Commit(), 1);
  EXPECT_FALSE(Lists("Standard Basis Output Units Specifications", "Special Units"));

  // Moving a field carries it over; a field "Length and Area" lacks is cleared.
  const auto length = Group(2234);
  // The two groups start out different: one holds just the first field, the other just the second.
  // Committing the first must therefore both carry "FT" over and clear "IN".
  ASSERT_EQ(length->SetValue("UmUnitsOfMeasureAbbreviatedName", "FT", 0), 1);
  const auto special = Group(2233);
  ASSERT_EQ(special->SetValue("[2] UmUnitsOfMeasureAbbreviatedName", "IN", 0), 1);
  ASSERT_EQ(length->Commit(), 1);
  char text[16] = {};
  const auto read_back = Group(2233);
  ASSERT_EQ(read_back->GetValue("UmUnitsOfMeasureAbbreviatedName", text, sizeof text), 1);
  EXPECT_STREQ(text, "FT");
  // Clearing writes an empty text and does not delete the value, so the read still answers 1.
  ASSERT_EQ(read_back->GetValue("[2] UmUnitsOfMeasureAbbreviatedName", text, sizeof text), 1);
  EXPECT_STREQ(text, "");
}

TEST_F(ConfigItemTest, TheInputUnitsSpecificationGathersItsGroupsCards) {
  CplProjectConfig specification(0, 2229, File("STD").c_str(), nullptr, "P1", "BaseCase", 0, nullptr);
  ASSERT_EQ(specification.IsValid(), 1);
  EXPECT_EQ(specification.CommitInputUnits(0), 0) << "no group has cards";
  EXPECT_EQ(Read(kInputUnits, "Standard Basis Input Units Specifications__$$__CFG_CARDS_"), "<none>");

  // The returned items are dropped at once; the calls are there to make the slots "Volume" and
  // "Power".
  Group(2235);
  Group(2240);
  CplGenericObject object(0, File("STD").c_str(), kInputUnits, 1);
  // Power is written before Volume on purpose. The gathered deck must still begin with U03, which
  // shows that it follows the order of the groups and not the order of writing.
  ASSERT_EQ(object.SetValue("Power__$$__CFG_CARDS_", "U09 HP\nU09 KW", 0), 1);
  ASSERT_EQ(object.SetValue("Volume__$$__CFG_CARDS_", "U03 BBL", 0), 1);
  Write(kCrossReference, "66", CplSlot("DEG F", PL_SLOT_TYPE_TEXT));
  EXPECT_EQ(specification.CommitInputUnits(0), 1);
  EXPECT_EQ(Read(kInputUnits, "Standard Basis Input Units Specifications__$$__CFG_CARDS_"), "U03 BBL\nU09 HP\nU09 KW")
      << "in group order";
  EXPECT_EQ(Read(kCrossReference, "66"), "DEG F") << "kept without the clear flag";
  // With the flag every group is committed first, which rebuilds its deck
  // from its values: the hand-written cards go and these empty groups give
  // none.
  EXPECT_EQ(specification.CommitInputUnits(1), 0);
  EXPECT_EQ(Read(kCrossReference, "66"), "<none>") << "cleared with it";
  EXPECT_EQ(Read(kInputUnits, "Power__$$__CFG_CARDS_"), "<none>");
}

// Every units group of both unit systems has a user-defined unit that the
// template describes, with its conversion slot and a unit type that has an
// internal identifier; the two groups that share them have the length fields.
TEST_F(ConfigItemTest, EveryUnitsGroupTemplateDescribesAUserUnit) {
  // The position in this list is added to 2233 to get the class number, so "Volume" at index 2 is
  // 2235. Inserting or reordering a name pairs the later ones with the wrong class.
  const char* groups[] = {"Special Units",          "Length and Area", "Volume", "Mass and Unit Mass", "Pressure",
                          "Velocity and Flow Rate", "Electrical",      "Power",  "Viscosity"};
  for (int ip : {1, 0}) {
    for (unsigned long i = 0; i < std::size(groups); ++i) {
      const std::string what = std::string(groups[i]) + (ip != 0 ? " (ip)" : " (met)");
      CplTemplate* group_template = nullptr;
      ASSERT_EQ(CplTemplateList::GetATemplate(2233 + i, groups[i], ip, &group_template), 1) << what;
      ASSERT_NE(group_template, nullptr) << what;
      if (i < 2) {
        EXPECT_EQ(group_template->HasSlot("UmUnitsOfMeasureAbbreviatedName"), 1) << what;
        EXPECT_EQ(group_template->HasSlot("[2] UmUnitsOfMeasureAbbreviatedName"), 1) << what;
      }
      // "Special Units" offers fixed choices in place of a user-defined unit, so it is left out
      // after its length fields have been checked.
      if (i == 0) continue;
      CStrList slots;
      group_template->GetSlots(slots, 0, 0);
      int described = 0;
      for (unsigned long k = 0; k < slots.GetLength(); ++k) {
        CplString display;
        CplString base;
        CplString conversion;
        CplString type;
        // An answer of 0 marks a slot that names no user unit, such as a conversion slot, and is
        // no failure here.
        if (group_template->GetUOMSlotInfo(slots.GetTextAt(k), display, base, conversion, type) == 0) continue;
        ++described;
        // A type that is not a number fails here too: atoi gives 0 for it, and type 0 has no
        // identifier.
        EXPECT_NE(InternalUnitIdOf(std::atoi(type)), 0) << what << " " << slots.GetTextAt(k);
      }
      // Without this check a template that describes no unit at all would pass, as the loop above
      // would have nothing to test.
      EXPECT_GE(described, 1) << what;
    }
  }
  // Through an item: the template of its own unit system.
  CplString display;
  CplString base;
  CplString conversion;
  CplString type;
  ASSERT_EQ(Group(2235)->GetUOMSlotInfo("UmNewUnitVolume1", display, base, conversion, type), 1);
  EXPECT_EQ(base.str(), "M3");
  EXPECT_EQ(conversion.str(), "UmVolumeConversion1");
  EXPECT_EQ(type.str(), "8");
  EXPECT_EQ(Group(2235)->GetUOMSlotInfo("UmVolumeConversion1", display, base, conversion, type), 0);
}

}  // namespace
}  // namespace pl::config
