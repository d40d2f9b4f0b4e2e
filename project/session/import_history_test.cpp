/*
 * Tests how a target project records what was imported into it and finds it again. Add records an
 * import of the pump from a source scenario into an area, Check looks for it by source, component
 * and area, and HistoryExists opens the history object directly in the target's file. The source
 * projects serve for their names, while the areas and the pump are objects of the target, so the
 * target is made before them and released after them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/generic_object.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/session/session_test_support.h"

namespace pl::session {
namespace {

// The object name in full, inner blanks included; its display name is P-101, which the tests check
// and change.
constexpr const char* kPump = "DCP CENTRIF   P-101";
constexpr const char* kLocation = "/archive";

// The target project, opening the history members to the test.
class Target : public CplProject {
 public:
  using CplProject::AddItemToImpHistory;
  using CplProject::ChkImportHistory;
  using CplProject::CplProject;
  using CplProject::GetImportHistoryObjName;
  using CplProject::RemoveItemFromImpHistory;
};

struct Found {
  int result;
  std::string name;
  std::string display_name;
  std::string area;
};

class ImportHistoryTest : public testing::SessionTest {
 protected:
  void SetUp() override {
    testing::SessionTest::SetUp();
    target_ = std::make_unique<Target>(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
    ASSERT_EQ(target_->IsValid(), 1);
    // The source scenarios need not be in the cache: the history keeps
    // only their names.
    source_ = std::make_unique<CplProject>(0, "SRC", "Case1", 0, nullptr, nullptr, 0);
    other_source_ = std::make_unique<CplProject>(0, "SRC", "Case2", 0, nullptr, nullptr, 0);
    area_ = std::make_unique<CplProjectObject>("Area 1", 155, *target_, 0);
    second_area_ = std::make_unique<CplProjectObject>("Area 2", 155, *target_, 1);
    component_ = std::make_unique<CplProjectObject>(kPump, 1705, *target_, 0);
    ASSERT_EQ(area_->IsValid(), 1);
    ASSERT_EQ(second_area_->IsValid(), 1);
    ASSERT_EQ(component_->IsValid(), 1);
  }
  void TearDown() override {
    component_.reset();
    second_area_.reset();
    area_.reset();
    other_source_.reset();
    source_.reset();
    target_.reset();
    testing::SessionTest::TearDown();
  }

  // The pump stands for both the source component and the item made of it.
  int Add(CplProject& source, CplProjectObject& area) {
    return target_->AddItemToImpHistory(kLocation, "SRC", &source, component_.get(), component_.get(), &area);
  }
  Found Check(CplProject& source, const char* area) {
    // The buffers start as "x", so an empty string after a miss proves that the call cleared them
    // and did not just leave them alone.
    char name[128] = "x";
    char display_name[128] = "x";
    char area_name[128] = "x";
    const int result =
        target_->ChkImportHistory(kLocation, "SRC", &source, component_.get(), area, name, display_name, area_name);
    return {result, name, display_name, area_name};
  }
  std::string HistoryName(CplProject& source) {
    char name[128] = {};
    target_->GetImportHistoryObjName(kLocation, "SRC", &source, name);
    return name;
  }
  bool HistoryExists(CplProject& source) {
    CplGenericObject history(0, target_->FnWithPath().c_str(), HistoryName(source).c_str());
    return history.IsValid() != 0;
  }

  std::unique_ptr<Target> target_;
  std::unique_ptr<CplProject> source_;
  std::unique_ptr<CplProject> other_source_;
  std::unique_ptr<CplProjectObject> area_;
  std::unique_ptr<CplProjectObject> second_area_;
  std::unique_ptr<CplProjectObject> component_;
};

TEST_F(ImportHistoryTest, OneObjectPerSourceScenarioAndOneRecordPerArea) {
  // The name carries the source project, its scenario and the location, so Case1 and Case2 get
  // separate objects.
  EXPECT_EQ(HistoryName(*source_), "__SRC_Case1_at_/archive_Import_History__");
  EXPECT_EQ(Check(*source_, area_->ObjectName()).result, 0) << "nothing recorded yet";

  ASSERT_EQ(Add(*source_, *area_), 1);
  ASSERT_EQ(Add(*other_source_, *area_), 1);
  // Case1 now has records for both areas and Case2 has one for Area 1, which is why the Case2
  // lookup for Area 2 below must miss.
  ASSERT_EQ(Add(*source_, *second_area_), 1);
  EXPECT_TRUE(HistoryExists(*source_));
  EXPECT_TRUE(HistoryExists(*other_source_));

  const Found found = Check(*source_, area_->ObjectName());
  EXPECT_EQ(found.result, 1);
  EXPECT_EQ(found.name, kPump);
  EXPECT_EQ(found.display_name, "P-101");
  EXPECT_EQ(found.area, area_->ObjectName());
  EXPECT_EQ(Check(*source_, second_area_->ObjectName()).area, second_area_->ObjectName());
  EXPECT_EQ(Check(*other_source_, area_->ObjectName()).result, 1);
  EXPECT_EQ(Check(*other_source_, second_area_->ObjectName()).result, 0) << "recorded for the first scenario only";

  // A record is a slot of the history object, so the two imports from Case1 count as 2 and the one
  // from Case2 is not among them.
  CplGenericObject history(0, target_->FnWithPath().c_str(), HistoryName(*source_).c_str());
  CStrList records;
  history.GetSlots(records);
  EXPECT_EQ(records.GetLength(), 2u) << records.GetTextList();
}

TEST_F(ImportHistoryTest, AChangedDisplayNameMissesItsRecord) {
  ASSERT_EQ(Add(*source_, *area_), 1);
  // The record was made as P-101 and the same object is now looked up as P-101A. The miss shows
  // that the display name takes part in the match, even with source and area unchanged.
  ASSERT_EQ(component_->SetValue("Display Name", "P-101A", 0), 1);
  const Found found = Check(*source_, area_->ObjectName());
  EXPECT_EQ(found.result, 0);
  EXPECT_EQ(found.name, "");
  EXPECT_EQ(found.display_name, "");
  EXPECT_EQ(found.area, "");
}

// The order of the stages matters: first no history object, then one whose record is for the other
// area, then the record itself. The second removal must leave the Area 1 record alone, or the
// third could not answer 1.
TEST_F(ImportHistoryTest, RemovingDeletesOnlyARecordThatIsThere) {
  EXPECT_EQ(target_->RemoveItemFromImpHistory(kLocation, "SRC", source_.get(), component_.get(), area_->ObjectName()),
            0)
      << "no history object";
  ASSERT_EQ(Add(*source_, *area_), 1);
  EXPECT_EQ(
      target_->RemoveItemFromImpHistory(kLocation, "SRC", source_.get(), component_.get(), second_area_->ObjectName()),
      0)
      << "no record for that area";
  EXPECT_EQ(target_->RemoveItemFromImpHistory(kLocation, "SRC", source_.get(), component_.get(), area_->ObjectName()),
            1);
  EXPECT_EQ(Check(*source_, area_->ObjectName()).result, 0);
}

// With SRC and Case1 the name takes 32 characters around the location: 40 for "/archive", but 152
// for these 120, more than a 128-byte buffer holds. The name then comes back empty, and recording
// and lookup both answer 0.
TEST_F(ImportHistoryTest, NamesOverTheLimitRecordAndFindNothing) {
  const std::string long_location(120, 'x');
  char name[128] = "x";
  target_->GetImportHistoryObjName(long_location.c_str(), "SRC", source_.get(), name);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(target_->AddItemToImpHistory(long_location.c_str(), "SRC", source_.get(), component_.get(),
                                         component_.get(), area_.get()),
            0);
  // One buffer serves for all three texts, since just the answer is checked here.
  char out[128] = "x";
  EXPECT_EQ(target_->ChkImportHistory(long_location.c_str(), "SRC", source_.get(), component_.get(),
                                      area_->ObjectName(), out, out, out),
            0);
}

}  // namespace
}  // namespace pl::session
