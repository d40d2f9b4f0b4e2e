/*
 * Checks the sizing calls against real object files in a temporary directory. The first two tests
 * take the work object through input, run and result, and show which steps leave results behind or
 * write nothing. The last two build a map file by hand and ask it for the parent of a component,
 * once with fixed content and once rewritten between questions. The scripted state and the table
 * of open files outlive a test, so the fixture clears both.
 */
#include "platform/proplib/sizing_tasks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fs/test_files.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/open_files.h"
#include "platform/proplib/proplib.h"

namespace pl::proplib {
namespace {

class SizingTasksTest : public pl::fs::testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ResetState();
    work_file_ = (dir_ / "scenario" / "ZYR10000").string();
    // The work file's directory is made here; the file itself is left to size_task_create_input,
    // which one test relies on by checking that no file appears.
    std::filesystem::create_directories(dir_ / "scenario");
  }
  void TearDown() override {
    ResetState();
    // An assertion that ends a test early can leave its file open in the shared table.
    pl::IgnoreFailure(pl::objstore::OpenFiles::Instance().CloseAll(), "only clears the table for the next test");
  }

  static CStrList List(std::initializer_list<const char*> texts) {
    CStrList list;
    for (const char* text : texts) list.Append(text);
    return list;
  }

  std::vector<std::string> Results(std::vector<std::string>* values = nullptr) {
    CStrList names;
    CStrList texts;
    // The marker tells a refused read apart from a result object without slots, which would give
    // an empty list.
    if (size_task_get_result(work_file_.c_str(), "ovrcomp", &names, &texts) == 0) return {"<none>"};
    if (values != nullptr) *values = texts.Texts();
    return names.Texts();
  }

  std::string work_file_;
};

TEST_F(SizingTasksTest, ARunSizesTheInputAndItsResultsComeBack) {
  SetSizingResults({{"Driver Power", "12.5\nKW"}, {"Fluid Head", "40\nM"}});
  CStrList names = List({"Design Temp", "Flow"});
  CStrList values = List({"80\nDEG C", "high"});
  ASSERT_EQ(
      size_task_create_input(work_file_.c_str(), "DCP CENTRIF   P-1", "ovrcomp", &names, &values, "PUMP1", "proc"), 1);
  EXPECT_EQ(Results(), std::vector<std::string>{"<none>"});

  ASSERT_EQ(pxlhxst_ovr(0, "ovrcomp", work_file_.c_str(), "size", "", nullptr, nullptr, nullptr), 1);
  std::vector<std::string> texts;
  // The note comes first, then the preset values in their order; its 2 counts Design Temp and
  // Flow.
  EXPECT_EQ(Results(&texts), (std::vector<std::string>{"Sizing Note(s)", "Driver Power", "Fluid Head"}));
  EXPECT_EQ(texts, (std::vector<std::string>{"Sized from 2 input value(s)", "12.5\nKW", "40\nM"}));

  const State state = CurrentState();
  ASSERT_EQ(state.sizing_inputs.size(), 1u);
  EXPECT_EQ(state.sizing_inputs[0].component, "DCP CENTRIF   P-1");
  EXPECT_EQ(state.sizing_inputs[0].sim_parent, "PUMP1");
  EXPECT_EQ(state.sizing_inputs[0].sim_source, "proc");

  // A new input drops the results of the last run.
  ASSERT_EQ(size_task_create_input(work_file_.c_str(), "DCP CENTRIF   P-1", "ovrcomp", &names, &values, "", ""), 1);
  EXPECT_EQ(Results(), std::vector<std::string>{"<none>"});
}

TEST_F(SizingTasksTest, ARunWithoutInputOrRefusedWritesNothing) {
  EXPECT_EQ(pxlhxst_ovr(0, "ovrcomp", work_file_.c_str(), "size", "", nullptr, nullptr, nullptr), 1);
  EXPECT_FALSE(std::filesystem::exists(work_file_ + ".aee"));

  CStrList names = List({"Flow"});
  CStrList values = List({"high"});
  ASSERT_EQ(size_task_create_input(work_file_.c_str(), "C", "ovrcomp", &names, &values, "", ""), 1);
  // A scripted 0 refuses the run even though the input is there, so no results object may appear.
  SetAnswer("pxlhxst_ovr", 0);
  EXPECT_EQ(pxlhxst_ovr(0, "ovrcomp", work_file_.c_str(), "size", "", nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(Results(), std::vector<std::string>{"<none>"});
  EXPECT_EQ(size_task_create_input(work_file_.c_str(), "C", "ovrcomp", nullptr, &values, "", ""), 0);
}

TEST_F(SizingTasksTest, TheSimulatorParentIsTheUnitOperationWhoseMappingListsTheComponent) {
  const std::string map = (dir_ / "scenario" / "projmap").string();
  ASSERT_EQ(_pl_ld_22(map.c_str()), 1);
  ASSERT_EQ(_pl_ld_20(map.c_str(), "Mapped Names (Source-PELORIN)", ""), 1);
  const CStrList pumps = List({"DCP CENTRIF   P-1", "DCP CENTRIF   P-2"});
  // Component names contain blanks, so a list is split at line breaks alone: the first holds T-1
  // and E-1, the second P-1 and P-2.
  const CStrList mapped = List({"DTW TOWER     T-1\nDHE TEMA EXCH E-1", pumps.GetTextList().c_str()});
  const CStrList unit_ops = List({"COLUMN", "PUMPS"});
  ASSERT_EQ(lo_unload_list2_all(map.c_str(), "Mapped Names (Source-PELORIN)", &unit_ops, &mapped), 1);
  ASSERT_EQ(_pl_ld_34(map.c_str()), 1);

  // The buffer starts out filled and then keeps PUMPS from the first call, so the later empty text
  // proves that it is cleared.
  char parent[16] = "?";
  EXPECT_EQ(size_get_sim_parent(map.c_str(), "DCP CENTRIF   P-2", parent, sizeof parent), 1);
  EXPECT_STREQ(parent, "PUMPS");
  EXPECT_EQ(size_get_sim_parent(map.c_str(), "DCP CENTRIF   P-9", parent, sizeof parent), 0);
  EXPECT_STREQ(parent, "");
  EXPECT_EQ(size_get_sim_parent((dir_ / "none").c_str(), "DCP CENTRIF   P-2", parent, sizeof parent), 0);
  // Three bytes hold two characters and the terminator, so COLUMN is cut to CO and the call
  // returns 0.
  char small[3] = "?";
  EXPECT_EQ(size_get_sim_parent(map.c_str(), "DTW TOWER     T-1", small, sizeof small), 0);
  EXPECT_STREQ(small, "CO");
}

// A batch asks the map once a component; each answer follows the map as it
// is at the time, written in between, kept open or reopened.
TEST_F(SizingTasksTest, TheSimulatorParentFollowsTheMapAsItChanges) {
  const std::string map = (dir_ / "scenario" / "projmap").string();
  const char* object = "Mapped Names (Source-PELORIN)";
  ASSERT_EQ(_pl_ld_22(map.c_str()), 1);
  ASSERT_EQ(_pl_ld_20(map.c_str(), object, ""), 1);
  const auto parent_of = [&](const char* component) {
    char parent[16] = {};
    return size_get_sim_parent(map.c_str(), component, parent, sizeof parent) != 0 ? std::string(parent) : "<none>";
  };
  struct Step {
    std::vector<const char*> unit_ops;
    std::vector<std::string> mapped;
    bool close_between;
    const char* component;
    const char* parent;
  };
  // Each step writes the map again and asks once; P-2 moves from PUMPS to SPARES in the third step
  // because the first list no longer names it.
  const Step steps[] = {
      {{"PUMPS", "SPARES"}, {"P-1\nP-2", "P-2\nP-3"}, false, "P-2", "PUMPS"},  // the first that lists it
      {{"PUMPS", "SPARES"}, {"P-1\nP-2", "P-2\nP-3"}, false, "P-3", "SPARES"},
      {{"PUMPS", "SPARES"}, {"P-1", "P-2\nP-3"}, false, "P-2", "SPARES"},  // rewritten, file kept open
      {{"PUMPS", "SPARES"}, {"P-1", "P-9"}, true, "P-3", "<none>"},  // rewritten, file closed
      {{"PUMPS", "NEW"}, {"P-1", "P-4"}, true, "P-4", "NEW"},
  };
  ASSERT_EQ(_pl_ld_31(map.c_str()), 1);
  for (const Step& step : steps) {
    CStrList unit_ops;
    CStrList mapped;
    for (const char* unit_op : step.unit_ops) unit_ops.Append(unit_op);
    for (const std::string& names : step.mapped) mapped.Append(names.c_str());
    ASSERT_EQ(lo_unload_list2_all(map.c_str(), object, &unit_ops, &mapped), 1);
    // With the file closed, the lookup opens and closes it itself.
    if (step.close_between) {
      ASSERT_EQ(_pl_ld_33(map.c_str()), 1);
    }
    EXPECT_EQ(parent_of(step.component), step.parent) << step.component;
    // Open again for the next step, and after the last one for the closing call below.
    if (step.close_between) {
      ASSERT_EQ(_pl_ld_31(map.c_str()), 1);
    }
  }
  ASSERT_EQ(_pl_ld_33(map.c_str()), 1);
}

}  // namespace
}  // namespace pl::proplib
