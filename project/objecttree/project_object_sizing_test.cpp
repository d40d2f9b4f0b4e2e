// Sizing of components through the property library's work object, and the
// two category tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/facet.h"
#include "platform/lists/list2.h"
#include "platform/objstore/loader.h"
#include "platform/proplib/proplib.h"
#include "project/core/class_ids.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/objecttree/project_object.h"
#include "project/core/units_startup.h"
#include "project/templates/cpl_template_list.h"
#include "project/testing/template_source.h"

namespace pl::objecttree::testing {
namespace {

using pl::classes::kAreaClass;
using pl::classes::kComponentClass;

// The tests count calls and sizing requests, so the property library's state is reset before and
// after each one. Of the helpers, Value reads back the component itself and Input reads the work
// file that a sizing prepares, which lets a test check both ends of a run.
class SizingTest : public ObjectTreeTest {
 protected:
  void SetUp() override {
    ObjectTreeTest::SetUp();
    pl::proplib::ResetState();
    // The last argument 0 opens the component that the sample project already holds; 1 would
    // create a new one.
    pump_ = std::make_unique<CplProjectObject>(kSampleComponent, kComponentClass, *project_, 0);
    ASSERT_EQ(pump_->IsValid(), 1);
    // Sizing runs from another directory than the scenario's.
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    // The pump was built on *project_, so it is destroyed before the base fixture's own teardown
    // runs.
    pump_.reset();
    pl::proplib::ResetState();
    ObjectTreeTest::TearDown();
  }

  std::string Value(const char* slot) {
    CplSlot value;
    CplString text;
    if (pump_->GetValue(slot, value) == 0 || value.GetValue(text) == 0) return "<none>";
    return text.str();
  }
  // The slot names of the last sizing input.
  std::vector<std::string> Input() {
    CStrList* names = nullptr;
    CStrList* values = nullptr;
    const std::string work = File("ZYR10000");
    // A failure comes back as a one-entry marker list. EXPECT_FALSE(Has(...)) would pass on such a
    // marker, so the tests pair it with a slot that must be present, "Flow Rate".
    if (_pl_ld_31(work.c_str()) == 0) return {"<no file>"};
    // The answer is kept aside so that _pl_ld_33 also runs when the load fails, matching the
    // _pl_ld_31 above.
    const int read = lo_load_list2_all(work.c_str(), "ovrcomp", &names, &values);
    _pl_ld_33(work.c_str());
    if (read == 0) return {"<no input>"};
    std::vector<std::string> texts = names->Texts();
    // The loader hands both lists over to the caller; the texts are copied out before the lists
    // are deleted.
    list2_delete(names);
    list2_delete(values);
    return texts;
  }
  static bool Has(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  std::unique_ptr<CplProjectObject> pump_;
};

TEST_F(SizingTest, ASizingWritesItsInputAndResultsInTheScenarioDirectory) {
  ASSERT_EQ(pump_->SetValue("cards", "QDCP CENTRIF P-101", 0), 1);
  ASSERT_EQ(pump_->SetValue("Flow Rate", "high", 0), 1);
  // A result with a unit is one text, the number and the unit parted by a newline.
  pl::proplib::SetSizingResults({{"Fluid Head", "40\nM"}, {"Empty Result", ""}});

  EXPECT_EQ(pump_->Size(2), 1);
  // dir_ is the current directory here, so a work file written relative to it would show up at
  // this path. Input() below looks in the scenario's place instead.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "ZYR10000.aee"));
  const std::vector<std::string> input = Input();
  EXPECT_TRUE(Has(input, "Flow Rate"));
  EXPECT_FALSE(Has(input, "cards")) << "the deck is never handed to the sizer";
  EXPECT_EQ(Value("Fluid Head"), "40\nM");
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test; the rest of the note is left open.
  EXPECT_EQ(Value("Sizing Note(s)").rfind("Sized from ", 0), 0u) << Value("Sizing Note(s)");
  EXPECT_EQ(Value("Empty Result"), "<none>");

  const pl::proplib::State state = pl::proplib::CurrentState();
  ASSERT_EQ(state.sizing_requests.size(), 1u);
  // The argument of Size arrives unchanged as the mode of the request.
  EXPECT_EQ(state.sizing_requests[0].mode, 2);
  EXPECT_EQ(state.sizing_requests[0].file, "ovrcomp");
  ASSERT_EQ(state.sizing_inputs.size(), 1u);
  EXPECT_EQ(state.sizing_inputs[0].component, kSampleComponent);
  EXPECT_EQ(std::count(state.calls.begin(), state.calls.end(), "ProjectSelection_RunCustomModel|1"), 1);
}

TEST_F(SizingTest, AFailedRunLeavesTheComponentAndARefusedClassIsNotSized) {
  // With this answer set to 0 the sizer's run fails although results are ready, so "Fluid Head"
  // must stay unwritten.
  pl::proplib::SetAnswer("pxlhxst_ovr", 0);
  pl::proplib::SetSizingResults({{"Fluid Head", "40\nM"}});
  EXPECT_EQ(pump_->Size(0), 0);
  EXPECT_EQ(pump_->ReSize(0), 0);
  EXPECT_EQ(Value("Fluid Head"), "<none>");
  // The custom model runs after a sizing in any case, never after a re-sizing.
  const auto calls = pl::proplib::CurrentState().calls;
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "ProjectSelection_RunCustomModel|1"), 1);

  CplProjectObject area("Area 1", kAreaClass, *project_, 0);
  ASSERT_EQ(area.IsValid(), 1);
  // Each step is called by itself through a member pointer, because each has to refuse an area on
  // its own and not rely on Size to have done so.
  for (auto step :
       {&CplProjectObject::PreSizer, &CplProjectObject::PreSizer_for_Resize, &CplProjectObject::PostSizer}) {
    EXPECT_EQ((area.*step)(), 0);
  }
  // The number is taken right before the call, so inputs recorded earlier in the test do not
  // disturb the comparison.
  const std::size_t inputs = pl::proplib::CurrentState().sizing_inputs.size();
  EXPECT_EQ(area.Size(0), 0);
  EXPECT_EQ(pl::proplib::CurrentState().sizing_inputs.size(), inputs);
}

TEST_F(SizingTest, ResultsAreWrittenByTheirTemplateTypeAndRecordedAsStored) {
  CplTemplateList template_list;
  ASSERT_EQ(init_units_library(0), 1);
  const std::filesystem::path templates = MakeInstallDir("TemplatesDir", "sizing-templates");
  // Slot Type "0" makes "Tag Number" a text slot, and "2" makes "Fluid Head" one that holds a
  // number with units.
  pl::testing::WriteMainTemplate(templates, true, "DCP CENTRIF",
                                 {{"Tag Number", {{"Slot Type", "0"}}}, {"Fluid Head", {{"Slot Type", "2"}}}});
  // The slot holds metres before the sizing, so a result in feet has to be converted: 10 FT *
  // 0.3048 = 3.048 M.
  ASSERT_EQ(pump_->SetValue("Fluid Head", 2.0, "M", 0), 1);
  project_->LoadUnits(1);
  pl::proplib::SetSizingResults({{"Tag Number", "101"}, {"Fluid Head", "10\nFT"}});

  EXPECT_EQ(pump_->Size(0), 1);
  CplSlot tag;
  ASSERT_EQ(pump_->GetValue("Tag Number", tag), 1);
  EXPECT_EQ(tag.IsText(), 1) << "a text slot stays text even when it reads as a number";
  CplSlot head;
  ASSERT_EQ(pump_->GetValue("Fluid Head", head), 1);
  EXPECT_STREQ(head.Units(), "M");
  EXPECT_NEAR(head.Number(), 3.048, 1e-9) << "the converted value is the one kept";
  // Undone in the reverse order of the setup: the project's units go before the units library they
  // were loaded with.
  project_->UnloadUnits();
  term_units_library();
}

TEST_F(SizingTest, ReSizingDropsTheFilteredSlotsByNameAndKeepsTheOthersFacets) {
  ASSERT_EQ(pump_->SetValue("Fluid Head", "40", 0), 1);
  ASSERT_EQ(pump_->SetValue("Driver Power", "12", 0), 1);
  ASSERT_EQ(pump_->SetValue("Flow Rate", "high", 0), 1);
  CplFacet loc(7, PL_FACET_INT);
  ASSERT_EQ(pump_->SetValue("Flow Rate", "Loc", loc, 0), 1);
  ASSERT_EQ(pump_->SetValue("Sizing Note(s)", "sized before", 0), 1);

  // The preparing step is called directly and no sizer runs, so the slots seen below are what the
  // filter left and not new results.
  EXPECT_EQ(pump_->PreSizer_for_Resize(), 1);
  EXPECT_EQ(Value("Fluid Head"), "<none>");
  EXPECT_EQ(Value("Driver Power"), "<none>");
  CplFacet kept;
  EXPECT_EQ(pump_->GetValue("Flow Rate", "Loc", kept), 1) << "a kept slot keeps its facets";
  const std::vector<std::string> input = Input();
  EXPECT_TRUE(Has(input, "Flow Rate"));
  EXPECT_FALSE(Has(input, "Fluid Head"));
  EXPECT_FALSE(Has(input, "Sizing Note(s)")) << "an earlier sizing's results are no input";
  // The notes are left out of the input yet stay on the component, unlike "Fluid Head" and "Driver
  // Power", which are removed from it.
  EXPECT_EQ(Value("Sizing Note(s)"), "sized before");
}

struct CategoryCase {
  const char* model;
  int nozzles;
};

// "DTWx" counts although a letter follows its first three, while "dtw" does not, so the comparison
// minds the case.
TEST_F(SizingTest, NozzlesGoWithTheCategoriesThatCarryThemInCapitals) {
  CplProjectObject area("Area 1", kAreaClass, *project_, 0);
  const CategoryCase cases[] = {{"DTWx TOWER", 1}, {"DAT AGITATED", 1}, {"DDDT DOUBLE", 1},
                                {"dtw TOWER", 0},  {"DCP CENTRIF", 0},  {"EVT VESSEL", 0}};
  int number = 1;
  for (const CategoryCase& c : cases) {
    const std::string name = "N-" + std::to_string(number++);
    CplProjectObject component(name.c_str(), kComponentClass, c.model, area, 1);
    ASSERT_EQ(component.IsValid(), 1) << c.model;
    EXPECT_EQ(component.CanHaveNozzles(), c.nozzles) << c.model;
  }
}

TEST_F(SizingTest, LoadingNeedsAModuleAreaOfAModuleType) {
  struct Case {
    const char* model;
    const char* area_type;
    const char* module_type;
    int loading;
  };
  // The first two rows meet all the conditions. Each of the others breaks one: the module type
  // "OPEN", the area type "PLANT", the category "CCP".
  const Case cases[] = {{"DVT CYLINDER", "MODULE", "VCB4", 1},
                        {"EHT HORIZ", "MODULE", "CYLN", 1},
                        {"DVT CYLINDER", "MODULE", "OPEN", 0},
                        {"DVT CYLINDER", "PLANT", "VCB3", 0},
                        {"CCP CENTRIF", "MODULE", "VCB4", 0}};
  int number = 1;
  for (const Case& c : cases) {
    // The number moves on only when the component is named, so area M-1 holds L-1, M-2 holds L-2,
    // and no row sees another row's area settings.
    const std::string area_name = "M-" + std::to_string(number);
    CplProjectObject area(area_name.c_str(), kAreaClass, *project_, 1);
    ASSERT_EQ(area.IsValid(), 1);
    // Both types are set on the area and not on the component, so CanHaveLoading has to look them
    // up through the component's parent.
    area.SetValue("ArAreaType", c.area_type, 0);
    area.SetValue("ArModuleType", c.module_type, 0);
    const std::string name = "L-" + std::to_string(number++);
    CplProjectObject component(name.c_str(), kComponentClass, c.model, area, 1);
    ASSERT_EQ(component.IsValid(), 1) << c.model;
    EXPECT_EQ(component.CanHaveLoading(), c.loading) << c.model << " " << c.area_type << " " << c.module_type;
  }
  EXPECT_EQ(pump_->CanHaveLoading(), 0) << "an area that is no module";
}

}  // namespace
}  // namespace pl::objecttree::testing
