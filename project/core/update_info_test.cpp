/*
 * Exercises the update lists and the rename rules against object files made in the test's store.
 * The first test follows a list from a failed fill through a good one to selection by build; the
 * second writes rules into one slot and reads them back.
 */
#include "project/core/update_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/facet.h"
#include "platform/base/odb.h"
#include "platform/base/value_slot.h"
#include "platform/objstore/test_dir.h"
#include "project/core/build_stamps.h"
#include "project/core/object_file_slots.h"

namespace pl::core {
namespace {

using Names = std::vector<std::string>;

// Gives each test empty lists and helpers that write update objects and their rules. The base
// class is set up first, and both lists are cleared because a list that still held names would
// refuse to be filled.
class UpdateInfoTest : public pl::objstore::testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The lists live for the process; each test starts from an empty one.
    UpdateObjectNumbers(UpdateObjectList::kComponents).RemoveAll();
    UpdateObjectNumbers(UpdateObjectList::kLibraries).RemoveAll();
  }
  // An update-information file with update objects `builds`.
  static void MakeFile(const char* file, const Names& builds) {
    ASSERT_TRUE(CreateObjectFile(file).ok());
    for (const std::string& build : builds) ASSERT_TRUE(CreateObject(file, build).ok());
  }
  static void AddRule(const char* file, const char* object, const char* rule_slot, const char* from, const char* to) {
    CplGenericSlot slot(0, file, object, rule_slot, 1);
    ASSERT_EQ(slot.SetValue(from, to, 0), 1);
  }
};

TEST_F(UpdateInfoTest, ListsAreFilledOnceFromTheFirstReadableFileAndApplyFromABuildUpward) {
  // The numbers are out of order and one name is blank, so the results below show both the sorting
  // and the skipping.
  MakeFile("UpdateInfo", {"4005", "1654", " ", "2307", "1463"});
  MakeFile("Other", {"9000"});
  CplODB first(0, "UpdateInfo");
  CplODB other(0, "Other");
  CplODB absent(0, "Absent");

  // A file that cannot be read must leave the list empty, or the fill from the next file would be
  // refused.
  EXPECT_EQ(FillUpdateObjectNumbers(UpdateObjectList::kComponents, absent), 0);
  EXPECT_EQ(UpdateObjectNumbers(UpdateObjectList::kComponents).GetLength(), 0u);
  EXPECT_EQ(FillUpdateObjectNumbers(UpdateObjectList::kComponents, first), 1);
  EXPECT_EQ(FillUpdateObjectNumbers(UpdateObjectList::kComponents, other), 0);  // never refilled
  EXPECT_EQ(FillUpdateObjectNumbers(UpdateObjectList::kLibraries, other), 1);   // the other list is its own

  EXPECT_EQ(UpdateObjectsFrom(UpdateObjectList::kComponents, 0), (Names{"1463", "1654", "2307", "4005"}));
  EXPECT_EQ(UpdateObjectsFrom(UpdateObjectList::kComponents, 1654), (Names{"1654", "2307", "4005"}));  // N == B applies
  // 4006 is one above the highest number, 4005, so nothing applies.
  EXPECT_EQ(UpdateObjectsFrom(UpdateObjectList::kComponents, 4006), Names{});
  EXPECT_EQ(UpdateObjectsFrom(UpdateObjectList::kComponents, UnsignedBuild(-1)), Names{});
  EXPECT_EQ(UpdateObjectsFrom(UpdateObjectList::kLibraries, 0), Names{"9000"});
}

TEST_F(UpdateInfoTest, RulesAreTheRuleSlotsValuesInOrderWithoutBlankOldNames) {
  MakeFile("UpdateInfo", {"2306"});
  AddRule("UpdateInfo", "2306", "DDT TRAYED", "CpNumberTraysOld", "CpNumberTrays");
  // This rule's old name is blank: three rules are written and two are expected back, the third
  // moving up to index 1.
  AddRule("UpdateInfo", "2306", "DDT TRAYED", " ", "CpIgnored");
  AddRule("UpdateInfo", "2306", "DDT TRAYED", "CpDiameterOld", "CpDiameter");
  CplODB file(0, "UpdateInfo");

  EXPECT_TRUE(HoldsRuleSlot(file, "2306", "DDT TRAYED"));
  EXPECT_FALSE(HoldsRuleSlot(file, "2306", kEmlLibraryRules));
  // A missing update object answers like a missing slot, with false and no error.
  EXPECT_FALSE(HoldsRuleSlot(file, "9999", "DDT TRAYED"));
  const std::vector<RenameRule> rules = LoadRenameRules(file, "2306", "DDT TRAYED");
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules[0].old_name, "CpNumberTraysOld");
  EXPECT_EQ(rules[0].new_name, "CpNumberTrays");
  EXPECT_EQ(rules[1].old_name, "CpDiameterOld");
  EXPECT_TRUE(LoadRenameRules(file, "2306", kUclLibraryRules).empty());
}

}  // namespace
}  // namespace pl::core
