// Sizing of components on the recording property library: which sizing
// path each component takes, what "Sized Equipments" records, and which
// added utility streams go before sizing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/fs/path_text.h"
#include "platform/proplib/proplib.h"
#include "platform/services/error_mode.h"
#include "project/core/class_ids.h"
#include "project/core/object_file_slots.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/costed_project_test.h"
#include "project/objecttree/connector.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/stream.h"

namespace pl::costengine {
namespace {

using testing::kProject;
using testing::kPump1;
using testing::kPump2;
using testing::kScenario;

// Must be the same name that the sizing reads and writes in "proj".
constexpr const char* kSized = "Sized Equipments";

// Fixture that judges a sizing by its traces: the calls recorded by the property library, the
// names in "proj" and the streams left in the project.
class SizingTest : public testing::CostedProjectTest {
 protected:
  void SetUp() override {
    CostedProjectTest::SetUp();
    proplib::ResetState();
    user_mode_ = Quenlo_GetUserMode();
    ASSERT_TRUE(core::OpenFileForWriting("proj").ok());
    // Without this object the sizing treats its list as not valid: it then records no name and
    // does not start the property library.
    ASSERT_TRUE(core::EnsureObject("proj", kSized).ok());
    ASSERT_TRUE(core::SaveAndCloseFile("proj").ok());
  }
  void TearDown() override {
    proplib::ResetState();
    // The sizing dialog's path changes the user mode, which outlives a single test, so the value
    // found in SetUp is put back.
    Quenlo_SetUserMode(user_mode_);
    CostedProjectTest::TearDown();
  }

  int user_mode_ = 0;

  static CStrList List(std::initializer_list<const char*> names) {
    CStrList list;
    for (const char* name : names) list.Append(name);
    return list;
  }
  // Works on a list of its own, so names that the sizing adds to an empty list are lost to the
  // caller; a test of the filling has to call Sizing directly.
  int Size(std::initializer_list<const char*> names, int interactive) {
    CStrList list = List(names);
    return CplAppTasks::Sizing(nullptr, 1, kProject, kScenario, list, interactive);
  }
  // The sizing steps in order: "input <component>" (the sizing input
  // written), "run" (a sizing run), "results" (the results read back),
  // "custom" (the custom models of one component run).
  static std::vector<std::string> Requests() {
    // A recorded call is its name and arguments joined by bars. Only a custom model call ending in
    // 1, for one component, becomes a step; the batch call ending in 0 is left out, and tests
    // count it with Calls.
    std::vector<std::string> steps;
    for (const std::string& call : proplib::CurrentState().calls) {
      const std::string name = call.substr(0, call.find('|'));
      if (name == "size_task_create_input") {
        steps.push_back("input " + call.substr(name.size() + 1));
      } else if (name == "pxlhxst_ovr") {
        steps.emplace_back("run");
      } else if (name == "size_task_get_result") {
        steps.emplace_back("results");
      } else if (call == "ProjectSelection_RunCustomModel|1") {
        steps.emplace_back("custom");
      }
    }
    return steps;
  }
  static std::vector<std::string> Steps(std::initializer_list<std::string> steps) { return steps; }
  static std::string Input(const char* component) { return std::string("input ") + component; }
  // The sizing dialog's call, on the work file of the scenario's directory.
  std::string DialogCall() const {
    // The empty field between the last two bars is the empty text passed after "size". The window
    // and the object pointers are not part of the record.
    return "SzSSSizing|1|ovrcomp|" + pl::fs::Join(project_->Path(), "ZYR10000") + "|size||1";
  }
  static int Calls(const std::string& call) {
    const auto calls = proplib::CurrentState().calls;
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
  // Asks only for the two pumps, and answers them in this order whatever the order in which they
  // were sized.
  static std::vector<std::string> SizedNames() {
    EXPECT_TRUE(core::OpenFileForReading("proj").ok());
    std::vector<std::string> names;
    for (const char* pump : {kPump1, kPump2}) {
      // A name is recorded with an empty text, so it is the presence of the slot that counts, not
      // its content.
      if (core::ReadText("proj", kSized, pump).ok()) names.emplace_back(pump);
    }
    EXPECT_TRUE(core::CloseFile("proj").ok());
    return names;
  }
  void MarkSized(const char* name) {
    ASSERT_TRUE(core::OpenFileForWriting("proj").ok());
    // Writes the same entry as the sizing does for a component sized for the first time.
    ASSERT_TRUE(core::PutText("proj", kSized, name, "").ok());
    ASSERT_TRUE(core::SaveAndCloseFile("proj").ok());
  }
  void Set(const char* component, const char* slot, const char* value) {
    CplProjectObject object(component, classes::kComponentClass, *project_, 0);
    ASSERT_EQ(object.SetValue(slot, value, 0), 1);
  }
  // An added utility stream connected to the component.
  void AddUtilityStream(const char* stream_name, const char* component, unsigned long number) {
    // Created at the first stream only, since a test may add several.
    if (!fs::Exists("ovrproj.aee")) {
      ASSERT_TRUE(core::CreateObjectFile("ovrproj").ok());
      ASSERT_TRUE(core::SaveAndCloseFile("ovrproj").ok());
    }
    // 3105 is the class that the sizing searches for added utility streams.
    CplStream stream(stream_name, 3105, *project_, 1);
    ASSERT_EQ(stream.IsValid(), 1);
    CplProjectObject object(component, classes::kComponentClass, *project_, 0);
    std::unique_ptr<CplConnector> out(stream.GetConnector("Out", 1));
    std::unique_ptr<CplConnector> in(object.GetConnector("Utility", 1));
    ASSERT_TRUE(out && in);
    // The connection is what ties the stream to the pump: the sizing finds the component through
    // the stream's connected objects, and a stream without one would stay.
    ASSERT_EQ(out->Connect(project_.get(), *in, number), 1);
  }
  std::vector<std::string> UtilityStreams() {
    CStrList names;
    project_->GetStreams(3105, names);
    return names.Texts();
  }
};

TEST_F(SizingTest, OneComponentWithTheFlagGoesThroughTheSizingDialog) {
  for (const int dialog_answer : {1, 0}) {
    proplib::ResetState();
    proplib::SetAnswer("SzSSSizing", dialog_answer);
    // Set to 1 in each pass, so that a 0 afterwards shows that the sizing changed the mode and did
    // not set it back.
    Quenlo_SetUserMode(1);
    EXPECT_EQ(Size({kPump1}, 1), 1) << dialog_answer;
    EXPECT_EQ(Calls(DialogCall()), 1);
    // A single component keeps the interactive flag, and the batch call is made only without it.
    EXPECT_EQ(Calls("ProjectSelection_RunCustomModel|0"), 0) << "nothing is sized in batch";
    // The second pass re-sizes what the first sized.
    if (dialog_answer != 0) {
      // The input comes from the step before the dialog and the results from the step after it;
      // the dialog itself did the sizing, so there is no run.
      EXPECT_EQ(Requests(), Steps({Input(kPump1), "results"}));
      EXPECT_EQ(Quenlo_GetUserMode(), 1);
    } else {
      // A dialog that did not size: the component is sized plainly.
      EXPECT_EQ(Requests(), Steps({Input(kPump1), Input(kPump1), "run", "results", "custom", "results"}));
      EXPECT_EQ(Quenlo_GetUserMode(), 0) << "the mode comes back only after a dialog that sized";
    }
    EXPECT_EQ(SizedNames(), std::vector<std::string>{kPump1});
    EXPECT_TRUE(proplib::CurrentState().design_started);
  }
}

TEST_F(SizingTest, ACustomModelOfOneComponentRunsOnItsOwn) {
  // The custom model is looked for before the dialog is considered, so the dialog is not reached.
  Set(kPump1, "Custom Model", "PUMPMODEL");
  EXPECT_EQ(Size({kPump1}, 1), 1);
  // The sizing runs the component's custom model, and the interactive step again.
  EXPECT_EQ(Requests(), Steps({Input(kPump1), "run", "results", "custom", "custom"}));
  EXPECT_EQ(Calls("ProjectSelection_RunCustomModel|1"), 2);
  EXPECT_EQ(Calls("ProjectSelection_RunCustomModel|0"), 0);
  EXPECT_EQ(Calls(DialogCall()), 0);
}

TEST_F(SizingTest, TwoComponentsAreSizedInBatchThenReSized) {
  // The flag is passed as 1, but the sizing clears it for more than one component, so both go the
  // batch way.
  EXPECT_EQ(Size({kPump1, kPump2}, 1), 1);
  EXPECT_EQ(Requests(), Steps({Input(kPump1), "run", "results", "custom", Input(kPump2), "run", "results", "custom"}));
  EXPECT_EQ(Calls("ProjectSelection_RunCustomModel|0"), 1) << "one call for the batch";
  EXPECT_EQ(Calls(DialogCall()), 0);
  EXPECT_EQ(SizedNames(), (std::vector<std::string>{kPump1, kPump2}));

  // Sized before: re-sized, unless re-sizing is forbidden ("NO" in any case).
  proplib::ResetState();
  Set(kPump2, "CpAllowResize", "NO");
  // Forbidding a re-size does not skip P-2: it is sized as if for the first time, which is why its
  // steps end with "custom" and those of P-1 do not.
  EXPECT_EQ(Size({kPump1, kPump2}, 0), 1);
  // A re-sizing runs no custom model of its own.
  EXPECT_EQ(Requests(), Steps({Input(kPump1), "run", "results", Input(kPump2), "run", "results", "custom"}));
}

TEST_F(SizingTest, AnEmptyListSizesEveryComponentAndIsFilled) {
  CStrList list;
  EXPECT_EQ(CplAppTasks::Sizing(nullptr, 1, kProject, kScenario, list, 1), 1);
  // The list is filled before its length is looked at, so two pumps found in the project switch
  // the interactive flag off as well.
  EXPECT_EQ(list.Texts(), (std::vector<std::string>{kPump1, kPump2}));
  const std::vector<std::string> steps = Requests();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "run"), 2);
}

TEST_F(SizingTest, AComponentThatCannotBeSizedIsNotRecorded) {
  proplib::SetAnswer("pxlhxst_ovr", 0);
  // The answer is that of the last component, here 0 as for the first.
  EXPECT_EQ(Size({kPump1, kPump2}, 0), 0);
  EXPECT_TRUE(SizedNames().empty());
  // The batch call is made even though no component was sized and the batch is empty.
  EXPECT_EQ(Calls("ProjectSelection_RunCustomModel|0"), 1);
}

TEST_F(SizingTest, AddedUtilityStreamsGoOnlyForListedComponentsThatMayBeResized) {
  struct Case {
    const char* name;
    std::vector<const char*> components;
    int interactive;
    bool pump1_sized_before;
    bool pump1_forbids_resize;
    std::vector<std::string> remaining;  // of U1 (at P-1) and U2 (at P-2)
  };
  // P-2 is marked as sized in every case but never listed, so U2 stays throughout. U1 goes when
  // P-1 may be re-sized and either the flag is set or P-1 was sized before; in the last case both
  // hold, but the "no" is checked first.
  const Case cases[] = {
      {"batch, first sizing keeps them", {kPump1}, 0, false, false, {"U1", "U2"}},
      {"batch, re-sizing drops the listed one's", {kPump1}, 0, true, false, {"U2"}},
      {"interactive drops the listed one's", {kPump1}, 1, false, false, {"U2"}},
      {"re-sizing forbidden keeps them", {kPump1}, 1, true, true, {"U1", "U2"}},
  };
  for (const Case& c : cases) {
    // The cases share one project, so what the case before left behind is cleared first: streams,
    // recorded names and the re-size setting.
    for (const std::string& left : UtilityStreams()) CplStream(left.c_str(), 3105, *project_, 0).Delete();
    ASSERT_TRUE(core::OpenFileForWriting("proj").ok());
    // Deleted and made anew, because the sizing of the case before has recorded P-1.
    ASSERT_TRUE(core::DeleteObject("proj", kSized).ok());
    ASSERT_TRUE(core::EnsureObject("proj", kSized).ok());
    ASSERT_TRUE(core::SaveAndCloseFile("proj").ok());
    CplProjectObject(kPump1, classes::kComponentClass, *project_, 0).DeleteAttribute("CpAllowResize");
    AddUtilityStream("U1", kPump1, 1);
    AddUtilityStream("U2", kPump2, 2);
    MarkSized(kPump2);
    if (c.pump1_sized_before) MarkSized(kPump1);
    if (c.pump1_forbids_resize) Set(kPump1, "CpAllowResize", "no");
    CStrList list;
    for (const char* name : c.components) list.Append(name);
    CplAppTasks::Sizing(nullptr, 1, kProject, kScenario, list, c.interactive);
    EXPECT_EQ(UtilityStreams(), c.remaining) << c.name;
  }
}

TEST_F(SizingTest, ComponentsForSizingComeAreaByArea) {
  CplProjectObject area("Area 2", classes::kAreaClass, *project_, 1);
  ASSERT_EQ(area.IsValid(), 1);
  area.SetValue("__pl__REFERENCE_NUMBER", "9", 0);
  CplProjectObject pump("P-3", classes::kComponentClass, "DCP CENTRIF", area, 1);
  ASSERT_EQ(pump.IsValid(), 1);
  // The 0 is lower than the number of either area, yet P-3 must come last: the areas are ranked
  // first (1 before 9), then the components within each.
  pump.SetValue("__pl__REFERENCE_NUMBER", "0", 0);
  CplProjectObject first_area("Area 1", classes::kAreaClass, *project_, 0);
  first_area.SetValue("__pl__REFERENCE_NUMBER", "1", 0);
  // Order numbers order the components of an area, report groups and
  // reference numbers the areas among themselves.
  Set(kPump1, "__pl__ORDER_NUMBER", "5");
  const CStrList components = CplAppTasks::GetEquipsForSize(1, kProject, kScenario);
  EXPECT_EQ(components.Texts(), (std::vector<std::string>{kPump2, kPump1, "DCP CENTRIF   P-3"}));
  // A project that cannot be opened gives an empty list instead of a failure.
  EXPECT_EQ(CplAppTasks::GetEquipsForSize(1, "No such project", kScenario).GetLength(), 0u);
}

}  // namespace
}  // namespace pl::costengine
