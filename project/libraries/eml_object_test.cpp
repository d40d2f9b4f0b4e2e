/*
 * Checks equipment items from library entry to written cards, against a sample project on disk and
 * small libraries generated for each test. The fixture opens an area of the project, creates items
 * in it and imports libraries from text it writes itself; its readers turn slots and facets into
 * plain text or numbers, with a marker for what is absent. Most tests run a table of cases, with a
 * newly made item for each. Message boxes and the conversion dialog are recorded, so a test can
 * tell whether the user would have been told or asked.
 */
#include "project/libraries/eml_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/box_recorder.h"
#include "platform/ui/conversion_dialog.h"
#include "platform/util/string_lib.h"
#include "project/decks/cpl_card_file.h"
#include "project/decks/object_cards.h"
#include "project/libraries/eml_library.h"
#include "project/libraries/eml_library_test_support.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/templates/cpl_template_list.h"

namespace {

using pl::libraries::testing::EmlRecord;
using pl::libraries::testing::Header;
using pl::objecttree::testing::kSampleArea;

// The card writers are the project deck's: opened up here.
class ExposedEmlObject : public CplEMLObject {
 public:
  using CplEMLObject::CplEMLObject;
  using CplEMLObject::gFC;
  using CplEMLObject::wC;
};

// Shared ground for the tests: the open sample area, the template list and the box recorder, with
// helpers that build items and libraries and read back what was stored.
class EmlObjectTest : public pl::objecttree::testing::ObjectTreeTest {
 protected:
  void SetUp() override {
    ObjectTreeTest::SetUp();
    // The area is opened from the project that the base SetUp provides, so that call has to come
    // first.
    area_ = std::make_unique<CplProjectObject>(kSampleArea, 155, *project_, 0);
    ASSERT_EQ(area_->IsValid(), 1);
  }
  void TearDown() override {
    // The area was built on the project and is released before the base class takes the project
    // down.
    area_.reset();
    ObjectTreeTest::TearDown();
  }

  std::unique_ptr<ExposedEmlObject> Item(const std::string& name) {
    auto item = std::make_unique<ExposedEmlObject>(name.c_str(), "Y", *area_, 1);
    // EXPECT is used because ASSERT returns without a value, which a function returning a pointer
    // cannot do. A bad item is therefore reported and still handed to the test.
    EXPECT_EQ(item->IsValid(), 1) << name;
    return item;
  }

  // A library holding the records, in the test's directory.
  std::unique_ptr<CplEMLLibrary> LibraryOf(const std::vector<EmlRecord>& records, const std::string& basis = "USD") {
    // The header line carries the cost basis and goes ahead of the records.
    std::vector<std::string> lines = {Header("HEADER", "2026-01-15", basis)};
    for (const EmlRecord& record : records) {
      for (const std::string& line : record.Lines()) lines.push_back(line);
    }
    const std::string text = (dir_ / "library.txt").string();
    std::ofstream out(text);
    for (const std::string& line : lines) out << line << '\n';
    // Closing flushes the text, so the import below reads the whole file.
    out.close();
    // The basis is part of the library's name, so libraries with different bases in one directory
    // do not collide.
    auto library = std::make_unique<CplEMLLibrary>(0, (dir_ / ("LIB" + basis)).string().c_str(), 1, 1);
    // The import takes a writable character pointer, hence a string of its own instead of a
    // literal or c_str().
    std::string path = text;
    EXPECT_EQ(library->Import_LIB_file(path.data()), 1);
    return library;
  }

  static std::string Text(CplValueObject& item, const char* slot) {
    CplSlot value;
    CplString text;
    if (item.GetValue(slot, value) == 0) return "<none>";
    value.GetValue(text);
    return text.str();
  }

  static double Number(CplValueObject& item, const char* slot) {
    CplSlot value;
    // -999 stands for a slot that is absent or not a number. The curve cases expect it where no
    // cost may be stored, so it must not be used as a real result.
    return item.GetValue(slot, value) != 0 && value.IsNumber() != 0 ? value.Number() : -999;
  }

  // The facet's value: a text, a number or a list joined by "|".
  static std::string Facet(CplValueObject& item, const char* slot, const char* facet) {
    CplFacet value;
    if (item.GetFacet(slot, facet, value) == 0) return "<none>";
    const auto& held = value.facet().value;
    // Lists are joined so that one comparison checks both the entries and their order, as in
    // "CS|SS|AL".
    if (held.kind == pl::objstore::SlotKind::kList) {
      std::string joined;
      for (const std::string& entry : held.list) joined += (joined.empty() ? "" : "|") + entry;
      return joined;
    }
    CplString text;
    value.GetValue(text);
    return text.str();
  }

  // These are built with the fixture, before SetUp makes the area, and are still there when
  // TearDown releases it.
  CplTemplateList templates_;
  pl::ui::ScopedBoxRecorder boxes_;
  std::unique_ptr<CplProjectObject> area_;
};

// Each case gives a curve by its points and asks for the cost at one size. The answer of
// CalcFromSize and the stored cost are checked separately, because a size can lie on the curve
// while no cost is found for it.
TEST_F(EmlObjectTest, CostCurveIsReadAtTheSizeGiven) {
  struct Case {
    const char* name;
    const char* method;
    std::vector<double> sizes;  // -1: no point
    std::vector<double> costs;
    double size;
    int answer;
    double cost;  // -999: not stored
  };
  // LINEAR at 15 lies halfway between 10 and 20, giving 1500. SEMILOG Y takes the root of 1000
  // times 10000, 3162.28, stored as 3162. LOG/LOG has slope 1, so twice the size costs twice as
  // much. SEMILOG X at the root of 1000 is halfway between 10 and 100 on the log scale. DISCRETE
  // between two points takes the larger one. Sizes just 0.00005 outside are refused.
  const Case cases[] = {
      {"linear", "LINEAR", {10, 20}, {1000, 2000}, 15, 1, 1500},
      {"semilog y", "SEMILOG Y", {10, 20}, {1000, 10000}, 15, 1, 3162},
      {"log log", "LOG/LOG", {10, 40}, {1000, 4000}, 20, 1, 2000},
      {"semilog x", "SEMILOG X", {10, 100}, {1000, 2000}, std::sqrt(1000.0), 1, 1500},
      {"discrete on a point", "DISCRETE", {10, 20}, {1000, 2000}, 10, 1, 1000},
      {"discrete between", "DISCRETE", {10, 20}, {1000, 2000}, 15, 1, 2000},
      {"below the curve", "LINEAR", {10, 20}, {1000, 2000}, 10 - 0.00005, 0, -999},
      {"above the curve", "LINEAR", {10, 20}, {1000, 2000}, 20 + 0.00005, 0, -999},
      {"first size missing", "LINEAR", {-1, 20, 30}, {-1, 2000, 3000}, 15, 1, -999},
      {"letter after the method", "LINEARX", {10, 20}, {1000, 2000}, 15, 0, -999},
  };
  int n = 0;
  for (const Case& c : cases) {
    auto item = Item("CURVE " + std::to_string(++n));
    ASSERT_EQ(item->SetValue("CpSizingMethod", c.method, 0), 1);
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
      // A missing point leaves its numbered slots unset, so the gap stays where it was: with the
      // first size missing, the next still goes into "CpSizeValue2".
      if (c.sizes[i] < 0) continue;
      item->SetValue(("CpSizeValue" + std::to_string(i + 1)).c_str(), c.sizes[i], "", 0);
      item->SetValue(("CpCostAtSizeValue" + std::to_string(i + 1)).c_str(), c.costs[i], "", 0);
    }
    item->SetValue("CpPrimarySizingParameterValue", c.size, "", 0);
    EXPECT_EQ(item->CalcFromSize(), c.answer) << c.name;
    // An exact comparison works because the expected costs are whole numbers and results are
    // rounded before they are stored.
    EXPECT_EQ(Number(*item, "CpEquipmentCost"), c.cost) << c.name;
  }
}

// Uses the same linear curve throughout, so at size 15 the unadjusted results are cost 1500,
// labour 15 and weight 150. Material and conversion may move the first of these and not the other
// two.
TEST_F(EmlObjectTest, MaterialAndConversionScaleTheCostOnly) {
  struct Case {
    const char* name;
    const char* material;
    const char* adjustment;  // of alternative A, "SS"
    std::optional<double> conversion;
    double cost;
    bool message;
  };
  // Alternative A multiplies: 1500 times 1.25 is 1875. Conversion 2 divides: 1500 by 2 is 750.
  // Factors 0 and -1 count as 1 and bring a message, whereas an absent factor changes nothing and
  // stays silent.
  const Case cases[] = {
      {"alternative A", "SS", "1.25", std::nullopt, 1875, false},
      {"alternative A as text", "SS", "text:1.25", std::nullopt, 1875, false},
      {"neither alternative", "CS", "1.25", std::nullopt, 1500, false},
      {"conversion 2", "CS", "1.25", 2, 750, false},
      {"conversion 0", "CS", "1.25", 0, 1500, true},
      {"conversion below 0", "CS", "1.25", -1, 1500, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    auto item = Item("MATERIAL " + std::to_string(++n));
    item->SetValue("CpSizingMethod", "LINEAR", 0);
    item->SetValue("CpSizeValue1", 10.0, "", 0);
    item->SetValue("CpSizeValue2", 20.0, "", 0);
    item->SetValue("CpCostAtSizeValue1", 1000.0, "", 0);
    item->SetValue("CpCostAtSizeValue2", 2000.0, "", 0);
    item->SetValue("CpSettingLaborAtSizeValue1", 10.0, "", 0);
    item->SetValue("CpSettingLaborAtSizeValue2", 20.0, "", 0);
    item->SetValue("CpWeightAtSizeValue1", 100.0, "", 0);
    item->SetValue("CpWeightAtSizeValue2", 200.0, "", 0);
    // An earlier cost in EUR is stored first, so the check below can see that the new result keeps
    // the units the slot already had.
    item->SetValue("CpEquipmentCost", 1.0, "EUR", 0);
    item->SetValue("CpMaterial", c.material, 0);
    item->SetValue("CpAlternateMaterialA", "SS", 0);
    const std::string adjustment = c.adjustment;
    // The "text:" prefix, five characters long, has the adjustment stored as text instead of as a
    // number; both forms must give the same cost.
    if (adjustment.rfind("text:", 0) == 0) {
      item->SetValue("CpCostAdjustmentForMaterialA", adjustment.substr(5).c_str(), 0);
    } else {
      item->SetValue("CpCostAdjustmentForMaterialA", std::stod(adjustment), "", 0);
    }
    if (c.conversion) item->SetValue("Cost Conversion", *c.conversion, "", 0);
    item->SetValue("CpPrimarySizingParameterValue", 15.0, "", 0);
    // Counted just before the calculation, so boxes from earlier cases do not matter.
    const std::size_t boxes_before = boxes_.boxes().size();
    ASSERT_EQ(item->CalcFromSize(), 1) << c.name;
    EXPECT_EQ(Number(*item, "CpEquipmentCost"), c.cost) << c.name;
    EXPECT_EQ(Text(*item, "CpEquipmentCost").find("EUR") != std::string::npos, true) << "units kept: " << c.name;
    EXPECT_EQ(Number(*item, "CpSettingLaborHours"), 15) << c.name;
    EXPECT_EQ(Number(*item, "CpEquipmentWeight"), 150) << c.name;
    EXPECT_EQ(boxes_.boxes().size() > boxes_before, c.message) << c.name;
  }
}

// Follows two entries into items. The linear one shows names, units, hidden parameters and the
// size range; the discrete one shows the choice of materials and the list of sizes.
TEST_F(EmlObjectTest, LibraryEntryLabelsTheItem) {
  EmlRecord linear;
  linear.id = "A00001";
  linear.parameter_a = "HEAD";
  linear.unit_a = "FT";
  linear.sizes = {"10", "20", "30"};
  linear.costs = {"1000", "2000", "3000"};
  // Starts as a copy, so both entries share the sizes and costs above and differ in the fields set
  // below.
  EmlRecord discrete = linear;
  discrete.id = "B00001";
  discrete.method = "DISCRETE";
  discrete.parameter_a = "";
  discrete.unit_a = "";
  discrete.alternate_a = "SS";
  discrete.alternate_b = "AL";
  auto library = LibraryOf({linear, discrete});

  auto item = Item("LINEAR ITEM");
  // The refused calls come before the good one, on the same item, so they also show that a failed
  // request does not stop a later one.
  EXPECT_EQ(item->GetDataFromLib(nullptr, "A00001"), 0);
  EXPECT_EQ(item->GetDataFromLib(library.get(), ""), 0);
  EXPECT_EQ(item->GetDataFromLib(library.get(), "Z99999"), 0);
  ASSERT_EQ(item->GetDataFromLib(library.get(), "A00001"), 1);
  EXPECT_EQ(Text(*item, "CpItemDescription"), "<none>") << "the item keeps a description of its own";
  EXPECT_EQ(Text(*item, "Cost Conversion"), "<none>") << "the library's basis is the project's currency";
  // The linear entry has a single material, which is shown as the one choice and locked.
  EXPECT_EQ(Facet(*item, "CpMaterial", "Scroll Val"), "CS");
  EXPECT_EQ(Facet(*item, "CpMaterial", "Read Only"), "1");
  EXPECT_EQ(Facet(*item, "CpPrimarySizingParameterValue", "Display Name"), "FLOW");
  EXPECT_EQ(Facet(*item, "CpPrimarySizingParameterValue", "Units"), "GPM");
  EXPECT_EQ(Text(*item, "CpPrimarySizeUnitOfMeasureNumber"), "1") << "inch-pound unit number of GPM";
  EXPECT_EQ(Facet(*item, "CpDescriptiveParameterAValue", "Display Name"), "HEAD");
  EXPECT_EQ(Facet(*item, "CpDescriptiveParameterAValue", "Units"), "FT");
  EXPECT_EQ(Facet(*item, "CpDescriptiveParameterAValue", "Hidden"), "<none>");
  // The record sets no second parameter, so its value slot is both hidden and uneditable.
  EXPECT_EQ(Facet(*item, "CpDescriptiveParameterBValue", "Hidden"), "1");
  EXPECT_EQ(Facet(*item, "CpDescriptiveParameterBValue", "Editable"), "0");
  // The limits are the smallest and largest of the three sizes given; the points left unset do not
  // count as sizes.
  EXPECT_EQ(Facet(*item, "CpPrimarySizingParameterValue", "Min"), "10");
  EXPECT_EQ(Facet(*item, "CpPrimarySizingParameterValue", "Max"), "30");
  EXPECT_EQ(Facet(*item, "CpPrimarySizingParameterValue", "Slot Type"), "2");
  EXPECT_EQ(CplString(library->SlotName()).Compare("A00001"), 0) << "the library keeps the entry current";

  auto listed = Item("DISCRETE ITEM");
  ASSERT_EQ(listed->GetDataFromLib(library.get(), "B00001"), 1);
  EXPECT_EQ(Facet(*listed, "CpMaterial", "Scroll Val"), "CS|SS|AL");
  EXPECT_EQ(Facet(*listed, "CpMaterial", "Control"), "Scroll List");
  EXPECT_EQ(Facet(*listed, "CpPrimarySizingParameterValue", "Control"), "Scroll List");
  EXPECT_EQ(Facet(*listed, "CpPrimarySizingParameterValue", "Scroll Val"), "10.000000|20.000000|30.000000");
  // A discrete curve offers its sizes as a list, and ProcessLibData returns before it reaches the
  // range.
  EXPECT_EQ(Facet(*listed, "CpPrimarySizingParameterValue", "Min"), "<none>");
  // Loading the entry emptied the size, so it has to be entered before the calculation. Size 20 is
  // the second point, with cost 2000.
  ASSERT_EQ(listed->SetValue("CpPrimarySizingParameterValue", 20.0, "", 0), 1);
  ASSERT_EQ(listed->CalcFromSize(), 1);
  EXPECT_EQ(Number(*listed, "CpEquipmentCost"), 2000);
}

// The sizes of a discrete curve are offered with six decimals: a size they
// would show as zero is not offered as one, and the user is told.
TEST_F(EmlObjectTest, ADiscreteSizeOfferedAsZeroOffersNoSizes) {
  EmlRecord discrete;
  discrete.id = "B00001";
  discrete.method = "DISCRETE";
  auto library = LibraryOf({discrete});
  struct Case {
    double size;
    const char* offered;  // null: none, reported
  };
  // At six decimals 0.0000006 rounds up to 0.000001 and is offered, while 0.0000004 becomes
  // 0.000000 and is refused. In the second case the valid size 20 is not offered either.
  for (const Case& c : {Case{0.0000006, "0.000001|20.000000"}, Case{0.0000004, nullptr}}) {
    SCOPED_TRACE(c.size);
    auto listed = Item("DISCRETE ITEM");
    ASSERT_EQ(listed->GetDataFromLib(library.get(), "B00001"), 1);
    ASSERT_EQ(listed->SetValue("CpSizeValue1", c.size, "", 0), 1);
    // Loading the entry has already set a list from the original sizes. Without this the old list
    // would still be there and hide that the second run offered nothing.
    listed->DeleteFacet("CpPrimarySizingParameterValue", "Scroll Val");
    const std::size_t reported = boxes_.boxes().size();
    EXPECT_EQ(listed->ProcessLibData(), c.offered != nullptr ? 1 : 0);
    EXPECT_EQ(Facet(*listed, "CpPrimarySizingParameterValue", "Scroll Val"),
              c.offered != nullptr ? c.offered : "<none>");
    // The refusal must bring exactly one message, and the accepted size none.
    EXPECT_EQ(boxes_.boxes().size(), reported + (c.offered != nullptr ? 0 : 1));
  }
}

// The library's basis "XYZ" differs from the project's currency, so each load must ask once. The
// cases cover a usable factor, a refusal, the preset confirmed as it stands and a zero.
TEST_F(EmlObjectTest, ACostBasisOtherThanTheProjectCurrencyAsksForTheConversion) {
  EmlRecord record;
  auto library = LibraryOf({record}, "XYZ");
  struct Case {
    std::optional<double> answer;
    std::string stored;
    bool message;
  };
  const Case cases[] = {
      {2.0, "2", false},
      {std::nullopt, "<none>", false},                            // declined
      {std::numeric_limits<double>::quiet_NaN(), "1", true},  // confirmed with the preset -1
      {0.0, "1", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    // The recorder lives for one pass of the loop, so each case answers its own dialog and sees a
    // single record.
    pl::ui::ScopedConversionRecorder dialog(c.answer);
    auto item = Item("CONVERTED " + std::to_string(++n));
    const std::size_t boxes_before = boxes_.boxes().size();
    // The load succeeds whatever the answer is; the answer decides the stored factor and the
    // message, not whether the entry is copied.
    ASSERT_EQ(item->GetDataFromLib(library.get(), "A00001"), 1);
    ASSERT_EQ(dialog.records().size(), 1u);
    EXPECT_EQ(dialog.records()[0].basis, "XYZ");
    EXPECT_EQ(dialog.records()[0].preset, -1);
    EXPECT_EQ(Text(*item, "Cost Conversion"), c.stored) << n;
    EXPECT_EQ(boxes_.boxes().size() > boxes_before, c.message) << n;
  }
}

// Compares whole prepared decks, so it shows both what gFC writes into the main card and that the
// remark before it and the card after it come through unchanged.
TEST_F(EmlObjectTest, CardsArePreparedForTheCardFile) {
  const std::string q60 = "Q" + std::string(59, 'x');
  struct Case {
    const char* name;
    std::string deck;
    int number;
    const char* order;
    const char* flag_slot;
    std::string main;  // the expected main card
  };
  // The expected main card is 80 columns wide, so the 60 given are filled up with blanks.
  std::string q80 = q60 + std::string(20, ' ');
  // Columns count from 1 and string positions from 0. The text overwrites what is there, so the
  // card keeps its length.
  const auto with = [](std::string card, std::size_t column, const std::string& text) {
    card.replace(column - 1, text.size(), text);
    return card;
  };
  // Numbers are cut to their columns: 1234 leaves "123" in columns 2 to 4, and order 1234567
  // leaves "12345" in columns 70 to 74. Shorter ones are filled with blanks. The attachment flag
  // goes into column 21.
  const Case cases[] = {
      {"number 7", q60, 7, nullptr, nullptr, with(q80, 2, "7   ")},
      {"number 1234", q60, 1234, nullptr, nullptr, with(q80, 2, "123 ")},
      {"order 12", q60, 1, "12", nullptr, with(with(q80, 2, "1   "), 70, "12   ")},
      {"order 1234567", q60, 1, "1234567", nullptr, with(with(q80, 2, "1   "), 70, "12345")},
      {"P&ID", q60, 1, nullptr, "__pl_PID_Is_Attached", with(with(q80, 2, "1   "), 21, "1")},
      {"volumetric model", q60, 1, nullptr, "__pl_Vol_Mod_Is_Attached", with(with(q80, 2, "1   "), 21, "2")},
  };
  int n = 0;
  for (const Case& c : cases) {
    auto item = Item("CARDS " + std::to_string(++n));
    // The cards are stored directly, without Commit, so the input of gFC is known to the letter.
    ASSERT_EQ(pl::decks::SetObjectCards(item->FnWithPath().c_str(), item->ObjectName(),
                                        ("R REMARK\n" + c.deck + "\nYPKG").c_str()),
              1);
    // A new item has an order number of its own.
    if (c.order != nullptr) {
      item->SetValue("__pl__ORDER_NUMBER", c.order, 0);
    } else {
      // Removed so that columns 70 to 74 stay blank in the cases that do not test the order
      // number.
      item->DeleteAttribute("__pl__ORDER_NUMBER");
    }
    if (c.flag_slot != nullptr) item->SetValue(c.flag_slot, 1.0, "", 0);
    char* prepared = item->gFC(c.number, static_cast<PL_SPECS_TYPE>(0));
    ASSERT_NE(prepared, nullptr) << c.name;
    EXPECT_EQ(std::string(prepared), "R REMARK\n" + c.main + "\nYPKG") << c.name;
    // The prepared text is a new string that the caller has to free.
    CplStringLib::Free(prepared);
  }
}

// Writes each item to a card file and reads the file back, checking the answer, the number on the
// card and the entries in both name lists.
TEST_F(EmlObjectTest, CardsAreWrittenUnlessUnanswered) {
  const std::string card_path = (dir_ / "deck.txt").string();
  struct Case {
    const char* deck;
    const char* reference;
    int force;
    int answer;
    std::uint64_t number;
  };
  // A "?" holds the cards back unless force is 1. Reference number 12.7 replaces the given number
  // 5 and is written as 12.
  const Case cases[] = {
      {"Q ITEM\nYPKG", nullptr, 0, 1, 5},
      {"Q ITEM ?\nYPKG", nullptr, 0, 0, 0},
      {"Q ITEM ?\nYPKG", nullptr, 1, 1, 5},
      {"Q ITEM\nYPKG", "12.7", 0, 1, 12},
  };
  int n = 0;
  for (const Case& c : cases) {
    auto item = Item("WRITTEN " + std::to_string(++n));
    ASSERT_EQ(pl::decks::SetObjectCards(item->FnWithPath().c_str(), item->ObjectName(), c.deck), 1);
    // A new item has a reference number of its own: 0 lets the number given count.
    item->SetValue("__pl__REFERENCE_NUMBER", c.reference != nullptr ? c.reference : "0", 0);
    CplCardFile file(card_path.c_str());
    file.Create();
    CStrList names;
    CStrList display_names;
    EXPECT_EQ(item->wC(file, static_cast<PL_SPECS_TYPE>(0), 5, &names, &display_names, c.force), c.answer) << n;
    // The file is closed before it is opened again for reading, so what was written is on disk.
    file.Close();
    std::ifstream in(card_path);
    std::stringstream written;
    written << in.rdbuf();
    if (c.answer == 0) {
      EXPECT_EQ(written.str(), "") << n;
      EXPECT_EQ(names.GetLength(), 0u);
      // With nothing written the name lists are empty, and the checks below would read entries
      // that do not exist.
      continue;
    }
    // The number is left-aligned behind the "Q" and filled to four places: 5 gives "Q5   " and 12
    // gives "Q12  ".
    EXPECT_EQ(written.str().substr(0, 5), "Q" + std::to_string(c.number).substr(0, 3) + std::string(4 - std::to_string(c.number).size(), ' ')) << n;
    std::uint64_t number = 0;
    ASSERT_STREQ(names.GetTextAt(0, &number), item->ObjectName());
    EXPECT_EQ(number, c.number);
    // The model key, "Y" and 13 blanks, is the first 14 characters of the object name.
    EXPECT_EQ(display_names.GetTextAt(0), std::string(item->ObjectName()).substr(14))
        << "without a display name, the object name less its model key";
  }
}

// The object tree knows the item only by its class number: opened as a plain
// project object, the item still commits, and explodes, as a library item.
TEST_F(EmlObjectTest, AnItemOpenedByTheObjectTreeCommitsAndExplodesAsTheLibraryItem) {
  auto library = LibraryOf({EmlRecord{}});
  auto item = Item("OPENED BY CLASS");
  ASSERT_EQ(item->GetDataFromLib(library.get(), "A00001"), 1);
  // Opens the stored item by name and class number through the base type, as code that does not
  // know the library class would.
  CplProjectObject plain(item->ObjectName(), 9501, *project_, 0);
  ASSERT_EQ(plain.IsValid(), 1);
  ASSERT_EQ(plain.Commit(), 1);
  char* cards = pl::decks::GetObjectCards(item->FnWithPath().c_str(), item->ObjectName());
  ASSERT_NE(cards, nullptr);
  // The "YPKG" card shows that Commit on the plain object wrote the library item's cards.
  EXPECT_NE(std::string(cards).find("YPKG"), std::string::npos) << cards;
  CplStringLib::Free(cards);

  // Instantiate hands over a new object, which the unique_ptr takes so that it is released at the
  // end of the test.
  const std::unique_ptr<CplProjectObject> made(plain.GetInfoNode()->Instantiate(*area_, 0));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->ExplodeCards(), 1);
}

// Goes round once: an item is filled, calculated and committed, its cards are read back, and a
// second item is updated from them.
TEST_F(EmlObjectTest, CommitWritesTheItemsCardsAndCardsUpdateTheItem) {
  // A plain library object of the same class has no cards of its own to write, so its Commit
  // answers 0, in contrast to the item below.
  EXPECT_EQ(CplLibraryObject("PLAIN", 9501, *area_, 1).Commit(), 0);
  EmlRecord record;
  record.parameter_a = "HEAD";
  record.unit_a = "FT";
  auto library = LibraryOf({record});
  auto item = Item("COMMITTED");
  ASSERT_EQ(item->GetDataFromLib(library.get(), "A00001"), 1);
  // The library's description is not copied, so the item is given its own, which must then appear
  // on the cards.
  item->SetValue("CpItemDescription", "SKID FROM THE LIBRARY", 0);
  item->SetValue("CpPrimarySizingParameterValue", 15.0, "", 0);
  ASSERT_EQ(item->CalcFromSize(), 1);
  ASSERT_EQ(item->Commit(), 1);
  char* cards = pl::decks::GetObjectCards(item->FnWithPath().c_str(), item->ObjectName());
  ASSERT_NE(cards, nullptr);
  // Copied before the stored string is freed, since the deck is used again for the second item.
  const std::string deck = cards;
  CplStringLib::Free(cards);
  EXPECT_EQ(deck.substr(0, 1), "Q");
  EXPECT_NE(deck.find("SKID FROM THE LIBRARY"), std::string::npos) << deck;
  EXPECT_NE(deck.find("\nYPKG"), std::string::npos) << deck;
  // Size 15 on the record's curve costs 1500, and that figure must reach the cards.
  EXPECT_NE(deck.find("1500"), std::string::npos) << deck;

  // The cards rebuild the item; a unit held as a position is labelled.
  auto rebuilt = Item("REBUILT");
  rebuilt->SetValue("CpPrimarySizingParameter", "FLOW", 0);
  rebuilt->SetValue("CpPrimarySizeUnitOfMeasure", 4.0, "", 0);
  rebuilt->SetValue("CpPrimarySizeUnitOfMeasure", 400.0, "", 0);
  // The unit now held, 400, lies past the end of the template's list. The update still succeeds
  // and sets the name, but leaves the units unlabelled.
  ASSERT_EQ(rebuilt->updViaC(deck.c_str()), 1);
  EXPECT_EQ(Facet(*rebuilt, "CpPrimarySizingParameterValue", "Display Name"), "FLOW");
  EXPECT_EQ(Facet(*rebuilt, "CpPrimarySizingParameterValue", "Units"), "<none>") << "a position past the list";
  EXPECT_EQ(Facet(*rebuilt, "CpDescriptiveParameterAValue", "Hidden"), "1");
  // Position 4 is within the list, and the relabelling done inside ExplodeCards turns it into
  // "M3/H".
  rebuilt->SetValue("CpPrimarySizeUnitOfMeasure", 4.0, "", 0);
  ASSERT_EQ(rebuilt->ExplodeCards(), 1);
  EXPECT_EQ(Facet(*rebuilt, "CpPrimarySizingParameterValue", "Units"), "M3/H");

  // Large enough for both codes, of which the longer needs ten characters and a closing null.
  char code[16] = {};
  ASSERT_EQ(item->GetCategoryCode(code), 1);
  EXPECT_STREQ(code, "PKG");
  // The second item has no equipment class, so the four-character default is returned.
  ASSERT_EQ(rebuilt->GetCategoryCode(code), 1);
  EXPECT_STREQ(code, "Y   ");
  ASSERT_EQ(item->GetItemTypeCode(code), 1);
  EXPECT_STREQ(code, "          ");
}

}  // namespace
