// Templates of the cost libraries: the template object names and unit
// systems of libraries and of a library item's entries, the project, the
// scenario and the entry count of an entry set, and a library's costs in
// its own cost basis.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/lists/cpl_string.h"
#include "project/libraries/ucl_library_test_support.h"
#include "project/libraries/ucl_test_support.h"
#include "project/templates/cpl_template.h"
#include "project/testing/template_source.h"

namespace pl::libraries::testing {
namespace {

// The answer of one name query with the two values it fills in, kept together so that a test can
// check all three.
struct Named {
  int answer;
  std::string name;
  int ip;
};

Named NameOf(CplValueObject* object) {
  // Both start values are ones the tests never expect from a successful query, so a query that
  // fails without touching its outputs can be told from one that filled them.
  CplString name = "<none>";
  int ip = -1;
  const int answer = CplTemplate::GetIDIOMObjName(object, name, ip);
  return {answer, name.str(), ip};
}

// A template that shows how many entries its bound object holds.
class CountingTemplate : public CplTemplate {
 public:
  using CplTemplate::GetNumMultiValueItems;
};

using LibraryTemplateTest = UclLibraryTest;

TEST_F(LibraryTemplateTest, LibrariesNameTheirTemplateInTheirOwnUnitSystem) {
  const struct {
    bool unit_cost;
    int is_ip;
    const char* name;
  } cases[] = {
      {true, 1, "UCL Library"}, {true, 0, "UCL Library"}, {false, 1, "EML Library"}, {false, 0, "EML Library"}};
  // Each kind is made in both unit systems, so a fixed answer for either would fail one of the
  // rows.
  for (const auto& c : cases) {
    std::unique_ptr<CplLibrary> library;
    if (c.unit_cost) {
      library = UclLibrary(c.is_ip);
    } else {
      library = Library(c.is_ip);
    }
    ASSERT_EQ(library->IsValid(), 1) << c.name << " " << c.is_ip;
    const Named named = NameOf(library.get());
    EXPECT_EQ(named.answer, 1) << c.name << " " << c.is_ip;
    EXPECT_EQ(named.name, c.name) << c.is_ip;
    EXPECT_EQ(named.ip, c.is_ip) << c.name;
  }
}

TEST_F(LibraryTemplateTest, ALibrarysCurrencyUnitsAreInItsCostBasis) {
  auto library = UclLibrary();
  ASSERT_EQ(library->SetLibCostBasis("EUR"), 1);
  const std::filesystem::path templates = MakeInstallDir("TemplatesDir", "test-templates");
  // CpTotal and CpPlain have the same units and unit ID and differ only in the "Currency Unit"
  // mark. With a cost basis of EUR, the marked USD/M2 becomes EUR/M2 and the marked USD becomes
  // EUR, while the unmarked USD must stay.
  pl::testing::WriteTemplateObject(templates / "ip" / "TPLMAIN", "Costs",
                                   {{"CpRate", {{"Units", "USD/M2"}, {"Unit ID", "17"}, {"Currency Unit", "1"}}},
                                    {"CpTotal", {{"Units", "USD"}, {"Unit ID", "18"}, {"Currency Unit", "1"}}},
                                    {"CpPlain", {{"Units", "USD"}, {"Unit ID", "18"}}}});
  CplTemplate costs(8000, "Costs", 1, 0);
  ASSERT_EQ(costs.IsValid(), 1);
  costs.SetValObject(library.get());
  const struct {
    const char* slot;
    const char* base_units;
  } cases[] = {{"CpRate", "EUR/M2"}, {"CpTotal", "EUR"}, {"CpPlain", "USD"}};
  for (const auto& c : cases) {
    CplString units;
    EXPECT_EQ(costs.GetSlotBaseUnits(c.slot, units), 1) << c.slot;
    EXPECT_EQ(units.str(), c.base_units) << c.slot;
  }
  // Detaches the library while both objects still exist, so the template is not left bound to it
  // when they are destroyed.
  costs.SetValObject(nullptr);
}

using EntrySetTemplateTest = UclItemTest;

TEST_F(EntrySetTemplateTest, EntriesTakeTheirItemsUnitSystemAndTheSetNamesItsProjectAndCounts) {
  TestSet set(*item_, 1);
  for (const char* name : {"Pipe", "Valve", "Pump"}) ASSERT_EQ(set.AddEntry(name), 1) << name;
  // The unique_ptr takes over the entry that InstantiateEntry returns, so the test frees it.
  const std::unique_ptr<CplUCLEntry> entry(set.InstantiateEntry("Valve"));
  ASSERT_NE(entry, nullptr);
  // The two flags run opposite ways: a metric item must be reported as 0 and any other as 1.
  const int item_ip = item_->IsUnitMetric() != 0 ? 0 : 1;
  // The set and a single entry must give the same answers. The casts are needed because the list
  // takes its element type from its members, and the two pointers differ in type.
  for (CplValueObject* object : {static_cast<CplValueObject*>(&set), static_cast<CplValueObject*>(entry.get())}) {
    const Named named = NameOf(object);
    EXPECT_EQ(named.answer, 1) << object->ClassId();
    EXPECT_EQ(named.name, "LIB Entry") << object->ClassId();
    EXPECT_EQ(named.ip, item_ip) << object->ClassId();
  }

  // Without its project, area or item an entry has no template.
  const struct {
    const char* project;
    const char* area;
    const char* item;
  } lost[] = {{"No Project", "Area 1", nullptr}, {"P1", "No Area", nullptr}, {"P1", "Area 1", "No Item"}};
  for (const auto& c : lost) {
    TestSet moved(*item_, 0);
    moved.SetProjectName(c.project);
    moved.SetAreaName(c.area);
    if (c.item != nullptr) moved.SetObjectName(c.item);
    const Named named = NameOf(&moved);
    EXPECT_EQ(named.answer, 0) << c.project << " " << c.area;
    EXPECT_EQ(named.name, "<none>") << c.project << " " << c.area;
  }

  CountingTemplate bound;
  // Binding the set is all the template gets: the project, the scenario and the count below must
  // come from the set itself.
  bound.SetValObject(&set);
  ASSERT_NE(bound.GetProjectName(), nullptr);
  EXPECT_STREQ(bound.GetProjectName(), "P1");
  ASSERT_NE(bound.GetScenarioName(), nullptr);
  EXPECT_STREQ(bound.GetScenarioName(), "BaseCase");
  int count = 0;
  EXPECT_EQ(bound.GetNumMultiValueItems(count), 1);
  // One for each of the three names added at the top.
  EXPECT_EQ(count, 3);
  bound.SetValObject(nullptr);
}

}  // namespace
}  // namespace pl::libraries::testing
