// The utility method of the equipment-item base, through an economic item, on
// the recording fake.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/econ/VcpEcon_dht_salter.h"
#include "runtime/testing/FakeDatabase.h"
#include "runtime/testing/Readings.h"

namespace {

namespace fake = pl::runtime::testing;

using pl::runtime::testing::Text;

TEST(EconItemsTest, AddUtilitySendsTheNameThenTheAmount) {
  fake::FakeDatabase database;
  fake::FakeRecord* record = database.MakeRecord(L"item");
  VcpEcon_dht_salter item(record, true);
  // Drops what making the proxy logged, so that the size check below counts only the calls of
  // AddUtility.
  record->ClearCalls();
  const VString name("STEAM");
  item.AddUtility(name, 12.5);
  // An assertion that ends the test, since front() on an empty log is undefined.
  ASSERT_EQ(record->calls().size(), 1u);
  const fake::Call& call = record->calls().front();
  EXPECT_EQ(call.operation, "CallMethod");
  EXPECT_EQ(call.name, "2d6d0d24-3953-4a16-8231-9c2d9f5ba68d");
  EXPECT_EQ(call.arguments, (std::vector<std::string>{"BSTR:STEAM", "R8:12.5"}));
  // The caller's text must survive the call, so sending it may neither free nor change it.
  EXPECT_EQ(Text(name), "STEAM");
}

}  // namespace
