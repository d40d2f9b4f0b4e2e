// VcpTopRecord::Create wraps the top record that a database top gives, on the
// real engine; a null top or a top without top record gives a proxy without
// record.

#include <gtest/gtest.h>

#include <string>

#include "platform/com/com.h"
#include "platform/fs/temp.h"
#include "platform/vdb/engine.h"
#include "platform/vdb/new_share.h"
#include "records/RecordSchema.h"
#include "records/process/VcpFlowsheet.h"
#include "records/process/VcpTopRecord.h"
#include "runtime/testing/FakeDatabase.h"
#include "runtime/testing/Readings.h"

namespace {

using pl::runtime::testing::References;

TEST(TopRecordTest, CreateWrapsTheTopsTopRecordWithOneReferenceOfItsOwn) {
  pl::records::RegisterProcessSchema();
  auto directory = pl::fs::TempDirectory::Create("top-record");
  ASSERT_TRUE(directory.ok()) << directory.status().message();
  pl::com::ComPtr<IVdbTop> top;
  ASSERT_EQ(pl::vdb::testing::OpenNewShare(directory->path() / "top.vds", top), S_OK);

  pl::com::ComPtr<IVdbRecord> expected;
  ASSERT_EQ(top->GetTopRecord(expected.Receive()), S_OK);
  const int before = References(expected.Get());
  {
    VcpTopRecord record = VcpTopRecord::Create(top.Get());
    EXPECT_EQ(record.Record(), expected.Get());
    EXPECT_EQ(References(expected.Get()), before + 1);
    // The engine knows a new data share's top record as this class.
    EXPECT_EQ(std::string(record.ObjectType().CValue()), "VcpTopRecord");
    EXPECT_EQ(record.NumberOfVariables(), 50);

    // Two proxies of the top record see each other's writes.
    const VcpTopRecord other = VcpTopRecord::Create(top.Get());
    record.VcpTopRecord_9 = 12.5;
    EXPECT_EQ(static_cast<double>(other.VcpTopRecord_9), 12.5);
  }
  EXPECT_EQ(References(expected.Get()), before);
  expected.Reset();
  top.Reset();
}

TEST(TopRecordTest, CreateWithoutATopRecordGivesAProxyWithoutRecord) {
  VcpTopRecord from_null = VcpTopRecord::Create(nullptr);
  EXPECT_EQ(from_null.Record(), nullptr);
  EXPECT_EQ(static_cast<double>(from_null.VcpTopRecord_9), 1e38);
  EXPECT_EQ(static_cast<VcpFlowsheet>(from_null.VcpTopRecord_1).Record(), nullptr);

  pl::runtime::testing::FakeDatabase database;  // its top gives no top record
  const VcpTopRecord from_empty_top = VcpTopRecord::Create(database.top());
  EXPECT_EQ(from_empty_top.Record(), nullptr);
}

TEST(TopRecordTest, AFailingTopRecordReadReachesTheCaller) {
  pl::runtime::testing::FakeDatabase database;
  database.top()->Fail("GetTopRecord");
  EXPECT_THROW(VcpTopRecord::Create(database.top()), _com_error);
}

}  // namespace
