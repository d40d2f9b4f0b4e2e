/*
 * Exercises MoveSlot on the object "Item" of an object file "proj" that is made anew for each
 * test. Values are put in and read back through the file functions, while the moves and the facets
 * go through `item_`, so the tests also show that both see the same object. The cases are a full
 * move, facets without a value, and nothing to move.
 */
#include "project/core/slot_move.h"

#include <gtest/gtest.h>

#include "platform/base/facet.h"
#include "platform/base/generic_object.h"
#include "platform/objstore/test_dir.h"
#include "project/core/object_file_slots.h"

namespace pl::core {
namespace {

class SlotMoveTest : public pl::objstore::testing::StoreTest {
 protected:
  // The base class is set up first, before any object file is made.
  void SetUp() override {
    StoreTest::SetUp();
    ASSERT_TRUE(CreateObjectFile("proj").ok());
    ASSERT_TRUE(CreateObject("proj", "Item").ok());
  }
  // A failed ASSERT here leaves just this helper; the calling test goes on.
  void AddFacet(CplValueObject& object, const char* slot) {
    CplFacet facet("Units", PL_FACET_TEXT);
    ASSERT_EQ(facet.SetValue("IN", 0), 1);
    ASSERT_EQ(object.SetFacet(slot, "Units", facet, 0), 1);
  }
  // Constructed with the fixture, before SetUp has made the file and the object it names.
  CplGenericObject item_{0, "proj", "Item"};
};

TEST_F(SlotMoveTest, ValueThenFacetsMoveAndTheOldSlotGoes) {
  ASSERT_TRUE(PutNumber("proj", "Item", "CpCodeOfAccountOldPos", 311).ok());
  AddFacet(item_, "CpCodeOfAccountOldPos");

  const SlotMove moved = MoveSlot(item_, "CpCodeOfAccountOldPos", "CpCodeOfAccount");
  EXPECT_TRUE(moved.value_written);
  EXPECT_TRUE(moved.facets_written);
  EXPECT_EQ(*ReadNumber("proj", "Item", "CpCodeOfAccount"), 311);
  EXPECT_FALSE(ReadText("proj", "Item", "CpCodeOfAccountOldPos").ok());
  EXPECT_EQ(item_.HasFacets("CpCodeOfAccountOldPos"), 0);
  CplFacet units;
  ASSERT_EQ(item_.GetFacet("CpCodeOfAccount", "Units", units), 1);
}

TEST_F(SlotMoveTest, FacetsAloneMoveByDefaultButNotAfterAFailedValueMoveWhenAsked) {
  // The value slot is gone, its facets stayed behind (an older build's leftover).
  AddFacet(item_, "CpPrimarySizingParameter");
  // The slot has a facet but no value, so the value move fails and kAfterValue stops before the
  // facets. They must still be there for the second call, which starts from the same state.
  const SlotMove after_value =
      MoveSlot(item_, "CpPrimarySizingParameter", "CpPrimarySizingParameterValue", FacetMove::kAfterValue);
  EXPECT_FALSE(after_value.Changed());
  EXPECT_EQ(item_.HasFacets("CpPrimarySizingParameter"), 1);

  const SlotMove always = MoveSlot(item_, "CpPrimarySizingParameter", "CpPrimarySizingParameterValue");
  EXPECT_FALSE(always.value_written);
  EXPECT_TRUE(always.facets_written);
  EXPECT_TRUE(always.Changed());
  EXPECT_EQ(item_.HasFacets("CpPrimarySizingParameterValue"), 1);
  EXPECT_EQ(item_.HasFacets("CpPrimarySizingParameter"), 0);
}

TEST_F(SlotMoveTest, NothingToMoveChangesNothing) {
  ASSERT_TRUE(PutText("proj", "Item", "IxMaterialToCodeOfAccount", "300").ok());
  // The old slot is missing while the new one holds "300", which must survive the failed move.
  EXPECT_FALSE(MoveSlot(item_, "IxMaterialToCodeOfAccountOldPos", "IxMaterialToCodeOfAccount").Changed());
  EXPECT_EQ(*ReadText("proj", "Item", "IxMaterialToCodeOfAccount"), "300");
  // An empty name is turned away before the object is touched.
  EXPECT_FALSE(MoveSlot(item_, "", "X").Changed());
}

}  // namespace
}  // namespace pl::core
