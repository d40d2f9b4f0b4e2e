// Evaluation of chosen components and the collection of their engine errors
// into the components and the data share.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/slot.h"
#include "platform/fs/files.h"
#include "platform/vdb/new_share.h"
#include "project/core/class_ids.h"
#include "project/core/object_file_slots.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/costed_project_test.h"
#include "project/decks/object_cards.h"
#include "project/objecttree/project_object.h"
#include "records/RecordSchema.h"
#include "records/econ/VcpProjectEquipment.h"
#include "records/process/VcpTopRecord.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/testing/scoped_share_top.h"
#include "tools/costengine/standin_control.h"

namespace pl::costengine {
namespace {

using testing::kProject;
using testing::kPump1;
using testing::kPump2;
using testing::kScenario;

// The key under which the index holds P-2: the component's full name with its blanks taken out,
// which is what IndexObject falls back to when no object has the full name.
constexpr const char* kSqueezedPump2 = "DCPCENTRIFP-2";
constexpr const char* kItemClass = "E3E5C036-7437-477C-AB0E-00D06FF2E37C";

// Fixture with an error index for two pumps. A data share is added only by the tests that call
// OpenDataShare, so the collection can be run with and without one.
class ErrorCollectionTest : public testing::CostedProjectTest {
 protected:
  void SetUp() override {
    CostedProjectTest::SetUp();
    // The error index of a run: P-1 has a fatal, a warning and an error
    // message, P-2 (named without blanks, as the index names components)
    // a warning and an error.
    ASSERT_TRUE(core::CreateObjectFile("Errors").ok());
    // P-1 is stored under its full name and P-2 under the squeezed one, so both ways of
    // IndexObject to find a component are taken.
    for (const char* object : {"Errors", kPump1, kSqueezedPump2}) {
      ASSERT_TRUE(core::EnsureObject("Errors", object).ok());
    }
    // The filter looks for "ERROR" or "FATAL" in capitals, so the small "error" in Info 4 must not
    // make it count. Fatal 1 holds a line break to show that a message of two lines stays one
    // entry.
    for (const auto& [key, text] :
         std::vector<std::pair<const char*, const char*>>{{"Fatal 1", "FATAL> '003 1    ' PUMP FATAL\nmore on it"},
                                                          {"Warn 2", "WARN > '004 1    ' PUMP WARNING"},
                                                          {"Error 3", "ERROR> '005 1    ' PUMP ERROR"},
                                                          {"Info 4", "INFO > '006 2    ' Info: an error-free note"},
                                                          {"Error 5", "ERROR> '007 2    ' PUMP 2 ERROR"}}) {
      ASSERT_TRUE(core::PutText("Errors", "Errors", key, text).ok());
    }
    // CpErrors holds keys, not messages: the text is split at line breaks, here into three keys,
    // and each key is then looked up in the "Errors" object.
    ASSERT_TRUE(core::PutText("Errors", kPump1, "CpErrors", "Fatal 1\nWarn 2\nError 3").ok());
    ASSERT_TRUE(core::PutText("Errors", kSqueezedPump2, "CpErrors", "Info 4\nError 5").ok());
    ASSERT_TRUE(core::SaveAndCloseFile("Errors").ok());
  }
  void TearDown() override {
    // The scoped top was built from the raw pointer in top_, so it has to go before top_ releases
    // the share.
    share_top_.reset();
    top_ = nullptr;
    CostedProjectTest::TearDown();
  }
  // Creates a share with one equipment record per pump and writes each record's GUID into its
  // pump, because the collection gets from a component to its record through that GUID.
  void OpenDataShare() {
    records::RegisterProcessSchema();
    records::RegisterEconSchema();
    ASSERT_EQ(vdb::testing::OpenNewShare(dir_ / "case.vds", top_), S_OK);
    share_top_.emplace(top_.Get());
    for (const char* pump : {kPump1, kPump2}) {
      VcpProjectEquipment item(top_.Get(), kItemClass);
      ASSERT_NE(item.Record(), nullptr);
      // Kept in pump order: index 0 is the record of P-1, index 1 that of P-2.
      guids_.push_back(item.Guid());
      CplProjectObject object(pump, classes::kComponentClass, *project_, 0);
      object.SetValue("EQUIPMENT GUID", item.Guid(), 0);
    }
  }
  // The argument is an index into guids_, which stays empty until OpenDataShare has run, and the
  // access is not range checked.
  std::string RecordMessages(int item) {
    VcpProjectEquipment record(top_.Get(), guids_[item].data());
    return std::string(static_cast<VString>(record.EvaluationErrors()).CValue());
  }
  // Reads the same member that WriteErrorCount sets. The check is an EXPECT because an ASSERT
  // cannot be used in a function that returns a value.
  int TopCount() {
    IVdbRecord* record = nullptr;
    EXPECT_EQ(top_->GetTopRecord(&record), S_OK);
    VcpTopRecord top(record, false);
    return static_cast<int>(top.VcpTopRecord_16);
  }

  // A missing slot or a plain value answers "<no list>", so that a test can tell it from a list
  // that was written but is empty.
  std::vector<std::string> Entries(const char* component) {
    CplProjectObject object(component, classes::kComponentClass, *project_, 0);
    CplSlot value;
    if (object.GetValue("Evaluation Error(s)", value) == 0 || value.IsList() == 0) return {"<no list>"};
    return value.List().Texts();
  }

  com::ComPtr<IVdbTop> top_;
  // Optional, so that it can be set once top_ is open and dropped before it.
  std::optional<simimport::testing::ScopedShareTop> share_top_;
  std::vector<std::string> guids_;
};

TEST_F(ErrorCollectionTest, OnlyErrorAndFatalMessagesAreCollected) {
  OpenDataShare();
  CStrList components;
  EXPECT_EQ(CplAppTasks::GetErrorsSizingCosting(components, "PROJ"), 1);
  EXPECT_EQ(components.Texts(), (std::vector<std::string>{kPump1, kPump2})) << "an empty list is filled";
  // Warn 2 is read from the index like the others but dropped by the filter; the remaining two
  // keep the order of the keys in CpErrors.
  EXPECT_EQ(Entries(kPump1),
            (std::vector<std::string>{"FATAL> '003 1    ' PUMP FATAL\nmore on it", "ERROR> '005 1    ' PUMP ERROR"}));
  EXPECT_EQ(Entries(kPump2), std::vector<std::string>{"ERROR> '007 2    ' PUMP 2 ERROR"});
  // The record takes one text, joined with line breaks, so the break inside the fatal message
  // looks the same as the one between the two messages.
  EXPECT_EQ(RecordMessages(0), "FATAL> '003 1    ' PUMP FATAL\nmore on it\nERROR> '005 1    ' PUMP ERROR");
  EXPECT_EQ(RecordMessages(1), "ERROR> '007 2    ' PUMP 2 ERROR");
  // Two messages of P-1 and one of P-2 pass the filter: 2 + 1 = 3.
  EXPECT_EQ(TopCount(), 3) << "the messages found over all components";
}

TEST_F(ErrorCollectionTest, AScanTouchesNothingAndAListNamesTheComponents) {
  CStrList components;
  // "SCAN" returns before the empty list would be filled and before a slot is written.
  EXPECT_EQ(CplAppTasks::GetErrorsSizingCosting(components, "SCAN"), 1);
  EXPECT_EQ(components.GetLength(), 0u);
  EXPECT_EQ(Slot(kPump1, "Evaluation Error(s)"), "<none>");

  components.Append(kPump2);
  // The slot of a component is written before the data share is asked for, so the entries arrive
  // even though no record or count can be written.
  EXPECT_EQ(CplAppTasks::GetErrorsSizingCosting(components, "PROJ"), 1) << "without a data share";
  EXPECT_EQ(Slot(kPump1, "Evaluation Error(s)"), "<none>") << "not listed";
  EXPECT_EQ(Entries(kPump2).size(), 1u);

  // Only warnings and information: an empty list.
  ASSERT_TRUE(core::OpenFileForWriting("Errors").ok());
  ASSERT_TRUE(core::PutText("Errors", kSqueezedPump2, "CpErrors", "Warn 2\nInfo 4").ok());
  ASSERT_TRUE(core::SaveAndCloseFile("Errors").ok());
  EXPECT_EQ(CplAppTasks::GetErrorsSizingCosting(components, "PROJ"), 1);
  // The list is written even when no message passes, which replaces the ERROR entry of the run
  // before.
  EXPECT_EQ(Entries(kPump2), std::vector<std::string>{});
}

TEST_F(ErrorCollectionTest, EvaluationClearsTheCostsAndRunsTheEngineOnce) {
  CplProjectObject area("Area 1", classes::kAreaClass, *project_, 0);
  // The area needs cards of its own: an item whose area has none adds nothing to the text for the
  // engine.
  ASSERT_EQ(decks::SetObjectCards(area.FnWithPath().c_str(), area.ObjectName(), "AREA CARD"), 1);
  for (const char* name : {kPump1, kPump2}) {
    CplProjectObject pump(name, classes::kComponentClass, *project_, 0);
    // Compares pointers, not texts; this holds because name is copied from kPump1 itself.
    ASSERT_EQ(decks::SetObjectCards(pump.FnWithPath().c_str(), pump.ObjectName(),
                                    name == kPump1 ? "PUMP CARD" : "PUMP ? CARD"),
              1);
    for (const char* slot : {"SUMMARY COSTS", "DIRECT COSTS", "EQUIPMENT COSTS", "TOTAL WEIGHT", "WEIGHTS"}) {
      pump.SetValue(slot, "1", 0);
    }
  }
  CStrList items;
  items.Append(kPump1);
  items.Append(kPump2);
  // An engine that cannot start writes nothing back: the slots stay cleared,
  // also those of the item whose deck is not complete.
  ASSERT_TRUE(testing::SetExecutable(working_, false));
  // The answer is 1 whatever the engine did, so only the slots checked below show the outcome.
  EXPECT_EQ(CplAppTasks::EvaluateEquipments(kProject, kScenario, items, classes::kComponentClass, "W.tmp"), 1);
  ASSERT_TRUE(testing::SetExecutable(working_, true));
  for (const char* name : {kPump1, kPump2}) {
    for (const char* slot : {"SUMMARY COSTS", "DIRECT COSTS", "EQUIPMENT COSTS", "TOTAL WEIGHT", "WEIGHTS"}) {
      EXPECT_EQ(Slot(name, slot), "<none>") << name << " " << slot;
    }
  }
  ASSERT_TRUE(testing::SetStandin(working_, "engine-basic"));
  // Forgets the calls logged so far, so that the count below covers the next evaluation alone.
  testing::ClearLoggedCalls(working_);
  EXPECT_EQ(CplAppTasks::EvaluateEquipments(kProject, kScenario, items, classes::kComponentClass, "W.tmp"), 1);
  // The cards of the items are gathered into one text, which goes to the engine in a single call
  // after the loop.
  EXPECT_EQ(testing::LoggedCalls(working_).size(), 1u) << "one run for all items";
  EXPECT_EQ(Slot(kPump1, "SUMMARY COSTS"), "1200\n800\n1500");
}

}  // namespace
}  // namespace pl::costengine
