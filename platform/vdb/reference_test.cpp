// Every stored reference to a record, as a property or in an array entry,
// holds exactly one reference; overwriting, removing and deleting give it
// back. Counted with the answers of AddRef and Release themselves.
#include <gtest/gtest.h>

#include "platform/vdb/test_support.h"

namespace pl::vdb::testing {
namespace {

class ReferenceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    top_ = Create();
    holder_ = Lookup(top_.Get(), kTestStreamClass);
    target_ = Lookup(top_.Get(), kTestStreamClass);
    base_ = RefCount(target_.Get());  // the data share's own and ours
  }

  ComPtr<IVdbTop> top_;
  ComPtr<IVdbRecord> holder_;
  ComPtr<IVdbRecord> target_;
  ULONG base_ = 0;
};

TEST_F(ReferenceTest, PropertyReferenceHoldsOneAndOverwriteOrClearGivesItBack) {
  EXPECT_EQ(base_, 2u);
  ASSERT_EQ(SetValue(holder_.Get(), kReference, Var::Record(target_.Get())), S_OK);
  EXPECT_EQ(RefCount(target_.Get()), base_ + 1);
  ASSERT_EQ(SetValue(holder_.Get(), kReference, Var::Record(target_.Get())), S_OK);
  EXPECT_EQ(RefCount(target_.Get()), base_ + 1);
  {
    ComPtr<IVdbRecord> read = GetReference(holder_.Get(), kReference);
    EXPECT_EQ(RefCount(target_.Get()), base_ + 2);  // the read hands the caller one
  }
  { CallResult read = GetValue(holder_.Get(), kReference); }
  EXPECT_EQ(RefCount(target_.Get()), base_ + 1);

  ASSERT_EQ(SetValue(holder_.Get(), kReference, Var::Real(1)), S_OK);
  EXPECT_EQ(RefCount(target_.Get()), base_);
  ASSERT_EQ(SetValue(holder_.Get(), kReference, Var::Record(target_.Get())), S_OK);
  ASSERT_EQ(SetValue(holder_.Get(), kReference, Var()), S_OK);
  EXPECT_EQ(RefCount(target_.Get()), base_);
}

TEST_F(ReferenceTest, ArrayEntryHoldsOneAndRemoveReplaceOrClearGivesItBack) {
  const Var key = Var::Text(L"S1");
  const Var record = Var::Record(target_.Get());
  const ULONG with_argument = base_ + 1;  // the argument VARIANT holds one
  ASSERT_EQ(CallArray(holder_.Get(), kRecords, kAppend, {&key, &record}).hr, S_OK);
  EXPECT_EQ(RefCount(target_.Get()), with_argument + 1);
  const Var zero = Var::Integer(0);
  { CallResult read = CallArray(holder_.Get(), kRecords, kValueAtLocation, {&zero}); }
  EXPECT_EQ(RefCount(target_.Get()), with_argument + 1);

  const Var real = Var::Real(1);
  ASSERT_EQ(CallArray(holder_.Get(), kRecords, kSetValueAtLocation, {&zero, &real}).hr, S_OK);
  EXPECT_EQ(RefCount(target_.Get()), with_argument);

  ASSERT_EQ(CallArray(holder_.Get(), kRecords, kAppend, {&record, &record}).hr, S_OK);  // as key and value
  EXPECT_EQ(RefCount(target_.Get()), with_argument + 2);
  const Var one = Var::Integer(1);
  ASSERT_EQ(CallArray(holder_.Get(), kRecords, kRemoveAtLocation, {&one}).hr, S_OK);
  EXPECT_EQ(RefCount(target_.Get()), with_argument);

  ASSERT_EQ(CallArray(holder_.Get(), kRecords, kAppend, {&key, &record}).hr, S_OK);
  const Var yes = Var::Flag(1);
  ASSERT_EQ(CallArray(holder_.Get(), kRecords, kClear, {&yes}).hr, S_OK);
  EXPECT_EQ(RefCount(target_.Get()), with_argument);
}

TEST_F(ReferenceTest, DeletingGivesBackWhatTheRecordHeldAndWhatTheShareHeld) {
  const Var key = Var::Text(L"S1");
  const Var record = Var::Record(target_.Get());
  ASSERT_EQ(SetValue(holder_.Get(), kReference, record), S_OK);
  ASSERT_EQ(CallArray(holder_.Get(), kRecords, kAppend, {&key, &record}).hr, S_OK);
  EXPECT_EQ(RefCount(target_.Get()), base_ + 3);
  ASSERT_EQ(CallMethod(holder_.Get(), kDelete, {}).hr, S_OK);
  EXPECT_EQ(RefCount(target_.Get()), base_ + 1);
  EXPECT_EQ(RefCount(holder_.Get()), 1u);  // only ours is left

  // A deleted record that others still refer to reads as no record.
  ComPtr<IVdbRecord> referrer = Lookup(top_.Get(), kTestStreamClass);
  ASSERT_EQ(SetValue(referrer.Get(), kReference, record), S_OK);
  ASSERT_EQ(CallMethod(target_.Get(), kDelete, {}).hr, S_OK);
  EXPECT_FALSE(GetReference(referrer.Get(), kReference));
}

TEST_F(ReferenceTest, ClosingTheShareGivesBackEveryReferenceEvenInCycles) {
  ASSERT_EQ(SetValue(holder_.Get(), kReference, Var::Record(target_.Get())), S_OK);
  ASSERT_EQ(SetValue(target_.Get(), kReference, Var::Record(holder_.Get())), S_OK);
  // Drops every reference to the top, as the simulator import does before opening another share.
  top_->AddRef();
  while (top_->Release() > 0) {
  }
  (void)top_.Detach();
  EXPECT_EQ(RefCount(target_.Get()), 1u);
  EXPECT_EQ(RefCount(holder_.Get()), 1u);
  EXPECT_EQ(Identifier(target_.Get()).size(), 36u);
  EXPECT_TRUE(FAILED(GetValue(target_.Get(), kReference).hr));
}

}  // namespace
}  // namespace pl::vdb::testing
