/*
 * Tests CplAreaConfigItem on an area of the fixture's sample project: the names it takes over, its
 * Commit and units, the editors' lists, and the copy it makes of an area in memory. Slot reads the
 * project file, while GetValue reads what an object holds, and the in-memory test depends on that
 * difference.
 */
#include "project/config/area_config_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/fs/test_files.h"
#include "project/objecttree/objecttree_test_support.h"

namespace {

using pl::objecttree::testing::kSampleArea;

// Makes the protected AreaName public for the tests and inherits the constructors unchanged.
class OpenAreaItem : public CplAreaConfigItem {
 public:
  using CplAreaConfigItem::AreaName;
  using CplAreaConfigItem::CplAreaConfigItem;
};

class AreaConfigItemTest : public pl::objecttree::testing::ObjectTreeTest {
 protected:
  void SetUp() override {
    ObjectTreeTest::SetUp();
    area_ = std::make_unique<CplProjectObject>("Area 1", 155, *project_, 0);
    ASSERT_EQ(area_->IsValid(), 1);
  }
  void TearDown() override {
    // Released before the base TearDown, because the area was built on the fixture's project.
    area_.reset();
    ObjectTreeTest::TearDown();
  }
  // The file's full content, so comparing it before and after a call shows any write.
  std::string ProjFile() const { return pl::fs::testing::GetFile(File("proj") + ".aee"); }

  std::unique_ptr<CplProjectObject> area_;
};

TEST_F(AreaConfigItemTest, TakesTheAreasNamesAndShownName) {
  {
    OpenAreaItem item(*area_, 2289, 0);
    ASSERT_EQ(item.IsValid(), 1);
    EXPECT_STREQ(item.ObjectName(), kSampleArea);
    EXPECT_EQ(item.FnWithPath(), area_->FnWithPath());
    EXPECT_STREQ(item.ProjectName(), "P1");
    EXPECT_EQ(item.IsArea(), 1);
  }
  ASSERT_EQ(area_->SetValue("Display Name", "Unit 100", 0), 1);
  // The name is read in the constructor, so each check builds a new item. The temporary lives
  // until the statement ends, which keeps the text AreaName returns valid for the comparison.
  EXPECT_STREQ(OpenAreaItem(*area_, 2289, 0).AreaName(), "Unit 100");
  ASSERT_EQ(area_->DeleteAttribute("Display Name"), 1);
  // Without the attribute, the shown name is the object name from its ninth character on.
  EXPECT_STREQ(OpenAreaItem(*area_, 2289, 0).AreaName(), std::string(kSampleArea).substr(8).c_str());

  CplProjectObject missing("No Such Area", 155, *project_, 0);
  OpenAreaItem none(missing, 2289, 1);
  EXPECT_EQ(none.IsValid(), 0);
  EXPECT_STREQ(none.Fn(), "");
  EXPECT_EQ(none.IsArea(), 0);
}

TEST_F(AreaConfigItemTest, CommitWritesNothingAndNeedsAProject) {
  const std::string before = ProjFile();
  OpenAreaItem item(*area_, 2290, 0);
  EXPECT_EQ(item.Commit(), 1);
  // GetUnits should give 0 here, so starting from 7 proves that it wrote the variable.
  int metric = 7;
  EXPECT_EQ(item.GetUnits(metric), 1);
  EXPECT_EQ(metric, 0);
  EXPECT_EQ(ProjFile(), before);

  // Has an area name but no project, so Commit must fail through GetUnits and not through IsArea.
  OpenAreaItem outside(0, 2289, File("proj").c_str(), kSampleArea, "Area 1", nullptr, nullptr, 0);
  EXPECT_EQ(outside.IsArea(), 1);
  EXPECT_EQ(outside.Commit(), 0);
  metric = 7;
  EXPECT_EQ(outside.GetUnits(metric), 0);
  EXPECT_EQ(metric, 0);
}

TEST_F(AreaConfigItemTest, DataOfTheEditors) {
  OpenAreaItem item(*area_, 2289, 0);
  CStrList names, values, units;
  names.Append("ArUserNote");
  values.Append("kept");
  units.Append("");
  // Mode 0 must be refused with the file unchanged, which the next line checks before mode 1
  // writes the same lists.
  EXPECT_EQ(item.SaveData(0, names, values, units, nullptr), 0);
  EXPECT_EQ(Slot("proj", kSampleArea, "ArUserNote"), "<no slot>");
  ASSERT_EQ(item.SaveData(1, names, values, units, nullptr), 1);
  EXPECT_EQ(Slot("proj", kSampleArea, "ArUserNote"), "kept");

  unsigned long changed = 0;
  CStrList read_names, read_values, read_units;
  ASSERT_EQ(item.GetData(changed, read_names, read_values, read_units, nullptr), 1);
  EXPECT_EQ(changed, 1u);
  EXPECT_EQ(read_names.IsMember("ArUserNote"), 1);
}

TEST_F(AreaConfigItemTest, AnAreaInMemoryIsWrittenBackOnlyWhenAsked) {
  ASSERT_EQ(area_->LoadObject(), 1);
  // Set after the load, so the value is in the area's memory and not in the file.
  ASSERT_EQ(area_->SetValue("ArUserNote", "in memory", 0), 1);
  {
    OpenAreaItem item(*area_, 2289, 0);
    char text[32] = {};
    ASSERT_EQ(item.GetValue("ArUserNote", text, sizeof text), 1);
    EXPECT_STREQ(text, "in memory");
    ASSERT_EQ(item.SetValue("ArUserNote", "from the item", 0), 1);
  }
  // The first item is gone by now; its value was dropped because SetWriteBack was not called.
  EXPECT_EQ(Slot("proj", kSampleArea, "ArUserNote"), "<no slot>");
  {
    OpenAreaItem item(*area_, 2289, 0);
    ASSERT_EQ(item.SetValue("ArUserNote", "written back", 0), 1);
    // Nothing is written yet at this call; the destructor does it at the closing brace.
    item.SetWriteBack(1);
  }
  EXPECT_EQ(Slot("proj", kSampleArea, "ArUserNote"), "written back");
  char text[32] = {};
  ASSERT_EQ(area_->GetValue("ArUserNote", text, sizeof text), 1);
  EXPECT_STREQ(text, "in memory");  // the area keeps its own pairs
}

}  // namespace
