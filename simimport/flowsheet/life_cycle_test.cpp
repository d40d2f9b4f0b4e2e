#include <gtest/gtest.h>

#include <type_traits>

#include "platform/objstore/test_dir.h"
#include "records/process/VcpBlock.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/flowsheet/CplSimBlock.h"
#include "simimport/flowsheet/CplSimHierarchy.h"
#include "simimport/flowsheet/CplSimTraySection.h"
#include "simimport/open/CplFlowsheet.h"
#include "simimport/open/CplSimStream.h"
#include "simimport/open/CplSimulationDB.h"
#include "simimport/open/CplSimulationOp.h"

namespace {

// Each owns record proxies, lists or counted references: a copy or a move
// would leave two owners.
template <typename T>
constexpr bool kNeitherCopiedNorMoved = !std::is_copy_constructible_v<T> && !std::is_copy_assignable_v<T> &&
                                         !std::is_move_constructible_v<T> && !std::is_move_assignable_v<T>;
static_assert(kNeitherCopiedNorMoved<CplSimulationOp>);
static_assert(kNeitherCopiedNorMoved<CplFlowsheet>);
static_assert(kNeitherCopiedNorMoved<CplSimStream>);
static_assert(kNeitherCopiedNorMoved<CplSimBlock>);
static_assert(kNeitherCopiedNorMoved<CplSimHierarchy>);
static_assert(kNeitherCopiedNorMoved<CplSimTraySection>);
static_assert(kNeitherCopiedNorMoved<CplSimTSProfile>);
static_assert(kNeitherCopiedNorMoved<CplSimColumnStage>);
static_assert(kNeitherCopiedNorMoved<CplSimulationDB>);
static_assert(kNeitherCopiedNorMoved<BorrowRecord>);

using LifeCycleTest = pl::objstore::testing::StoreTest;

TEST_F(LifeCycleTest, CountedReferencesEndWithTheirLastHolder) {
  auto* owner = new CplSimulationCase(0, nullptr, nullptr, nullptr, PL_SIMULATOR_A);
  owner->AddRef();
  auto* flowsheet = new CplFlowsheet(0, "proc", "Main", 1);
  flowsheet->SetOwnerCase(owner);
  {
    CplSimulationOp block(0, "proc", "B-1", 1);
    block.SetParentFS(flowsheet);
    block.SetParentFS(nullptr);  // ignored
    EXPECT_EQ(flowsheet->RefCount(), 2);
    flowsheet->Release();  // the maker's reference; the block's keeps it
    EXPECT_EQ(flowsheet->RefCount(), 1);
  }
  // The block's release deleted the flowsheet, which gave up its case.
  EXPECT_EQ(owner->AddRef(), 2);
  EXPECT_EQ(owner->Release(), 1);
  EXPECT_EQ(owner->Release(), 0);
}

TEST_F(LifeCycleTest, ABorrowedRecordIsLentAndTheOwnProxyComesBack) {
  CplSimulationOp object(0, "proc", "B-1", 1);
  VcpBlock lent(nullptr, "lent");
  {
    BorrowRecord borrow(object, lent);  // the object has no proxy of its own
    EXPECT_EQ(object.GetVcpRecord(), &lent);
  }
  EXPECT_EQ(object.GetVcpRecord(), nullptr);

  object.SetVcpRecord(new VcpBlock(nullptr, "first"));
  object.SetVcpRecord(new VcpBlock(nullptr, "own"));  // the first proxy is deleted
  VcpBaseRecord* own = object.GetVcpRecord();
  {
    BorrowRecord borrow(object, lent);
    EXPECT_EQ(object.GetVcpRecord(), &lent);
  }
  EXPECT_EQ(object.GetVcpRecord(), own);
}

}  // namespace
