// The block bases read their members through the object that holds them: a
// unit operation's inherited block members and its own each reach the
// record under their own property GUID.

#include <gtest/gtest.h>

#include <string>

#include "records/process/VcpBlock.h"
#include "records/process/VcpFlowsheet.h"
#include "records/process/VcpUoBlock.h"
#include "runtime/testing/FakeDatabase.h"
#include "runtime/testing/Readings.h"

namespace {

namespace fake = pl::runtime::testing;

using pl::runtime::testing::Text;

// The property GUID (as the fake describes it) that an array member's operations
// name first in their path.
template <typename Array>
std::string ArrayProperty(Array& member, fake::FakeRecord* record) {
  // Clearing first ensures that the call looked at comes from Length and not from an earlier read.
  // With no call, or one without a path, the text returned matches no GUID, so the comparison
  // fails readably.
  record->ClearCalls();
  member.Length();
  return record->calls().empty() || record->calls().back().path.empty() ? "<no call>" : record->calls().back().path[0];
}

// The stored values all differ, so a member that read another one's property would show the wrong
// value.
TEST(BlockBasesTest, MembersReadTheirOwnPropertiesThroughTheObject) {
  fake::FakeDatabase database;
  fake::FakeRecord* record = database.MakeRecord(L"unit-operation");
  fake::FakeRecord* flowsheet = database.MakeRecord(L"flowsheet");
  record->Store("4e87a2bd-421b-4b63-8ed8-79e387678252", fake::Text(L"first text"));
  record->Store("80803248-6b52-4a49-9328-788e4e58db34", fake::Text(L"ELECTRICITY"));
  record->Store("b6fec974-2f6f-4339-bfcd-45d1d91b3c26", fake::Dispatch(flowsheet));
  record->Store("2348d9d1-decf-4beb-b6cf-571f5f38f08c", fake::R8(4.5));
  record->Store("30a56509-48a1-4571-a842-10502ed3b074", fake::R8(11.5));
  record->Store("399248a9-d286-4878-8317-089635e8b44d", fake::Bool(1));
  record->Store("a6c5d616-2bf8-4ba3-bd64-a787db42b791", fake::Text(L"last text"));

  VcpUoBlock block(record, true);
  EXPECT_EQ(Text(block.VcpBlock_1), "first text");
  EXPECT_EQ(Text(block.VcpBlock_2), "ELECTRICITY");
  const VcpFlowsheet owner = block.VcpBlock_3;
  // The same record pointer is expected, not merely an equal flowsheet.
  EXPECT_EQ(owner.Record(), flowsheet);
  EXPECT_EQ(static_cast<double>(block.VcpBlock_4), 4.5);
  EXPECT_EQ(static_cast<double>(block.VcpBlock_11), 11.5);
  EXPECT_TRUE(static_cast<bool>(block.VcpUoBlock_11));
  // The one boolean stored is true, so a false here shows that this member does not share its
  // property.
  EXPECT_FALSE(static_cast<bool>(block.VcpUoBlock_12));
  EXPECT_EQ(Text(block.VcpUoBlock_26), "last text");
  // No property was stored with this number; it is what the member reads as when it has no value.
  EXPECT_EQ(static_cast<double>(block.VcpUoBlock_2), 1e38);

  // No array contents are stored: only the GUID at the head of the path used by Length is
  // compared, in the fake's "BSTR:" form.
  EXPECT_EQ(ArrayProperty(block.VcpBlock_5, record), "BSTR:2a6bf3bc-c8a1-42b2-b1cb-b8deca24df04");
  EXPECT_EQ(ArrayProperty(block.VcpBlock_6, record), "BSTR:5afcce95-57b9-450c-81ac-9ed152bb5232");
  EXPECT_EQ(ArrayProperty(block.VcpBlock_7, record), "BSTR:e4cbe853-9062-4bb1-ac6f-d226cf5c9897");
  EXPECT_EQ(ArrayProperty(block.VcpBlock_13, record), "BSTR:59ecc3fc-7af0-4c08-b2bf-91786a4910e0");
  EXPECT_EQ(ArrayProperty(block.VcpUoBlock_15, record), "BSTR:47acee2d-56cc-4773-b7e2-ee20225eec53");

  // Writes go to the same properties.
  block.VcpUoBlock_13 = true;
  block.VcpBlock_4 = 9.25;
  // Nothing was written to this property, so "EMPTY" shows that setting the flag did not touch it.
  EXPECT_EQ(record->Stored("8a966293-3e8a-4ce6-a947-995dae50b7bd"), "EMPTY");
  EXPECT_EQ(record->Stored("e3197534-fa65-46f1-9569-bf68586809be"), "BOOL:1");
  // 9.25 has replaced the 4.5 stored under this GUID, so reading and writing use one property.
  EXPECT_EQ(record->Stored("2348d9d1-decf-4beb-b6cf-571f5f38f08c"), "R8:9.25");
  record->ClearStore();
}

// Both wrappers are alive when the references are counted: three fits one for each of them beside
// the one the record began with.
TEST(BlockBasesTest, AConvertedBlockWrapsTheSameRecordWithoutAClassTest) {
  fake::FakeDatabase database;
  fake::FakeRecord* record = database.MakeRecord(L"a-stream-record");
  const VcpBlock block(record, true);
  const VcpUoBlock unit(block);
  EXPECT_EQ(unit.Record(), record);
  EXPECT_EQ(record->References(), 3u);
  // Creating from null gives a block that holds no record.
  EXPECT_EQ(VcpUoBlock::Create(nullptr).Record(), nullptr);
}

}  // namespace
