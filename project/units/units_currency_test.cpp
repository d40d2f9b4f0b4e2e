/*
 * Checks currency conversion, the craft list and unit conversion. The first tests feed the pure
 * steps with literal values; the later ones go through the CplOVRLib entry points and read object
 * files, templates and a currency list that the test writes itself. Two fixtures prepare those
 * files in a scenario folder, and an object is opened only after its file is written. Unit factors
 * come from a small converter set for the fixture, so expected numbers can be worked out by hand.
 * Results are compared as short texts holding number and units together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/slot.h"
#include "platform/fs/files.h"
#include "platform/proplib/proplib.h"
#include "platform/ui/text_output.h"
#include "project/config/project_config.h"
#include "project/core/units_startup.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/facade/facade_test_support.h"
#include "project/objecttree/cpl_project.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"
#include "project/testing/template_source.h"
#include "project/units/currency_crafts.h"

namespace pl::facade {
namespace {

using testing::FacadeTest;
using testing::Number;
using testing::Text;

// Puts number, units and kind into one text, so a single comparison covers them together. Texts
// stand in quotes, which tells the text '5' from the number 5. The %g format keeps six significant
// digits and so hides rounding noise from the conversions.
std::string Shown(const CplSlot& slot) {
  if (!slot.IsValid()) return "<invalid>";
  if (slot.IsNumber()) {
    char text[64];
    std::snprintf(text, sizeof text, "%g %s", slot.Number(), slot.Units());
    return text;
  }
  CplString text;
  slot.GetValue(text);
  return "'" + text.str() + "'";
}

TEST(CurrencyTest, ConvertsThroughTheBaseCurrency) {
  // The base currency is USD and the project's own is EUR at 3 per USD. 100 YEN at a list rate of
  // 2 is therefore 50 USD, and 50 times 3 gives 150 EUR.
  const CurrencyBasis basis{"USD", "EUR", "3"};
  const struct {
    const char* target;
    std::optional<double> rate;
    int result;
    int converted;
    const char* amount;
  } cases[] = {
      {"USD", 2.0, 1, 1, "50 USD"},            // rate 2 into the base currency
      {"EUR", 2.0, 1, 1, "150 EUR"},           // then by the project's rate of 3
      {"GBP", 2.0, 0, 1, "100 YEN"},           // a foreign target: unchanged after the flag was set
      {"USD", std::nullopt, 0, 0, "100 YEN"},  // no list or no entry
      {"USD", 0.0, 0, 0, "100 YEN"},
  };
  for (const auto& c : cases) {
    CplSlot amount(100, "YEN");
    // Starting at -1 shows that the function writes the flag even when it converts nothing.
    int converted = -1;
    EXPECT_EQ(ConvertAmount(amount, c.target, basis, c.rate, converted), c.result) << c.target;
    EXPECT_EQ(converted, c.converted) << c.target;
    EXPECT_EQ(Shown(amount), c.amount) << c.target;
  }
  // A rate out of range converts nothing, and says so.
  const struct {
    // The target is EUR, so the project's rate text has to be read. "1e999" overflows and
    // "-1e-999" underflows a double. The infinite list rate is refused earlier, before the text
    // "3" is looked at.
    const char* project_rate;
    std::optional<double> list_rate;
  } out_of_range[] = {{"1e999", 2.0}, {"-1e-999", 2.0}, {"3", HUGE_VAL}};
  for (const auto& c : out_of_range) {
    // Captures the text output for one case; a new capture in each pass keeps one case's message
    // out of the next.
    pl::ui::ScopedTextCapture output;
    CplSlot amount(100, "YEN");
    int converted = -1;
    EXPECT_EQ(ConvertAmount(amount, "EUR", {"USD", "EUR", c.project_rate}, c.list_rate, converted), 0);
    EXPECT_EQ(converted, 0) << c.project_rate;
    EXPECT_EQ(Shown(amount), "100 YEN") << c.project_rate;
    // Only the unreadable project rates write a message, and it quotes the rate. A list rate that
    // is not finite is refused without one.
    if (c.list_rate == 2.0) {
      EXPECT_NE(output.Take().find(c.project_rate), std::string::npos) << c.project_rate;
    }
  }
  // An amount already in the base currency still counts as converted: it is divided by 1 and the
  // flag is set.
  CplSlot same(100, "USD");
  int converted = 0;
  EXPECT_EQ(ConvertAmount(same, "USD", basis, 1.0, converted), 1);
  EXPECT_EQ(Shown(same), "100 USD");
  EXPECT_EQ(converted, 1);
}

TEST(CraftsTest, ProjectCraftsJoinTheStandardList) {
  CStrList codes;
  CStrList names;
  // Five crafts go in and the list grows by two. "062" replaces the standard 62, "52" and "90" are
  // new, and the entries with an empty or missing code are skipped, which makes 27 + 2 = 29.
  MergeCrafts(
      codes, names,
      {{"062", "Crane operator"}, {"52", "Helper"}, {"", "Ignored"}, {std::nullopt, "Ignored"}, {"90", std::nullopt}});
  ASSERT_EQ(codes.GetLength(), 29u);
  ASSERT_EQ(names.GetLength(), 29u);
  EXPECT_STREQ(codes.GetTextAt(1), "52");
  EXPECT_STREQ(names.GetTextAt(1), "Helper");
  EXPECT_STREQ(codes.GetTextAt(2), "53");
  const long crane = codes.GetIndex("62");
  // Code 62 stands at index 7 in the standard list; the new "52" at index 1 moves it to 8.
  ASSERT_EQ(crane, 8);
  EXPECT_STREQ(names.GetTextAt(8), "Crane operator");
  EXPECT_STREQ(codes.GetTextAt(28), "90");
  // The last craft has no name and gets an empty text, not the single blank used for a nameless
  // craft further up.
  EXPECT_STREQ(names.GetTextAt(28), "");

  CStrList standard_codes;
  CStrList standard_names;
  // Without a configuration object there are no project crafts, and the call still succeeds with
  // the standard 27.
  EXPECT_EQ(CplOVRLib::GetWageCraftList(&standard_codes, &standard_names, nullptr), 1);
  EXPECT_EQ(standard_codes.GetLength(), 27u);
  EXPECT_STREQ(standard_names.GetTextAt(26), "Painter");
  EXPECT_EQ(CplOVRLib::GetWageCraftList(nullptr, &standard_names, nullptr), 0);
}

// A project's craft set (class 2310) in "STD", its entries the facets of the
// entries slot, each entry's values the facets of its own slot.
class ProjectCraftsTest : public FacadeTest {
 protected:
  void SetUp() override {
    FacadeTest::SetUp();
    scenario_ = Scenario("P1", "BaseCase");
    file_ = (scenario_ / "STD").string();
  }

  // Writes the set in two layers. One slot lists the entries, with a facet for each entry that
  // gives its name; the facet's own name is in turn the slot that holds the entry's values.
  void MakeCraftSet(const std::vector<std::vector<std::pair<std::string, std::string>>>& entries) {
    // This object is built just to learn under which name the set is stored, so that the file can
    // then be written with an object of that name.
    CplProjectConfigItemSet named(1, 2310, file_.c_str(), nullptr, nullptr, "P1", "BaseCase", 0, nullptr);
    const std::string set = named.ObjectName();
    ASSERT_FALSE(set.empty());
    MakeObjectFile(scenario_ / "STD", {{set, {}}});
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // Entry slots count from 1, while the vector counts from 0.
      const std::string slot = "__$$__CFG_ENTRY_" + std::to_string(i + 1);
      CplGenericSlot list(1, file_.c_str(), set.c_str(), "__$$__CFG_ENTRIES_SLOTS_", 1);
      ASSERT_EQ(list.SetValue(slot.c_str(), ("Craft " + std::to_string(i + 1)).c_str(), 0), 1);
      CplGenericSlot values(1, file_.c_str(), set.c_str(), slot.c_str(), 1);
      for (const auto& [name, value] : entries[i]) ASSERT_EQ(values.SetValue(name.c_str(), value.c_str(), 0), 1);
    }
  }

  std::filesystem::path scenario_;
  std::string file_;
};

TEST_F(ProjectCraftsTest, ProjectCraftsComeFromTheCraftSet) {
  MakeCraftSet({{{"CwCraftCode", "062"}, {"CwCraftName", "Crane operator"}},
                {{"CwCraftCode", "52"}, {"CwCraftName", "Helper"}},
                {{"CwCraftCode", ""}, {"CwCraftName", "Ignored"}},
                {{"CwCraftName", "No code"}},
                {{"CwCraftCode", "90"}}});
  // Any configuration object of the file names it.
  CplProjectConfigItemSet config(1, 2310, file_.c_str(), nullptr, nullptr, "P1", "BaseCase", 0, nullptr);
  CStrList codes;
  CStrList names;
  // The entries match those of the pure merge test, so the same 29 crafts are expected. What is
  // added here is reading them: an entry without a code slot and one with an empty code both have
  // to drop out on the way.
  ASSERT_EQ(CplOVRLib::GetWageCraftList(&codes, &names, &config), 1);
  ASSERT_EQ(codes.GetLength(), 29u);
  ASSERT_EQ(names.GetLength(), 29u);
  EXPECT_STREQ(codes.GetTextAt(1), "52");
  EXPECT_STREQ(names.GetTextAt(1), "Helper");
  EXPECT_EQ(codes.GetIndex("62"), 8);
  EXPECT_STREQ(names.GetTextAt(8), "Crane operator");
  EXPECT_STREQ(codes.GetTextAt(28), "90");
  EXPECT_STREQ(names.GetTextAt(28), "");

  // A file without the set keeps the standard crafts.
  std::filesystem::remove(scenario_ / "STD.aee");
  MakeObjectFile(scenario_ / "STD", {{"Other", {}}});
  // The lists still hold the 29 crafts of the call above. Getting 27 shows that they are emptied
  // before being filled, and that a set that is not there is no failure.
  ASSERT_EQ(CplOVRLib::GetWageCraftList(&codes, &names, &config), 1);
  EXPECT_EQ(codes.GetLength(), 27u);
}

// Converts between the units of these tests: M and MM, KWMOTOR and HPMOTOR.
int TestConverter(double value, const char* from, const char* to, double* out) {
  // The factors are chosen for easy sums; the 2 between the motor units is no real ratio. A pair
  // outside the table, including a unit into itself, answers 0, which the conversions under test
  // take as "leave the value alone".
  const struct {
    const char* from;
    const char* to;
    double factor;
  } factors[] = {{"M", "MM", 1000}, {"MM", "M", 0.001}, {"KWMOTOR", "HPMOTOR", 2}, {"HPMOTOR", "KWMOTOR", 0.5}};
  for (const auto& f : factors) {
    if (std::strcmp(from, f.from) == 0 && std::strcmp(to, f.to) == 0) {
      *out = value * f.factor;
      return 1;
    }
  }
  return 0;
}

// Provides a template with one slot for each path of the conversion: a length, a motor power, a
// plain text, a pile size, an amount and a price per length. A test calls MakeProject first and
// writes the other files it needs, then uses Base or InProject, which convert a copy and return it
// as text.
class UnitsTest : public FacadeTest {
 protected:
  void SetUp() override {
    FacadeTest::SetUp();
    scenario_ = Scenario("P1", "BaseCase");
    ASSERT_TRUE(pl::fs::SetCurrentDirectory(scenario_.string()).ok());
    // The converter is set through a free function and so outlives the fixture object. TearDown
    // sets it back to null, or later tests would convert with these factors.
    SetUnitsConverter(TestConverter);
    // The display units come from the standard basis's cross reference by
    // "Unit ID" (5 lengths, 63 powers), written where a test needs them.
    pl::testing::WriteTemplateObject(MakeInstallDir("TemplatesDir", "test-templates") / "met" / "TPLEXT", "test",
                                     {{"Length", {{"Units", "M"}, {"Unit ID", "5"}, {"Slot Type", "2"}}},
                                      {"Power", {{"Units", "KW"}, {"Unit ID", "63"}}},
                                      {"Label", {{"Slot Type", "0"}}},
                                      {"Pile", {{"Scroll Pointer", "1068"}}},
                                      {"Cost", {{"Units", "USD"}, {"Unit ID", "18"}, {"Currency Unit", "1"}}},
                                      {"Rate", {{"Units", "USD/M"}, {"Unit ID", "17"}, {"Currency Unit", "1"}}}});
    // Opened only now because it reads the template object written just above.
    slot_template_ = std::make_unique<CplTemplate>(CplString("test"), 0, 0);
    ASSERT_EQ(slot_template_->IsValid(), 1);
  }
  void TearDown() override {
    slot_template_.reset();
    SetUnitsConverter(nullptr);
    FacadeTest::TearDown();
  }

  // The import slots are taken by value because the class id slot is added to them before the file
  // is written. `units` becomes the project's unit system, which decides whether pile sizes are
  // swapped.
  void MakeProject(const char* units, std::vector<testing::SlotSpec> import_slots) {
    import_slots.push_back(Number("__CLASS_ID__", 101));
    MakeObjectFile(scenario_ / "proj", {{"__PROJECT_OBJECT", import_slots},
                                        {"Project File Information", {Text("units of measure", units)}}});
    // The project is opened after its file exists; the validity check stops the helper here if the
    // file was not accepted.
    project_ = std::make_unique<CplProject>(1, "P1", "BaseCase", 0, nullptr, nullptr, 0);
    ASSERT_TRUE(project_->IsValid());
  }

  // The slot is passed by value, so the caller's value stays and the returned text shows what the
  // call did to the copy. On a refusal, expected 0, the text should be that of the original value.
  std::string Base(const char* slot, CplSlot value, int expected = 1) {
    int converted = 0;
    EXPECT_EQ(CplOVRLib::GetValueInBaseUOM(slot_template_.get(), project_.get(), slot, value, converted), expected);
    return Shown(value);
  }
  // Does the same as Base for the other direction, and hands out the conversion flag when a test
  // asks for it.
  std::string InProject(const char* slot, CplSlot value, int expected = 1, int* converted_out = nullptr) {
    int converted = 0;
    EXPECT_EQ(CplOVRLib::GetValueInUOM(slot_template_.get(), project_.get(), slot, value, converted), expected);
    if (converted_out != nullptr) *converted_out = converted;
    return Shown(value);
  }

  std::filesystem::path scenario_;
  std::unique_ptr<CplTemplate> slot_template_;
  std::unique_ptr<CplProject> project_;
};

TEST_F(UnitsTest, ValuesIntoBaseAndProjectUnits) {
  MakeProject("I-P", {});
  // The template gives M and KW as base units, and this cross reference makes MM and HP the
  // project's units for the same unit ids. That gives the two directions different targets.
  MakeObjectFile(scenario_ / "STD", {{"Standard Basis Units ID Cross Reference", {Text("5", "MM"), Text("63", "HP")}}});
  EXPECT_EQ(Base("Length", CplSlot(12, nullptr)), "12 M");  // a bare number is in base units
  EXPECT_EQ(Base("Length", CplSlot(2500, "MM")), "2.5 M");
  // The slot type of Length is 2, so the text is trimmed and read as a number before it gets its
  // units.
  EXPECT_EQ(Base("Length", CplSlot(" 7 ", PL_SLOT_TYPE_TEXT)), "7 M");
  EXPECT_EQ(Base("Power", CplSlot(3, "HP")), "1.5 KW");  // through "HPMOTOR" and "KWMOTOR"
  // The template has no such slot and hence no base units, so the value comes back as it was, with
  // an answer of 1.
  EXPECT_EQ(Base("Unknown", CplSlot(3, "HP")), "3 HP");
  EXPECT_EQ(InProject("Length", CplSlot(12, nullptr)), "12 MM");
  EXPECT_EQ(InProject("Length", CplSlot(2, "M")), "2000 MM");
  EXPECT_EQ(InProject("Label", CplSlot(5, nullptr)), "'5'");  // slot type 0: a text, unconverted
  EXPECT_EQ(InProject("Pile", CplSlot("8 IN", PL_SLOT_TYPE_TEXT)), "'200 MM'");
  EXPECT_EQ(InProject("Pile", CplSlot("10 HVY", PL_SLOT_TYPE_TEXT)), "'250 HVY'");
  // A size outside the table is replaced by an empty text, whereas the blank text on the next line
  // returns before the lookup and keeps its blanks.
  EXPECT_EQ(InProject("Pile", CplSlot("9 IN", PL_SLOT_TYPE_TEXT)), "''");
  EXPECT_EQ(InProject("Pile", CplSlot("  ", PL_SLOT_TYPE_TEXT)), "'  '");
  // With no template nothing is known about the slot. The call answers 1 and must not touch the
  // value.
  CplSlot untouched(1, "M");
  int converted = 0;
  EXPECT_EQ(CplOVRLib::GetValueInUOM(nullptr, nullptr, "Length", untouched, converted), 1);  // no template
  EXPECT_EQ(Shown(untouched), "1 M");
}

TEST_F(UnitsTest, PileSizesOfAMetricProjectStay) {
  // The same slot and text as in the inch-pound test, with just the unit system changed: the field
  // no longer matches the project's, so the size is not looked up.
  MakeProject("METRIC", {});
  EXPECT_EQ(InProject("Pile", CplSlot("8 IN", PL_SLOT_TYPE_TEXT)), "'8 IN'");
}

TEST_F(UnitsTest, ImportedCurrencyAmounts) {
  MakeProject("I-P", {Number("Import Currency Conversion", 2), Text("Import Source Currency", "EUR"),
                      Text("Import Target Currency", "GBP")});
  int converted = 0;
  // The import rate divides: 100 / 2 = 50. The import's source currency plays no part for a plain
  // amount, so USD is accepted though the source is EUR.
  EXPECT_EQ(InProject("Cost", CplSlot(100, "USD"), 1, &converted), "50 GBP");
  EXPECT_EQ(converted, 1);
  // An amount already in the target currency stays, and the flag tells this apart from the
  // conversion above although both answer 1.
  EXPECT_EQ(InProject("Cost", CplSlot(100, "GBP"), 1, &converted), "100 GBP");
  EXPECT_EQ(converted, 0);
  EXPECT_EQ(InProject("Rate", CplSlot(10, "YEN/M"), 0), "10 YEN/M");  // a currency the import does not name
}

TEST_F(UnitsTest, AZeroImportRateRefusesTheAmount) {
  MakeProject("I-P", {Number("Import Currency Conversion", 0), Text("Import Source Currency", "EUR"),
                      Text("Import Target Currency", "GBP")});
  // The rate is tested before the division, so the amount comes back whole instead of infinite.
  EXPECT_EQ(InProject("Cost", CplSlot(100, "USD"), 0), "100 USD");
  // Without a currency list the amount cannot go into the project currency.
  EXPECT_EQ(Base("Cost", CplSlot(100, "YEN"), 0), "100 YEN");
  int converted = -1;
  CplSlot amount(100, "YEN");
  // The direct call has to refuse in the same way, with the flag taken from -1 to 0 and the amount
  // unchanged.
  EXPECT_EQ(CplOVRLib::ConvertToProjectCurrency(project_.get(), amount, "USD", converted), 0);
  EXPECT_EQ(Shown(amount), "100 YEN");
  EXPECT_EQ(converted, 0);
}

TEST_F(UnitsTest, AmountsThroughTheProjectCurrencyList) {
  MakeProject("I-P", {});
  MakeObjectFile(
      scenario_ / "STD",
      {{"Standard Basis Input File",
        {Text("Base Currency", "USD"), Text("Currency Symbol", "EUR"), Text("Currency Conversion Rate", "3")}}});
  // The currency list is read through its template's card columns: base
  // currency 5-7, currency 9-11, rate 13-24.
  const auto field = [](const char* column, const char* length, const char* type) {
    // Builds the attributes that place one value on a card: its start column, its length and its
    // slot type. The rate has type 2 and the two currency symbols type 0.
    return std::vector<std::pair<std::string, std::string>>{
        {"Card Number", "1"}, {"Card Pos", column}, {"Data Length", length}, {"Slot Type", type}};
  };
  pl::testing::WriteMainTemplate(InstallDir("TemplatesDir"), true, "External Currency",
                                 {{"GpCountryBaseCurrencySymbol", field("5", "3", "0")},
                                  {"GpUsrCurrencySymbol", field("9", "3", "0")},
                                  {"GpUsrCurrencyConversionRate", field("13", "12", "2")}});
  const CplTemplateList templates;
  pl::fs::testing::PutFile(scenario_ / "CURRENCY.DAT",
                           "# currencies\nCU\nCUR USD YEN           2\nCUR USD USD           1\nCUR USD GBP\n"
                           "CUR EUR CHF           4\n");
  // The lookup ignores case and counts from 1, which is why CurrencyListRate subtracts 1 before it
  // takes the name from the list.
  EXPECT_EQ(project_->FindItemFromCurrencyDat("usd", "yen"), 1);
  // CHF is in the file, but under EUR. An entry counts only with its own base currency.
  EXPECT_EQ(project_->FindItemFromCurrencyDat("USD", "CHF"), -1);

  // The refusals come about in different ways. DKK and CHF have no entry under USD and give no
  // rate at all; GBP has an entry with an empty rate, which is read as -1 and refused because it
  // is not positive. The target CHF fails later, after the amount has counted as taken into the
  // base currency, so its flag is 1.
  const struct {
    double number;
    const char* units;
    const char* target;
    int result;
    int converted;
    const char* amount;
  } cases[] = {
      {100, "YEN", "USD", 1, 1, "50 USD"},   // a list rate of 2 into the base currency
      {100, "yen", "EUR", 1, 1, "150 EUR"},  // then by the project's rate of 3
      {100, "YEN", "CHF", 0, 1, "100 YEN"},  // a foreign target: unchanged after the flag was set
      {100, "USD", "USD", 1, 1, "100 USD"}, {100, "DKK", "USD", 0, 0, "100 DKK"},  // a currency the list does not know
      {100, "GBP", "USD", 0, 0, "100 GBP"},                                        // an entry without a rate
      {100, "CHF", "USD", 0, 0, "100 CHF"},                                        // listed under another base currency
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh amount, since a successful conversion overwrites the slot.
    CplSlot amount(c.number, c.units);
    int converted = -1;
    EXPECT_EQ(CplOVRLib::ConvertToProjectCurrency(project_.get(), amount, c.target, converted), c.result)
        << c.units << " to " << c.target;
    EXPECT_EQ(converted, c.converted) << c.units << " to " << c.target;
    EXPECT_EQ(Shown(amount), c.amount) << c.units << " to " << c.target;
  }

  // Without the list there is no rate: the amount stays as it was.
  std::filesystem::remove(scenario_ / "CURRENCY.DAT");
  // The project object is the one used above. The refusal shows that the list is looked up again
  // for each call and not kept from the earlier ones.
  CplSlot amount(100, "YEN");
  int converted = -1;
  EXPECT_EQ(CplOVRLib::ConvertToProjectCurrency(project_.get(), amount, "USD", converted), 0);
  EXPECT_EQ(Shown(amount), "100 YEN");
  EXPECT_EQ(converted, 0);
  EXPECT_EQ(project_->FindItemFromCurrencyDat("USD", "YEN"), -1);
}

TEST_F(UnitsTest, ListsOfSlotsGoThroughAnInMemoryObject) {
  MakeProject("I-P", {});
  MakeObjectFile(scenario_ / "items", {{"A", {Number("Length", 2, "M"), Text("Name", "pump")}}});
  CplGenericObject source(1, (scenario_ / "items").c_str(), "A");
  CplGenericObjectInMemory memory(1, "items");
  CStrList names;
  // Two of the four names lead to no value: one slot does not exist and one name is blank. The
  // call is expected to pass over them and still answer 1.
  for (const char* name : {"Length", "Name", "Missing", " "}) names.Append(name);
  EXPECT_EQ(CplOVRLib::GetValuesInBaseUOM(&source, project_.get(), names, &memory), 1);
  CplSlot copied;
  ASSERT_EQ(memory.GetValue("Length", copied), 1);
  EXPECT_EQ(Shown(copied), "2 M");  // no template list: copied as it is

  MakeObjectFile(scenario_ / "other", {{"B", {}}});
  CplGenericObject target(1, (scenario_ / "other").c_str(), "B", 0, nullptr, 1);
  // The same names and the same in-memory object now serve as the source, which completes the way
  // from one object file to another. Reading "Name" back from the file shows that texts travel
  // along with numbers.
  EXPECT_EQ(CplOVRLib::SetValuesInUOM(&target, project_.get(), names, &memory), 1);
  EXPECT_EQ(SlotText(scenario_ / "other", "B", "Name"), "pump");
  CStrList none;
  // An empty list of names answers 0, unlike a list whose names are partly missing.
  EXPECT_EQ(CplOVRLib::SetValuesInUOM(&target, project_.get(), none, &memory), 0);
}

TEST_F(UnitsTest, UnitsStartUpAndProjectUnits) {
  // Clears what earlier tests may have left in the library's state, which is read back below.
  pl::proplib::ResetState();
  // Both refusals, an empty project name here and a null one on the next line, come before the
  // successful start, so its result cannot hide them.
  EXPECT_EQ(load_project_units(0, "", "BaseCase"), 0);
  EXPECT_EQ(init_design_criteria_library(7, nullptr, "BaseCase"), 0);
  EXPECT_EQ(init_design_criteria_library(7, "P1", "BaseCase"), 1);
  EXPECT_EQ(is_design_criteria_library_initialized(), 1);
  // The state is read while the library is still initialised, since the calls below take it down
  // again.
  EXPECT_NE(pl::proplib::CurrentState().design_file.find("DESIGN"), std::string::npos);
  EXPECT_EQ(term_design_criteria_library(), 1);
  EXPECT_EQ(is_design_criteria_library_initialized(), 0);
  EXPECT_EQ(unload_project_units(), 1);
  EXPECT_EQ(term_units_library(), 0);
}

}  // namespace
}  // namespace pl::facade
