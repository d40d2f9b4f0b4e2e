// What sets the relief and depressuring records apart: the loads of a relief
// description keyed by device configurations (on the recording fake and on the
// real engine), flags written as VT_BOOL 1, the case made as one record, a
// process variable viewed as a pressure, and the depressuring block's cleanup.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/com.h"
#include "platform/fs/temp.h"
#include "platform/vdb/engine.h"
#include "platform/vdb/new_share.h"
#include "records/RecordSchema.h"
#include "records/depress/VcpBlowdownHeatExchanger.h"
#include "records/relief/VcpSafetyAnalysisCase.h"
#include "records/relief/VcpSeCaseConfiguration.h"
#include "records/relief/VcpSeProcessBool.h"
#include "records/relief/VcpSeProcessPressure.h"
#include "records/relief/VcpSeProcessVar.h"
#include "records/relief/VcpSeReliefDescription.h"
#include "records/relief/VcpSeReliefDeviceConfiguration.h"
#include "records/relief/VcpSeReliefLoad.h"
#include "runtime/testing/FakeDatabase.h"
#include "runtime/testing/Readings.h"

namespace {

namespace fake = pl::runtime::testing;
using fake::FakeDatabase;
using fake::FakeRecord;

using pl::runtime::testing::References;
using pl::runtime::testing::Text;

// The path of every call: the array property, then the operation, as the fake describes them.
constexpr char kLoadsByConfiguration[] = "BSTR:63377890-383e-408c-94ab-f2fe2cc9c288";

// Drives the array proxy on the fake: the operations reach the description's own record as one
// CallMethodPath, with the array property and the operation as the path and the key passed as the
// configuration's record.
TEST(ReliefLoadsByConfigurationTest, KeysTravelAsTheirRecordsAndComeBackAsConfigurations) {
  FakeDatabase database;
  FakeRecord* record = database.MakeRecord(L"description");
  VcpSeReliefDescription description(record, true);
  const VcpSeReliefDeviceConfiguration configuration(database.MakeRecord(L"configuration"), true);
  const VcpSeReliefLoad load(database.MakeRecord(L"load"), true);
  auto& loads = description.VcpSeReliefDescription_11;
  // Taken once the proxy holds its reference and before any operation runs, so that the count
  // after the loop can be compared with it.
  const int configuration_references = References(configuration.Record());

  // A key precedes the load, and a location, where there is one, precedes both, as in
  // InsertBeforeLocation with 2, configuration, load. The last row repeats FindID with an empty
  // configuration, which is still sent, as a null DISPATCH.
  const struct {
    const char* operation;
    std::function<void()> call;
    const char* method;
    std::vector<std::string> arguments;
  } cases[] = {
      {"Append", [&] { loads.Append(configuration, load); }, "BSTR:3F9CB685-35D7-4328-B775-09BD12A7A1AE",
       {"DISPATCH:configuration", "DISPATCH:load"}},
      {"FindID", [&] { loads.FindID(configuration); }, "BSTR:C1629C0C-6140-4BDB-90A0-EA287548449E",
       {"DISPATCH:configuration"}},
      {"InsertBeforeLocation", [&] { loads.InsertBeforeLocation(2, configuration, load); },
       "BSTR:4DF04B57-CA54-445D-8FE7-9F319C73E31C", {"I4:2", "DISPATCH:configuration", "DISPATCH:load"}},
      {"RemoveAt", [&] { loads.RemoveAt(configuration); }, "BSTR:962455EA-E7D3-4C3B-BD9A-497E10F32B9B",
       {"DISPATCH:configuration"}},
      {"SetID", [&] { loads.SetID(1, configuration); }, "BSTR:2A6D03B5-F50E-415D-AE3A-8A9CC67EBD79",
       {"I4:1", "DISPATCH:configuration"}},
      {"SetValueAt", [&] { loads.SetValueAt(configuration, load); }, "BSTR:FC5F6558-D1F8-458A-86C2-FA080C7F1A31",
       {"DISPATCH:configuration", "DISPATCH:load"}},
      {"ValueAt", [&] { loads.ValueAt(configuration); }, "BSTR:26963576-2743-4DB7-8E48-1FD1949371B4",
       {"DISPATCH:configuration"}},
      {"unitRowAt", [&] { loads.unitRowAt(configuration); }, "BSTR:38BA7D2D-54CB-4536-A057-DBD3BACAD992",
       {"DISPATCH:configuration"}},
      {"a configuration without record", [&] { loads.FindID(VcpSeReliefDeviceConfiguration::Empty); },
       "BSTR:C1629C0C-6140-4BDB-90A0-EA287548449E", {"DISPATCH:<null>"}},
  };
  for (const auto& tested : cases) {
    SCOPED_TRACE(tested.operation);
    // Drops the entries of the row before, so that the size of 1 below speaks for this operation
    // alone.
    record->ClearCalls();
    tested.call();
    ASSERT_EQ(record->calls().size(), 1u);
    const fake::Call& call = record->calls().front();
    EXPECT_EQ(call.operation, "CallMethodPath");
    // ASSERT, not EXPECT, because the next lines index both elements of the path.
    ASSERT_EQ(call.path.size(), 2u);
    EXPECT_EQ(call.path[0], kLoadsByConfiguration);
    EXPECT_EQ(call.path[1], tested.method);
    EXPECT_EQ(call.arguments, tested.arguments);
  }
  // Each call's reference to a key was given back with its VARIANT.
  EXPECT_EQ(References(configuration.Record()), configuration_references);

  // The key at a location: a configuration that holds a reference of its own.
  // (the fake's scripted answer holds a reference of its own)
  record->Answer("78ED98C2-1AE5-4AD1-821F-DF074C713721", fake::Dispatch(configuration.Record()));
  // The scripted answer is already counted here: one reference from MakeRecord, one from
  // configuration and one from the answer make 3. The key raises that to 4 and gives it back at
  // the end of the block.
  const int answered = References(configuration.Record());
  {
    const VcpSeReliefDeviceConfiguration key = loads.IDAtLocation(0);
    EXPECT_EQ(key.Record(), configuration.Record());
    EXPECT_STREQ(key.Guid(), "configuration");
    EXPECT_EQ(References(configuration.Record()), answered + 1);
  }
  EXPECT_EQ(References(configuration.Record()), answered);
  // The new answer is an integer, which names no record, so the key comes back as a proxy without
  // record.
  record->Answer("78ED98C2-1AE5-4AD1-821F-DF074C713721", fake::I4(0));
  EXPECT_EQ(loads.IDAtLocation(0).Record(), nullptr);
  record->ClearStore();
}

// Writing and reading are not symmetric. True is stored as VT_BOOL 1, not as VARIANT_TRUE, which
// is -1, while reading accepts both.
TEST(ReliefFlagTest, TrueIsWrittenAsOneAndAnyNonZeroFlagReadsTrue) {
  FakeDatabase database;
  FakeRecord* record = database.MakeRecord(L"flag");
  VcpSeProcessBool flag(record, true);
  constexpr char kValue[] = "d3ec39a0-22e6-4e6c-9674-6c75a245f9f2";

  flag.VcpSeProcessBool_1 = true;
  EXPECT_EQ(record->Stored(kValue), "BOOL:1");
  flag.VcpSeProcessBool_1 = false;
  EXPECT_EQ(record->Stored(kValue), "BOOL:0");

  // The type decides before the value does: VT_BOOL with 1 or -1 reads true, but an I4 of 1 reads
  // false, as does an empty VARIANT.
  const struct {
    fake::StoredVariant stored;
    bool reads;
  } reads[] = {{fake::Bool(1), true}, {fake::Bool(VARIANT_TRUE), true}, {fake::Bool(0), false},
               {fake::I4(1), false},  {fake::Empty(), false}};
  for (const auto& tested : reads) {
    record->Store(kValue, tested.stored);
    EXPECT_EQ(static_cast<bool>(flag.VcpSeProcessBool_1), tested.reads) << fake::Describe(tested.stored.Get());
  }
}

TEST(ReliefCaseTest, CreateMakesTheCaseAsItsOnlyRecord) {
  FakeDatabase database;
  fake::FakeTop* top = database.top();
  // Create looks the class up by this GUID text, so the fake top is told of it first.
  top->KnowClass("234BF84D-DCBC-4AD0-8E27-44CD0F6E85CC");
  VcpSafetyAnalysisCase analysis = VcpSafetyAnalysisCase::Create(top);
  ASSERT_EQ(top->created().size(), 1u);
  EXPECT_EQ(analysis.Record(), top->created().front().Get());
  // A single lookup and a single created record show that Create makes no further records for the
  // case's members.
  EXPECT_EQ(top->lookups(), 1);
  // Its configuration is a record of its own, not made with the case.
  const VcpSeCaseConfiguration configuration = analysis.VcpSafetyAnalysisCase_3;
  // Reading the member finds nothing stored and gives a proxy without record; the read must not
  // create a configuration on the way, which the unchanged count of 1 confirms.
  EXPECT_EQ(configuration.Record(), nullptr);
  EXPECT_EQ(top->created().size(), 1u);
}

// Four properties of four class levels are stored under their own GUIDs on one record. The
// pressure proxy is built from the base class proxy and shares its record, so nothing is copied
// between them.
TEST(ProcessVariableTest, APressureViewOfAVariableReadsEveryLevelsPropertyOnTheOneRecord) {
  FakeDatabase database;
  FakeRecord* record = database.MakeRecord(L"variable");
  record->Store("93d70b32-4eea-4784-b507-7f3ba7c34e15", fake::I4(1));      // of VcpSeProcessVar
  record->Store("f988decb-4bed-4144-95ae-389f50572672", fake::R8(101.5));  // of VcpSeProcessDouble
  record->Store("28583881-57c3-40d0-b8b4-17a00fea3945", fake::I4(3));      // of VcpSeProcessQuantity
  record->Store("251cecb9-9154-46dd-a3b5-f2cd5213a861", fake::I4(4));      // of VcpSeProcessPressure
  const VcpSeProcessVar variable(record, true);
  VcpSeProcessPressure pressure(variable);
  ASSERT_EQ(pressure.Record(), record);
  // Removes what wrapping and converting logged, leaving the reads below as the whole log.
  record->ClearCalls();

  EXPECT_EQ(static_cast<int>(pressure.VcpSeProcessVar_1), 1);
  EXPECT_EQ(static_cast<double>(pressure.VcpSeProcessDouble_1), 101.5);
  EXPECT_EQ(static_cast<int>(pressure.VcpSeProcessQuantity_1), 3);
  EXPECT_EQ(static_cast<int>(pressure.VcpSeProcessPressure_1), 4);
  std::vector<std::string> read;
  for (const fake::Call& call : record->calls()) read.push_back(call.operation + " " + call.name);
  // The whole log is compared, in the order of the four reads above: each goes to the record as
  // one GetValue under its own level's GUID, with no extra lookup.
  EXPECT_EQ(read, (std::vector<std::string>{"GetValue 93d70b32-4eea-4784-b507-7f3ba7c34e15",
                                            "GetValue f988decb-4bed-4144-95ae-389f50572672",
                                            "GetValue 28583881-57c3-40d0-b8b4-17a00fea3945",
                                            "GetValue 251cecb9-9154-46dd-a3b5-f2cd5213a861"}));
}

// Called twice to show that the proxy does not remember having cleaned up: the second call is sent
// just like the first.
TEST(BlowdownCleanupTest, EachCallSendsTheMethodWithoutArgumentsToTheBlocksOwnRecord) {
  FakeDatabase database;
  FakeRecord* record = database.MakeRecord(L"exchanger");
  VcpBlowdownHeatExchanger exchanger(record, true);
  // Without this the identifier read made by wrapping would be counted with the two method calls.
  record->ClearCalls();
  exchanger.BlowdownCleanup();
  exchanger.BlowdownCleanup();
  ASSERT_EQ(record->calls().size(), 2u);
  for (const fake::Call& call : record->calls()) {
    EXPECT_EQ(call.operation, "CallMethod");
    EXPECT_EQ(call.name, "88d2c462-80ad-4ffb-afc5-96569c6c3abb");
    EXPECT_TRUE(call.arguments.empty());
  }
  VcpBlowdownHeatExchanger::Empty.BlowdownCleanup();  // no record: nothing to call
}

// The loads of a description on the real engine, keyed by configuration records.
class ReliefOnTheEngineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  // Releases the engine's top and the directory when the suite ends, rather than leaving them to
  // the destruction of statics at program exit.
  static void TearDownTestSuite() { share.reset(); }
  static IVdbTop* top() { return share->top.Get(); }

  // The order of the members matters: they are destroyed in reverse, so top is released before its
  // directory goes.
  struct Share {
    pl::fs::TempDirectory directory;
    pl::com::ComPtr<IVdbTop> top;
  };
  // Shared by the tests of the suite and empty until SetUpTestSuite fills it; top() dereferences
  // it unchecked and may be used only after that.
  static std::optional<Share> share;
};

std::optional<ReliefOnTheEngineTest::Share> ReliefOnTheEngineTest::share;

// Registers the relief schema before the share is opened and before any record is created from it.
void ReliefOnTheEngineTest::SetUpTestSuite() {
  pl::records::RegisterReliefSchema();
  auto directory = pl::fs::TempDirectory::Create("relief");
  ASSERT_TRUE(directory.ok()) << directory.status().message();
  // The directory is moved into share first, with top still null. The path is then read from
  // share, because the local directory has been moved from.
  share.emplace(Share{std::move(directory.value()), {}});
  ASSERT_EQ(pl::vdb::testing::OpenNewShare(share->directory.path() / "relief.vds", share->top), S_OK);
}

TEST_F(ReliefOnTheEngineTest, LoadsAreFoundByTheirConfigurationRecords) {
  VcpSeReliefDescription description = VcpSeReliefDescription::Create(top());
  auto& loads = description.VcpSeReliefDescription_11;
  const VcpSeReliefDeviceConfiguration first = VcpSeReliefDeviceConfiguration::Create(top());
  const VcpSeReliefDeviceConfiguration second = VcpSeReliefDeviceConfiguration::Create(top());
  VcpSeReliefLoad first_load = VcpSeReliefLoad::Create(top());
  VcpSeReliefLoad second_load = VcpSeReliefLoad::Create(top());
  // The two names are only labels, by which the test can tell which load a key leads to.
  first_load.VcpSeBaseModel_2 = "first load";
  second_load.VcpSeBaseModel_2 = "second load";
  // Counted before the first Append, so that the last check can show the array's reference to the
  // key is gone after RemoveAt.
  const int first_references = References(first.Record());

  loads.Append(first, first_load);
  loads.Append(second, second_load);
  ASSERT_EQ(loads.Length(), 2);
  // Locations start at 0, so the second key is at 1, and -1 means that the key is not in the
  // array.
  EXPECT_EQ(loads.FindID(second), 1);
  EXPECT_EQ(loads.FindID(VcpSeReliefDeviceConfiguration::Empty), -1);
  EXPECT_EQ(Text(loads.ValueAt(first).VcpSeBaseModel_2), "first load");
  EXPECT_EQ(Text(loads.ValueAt(second).VcpSeBaseModel_2), "second load");

  // Taken after Append, so what the array holds is already included and the proxy returned by
  // IDAtLocation accounts for exactly one more.
  const int second_references = References(second.Record());
  {
    const VcpSeReliefDeviceConfiguration key = loads.IDAtLocation(1);
    EXPECT_STREQ(key.Guid(), second.Guid());
    EXPECT_EQ(key.Record(), second.Record());
    EXPECT_EQ(References(second.Record()), second_references + 1);
  }
  EXPECT_EQ(References(second.Record()), second_references);
  // With two entries the valid locations are 0 and 1; one past the end gives a proxy without
  // record instead of an error.
  EXPECT_EQ(loads.IDAtLocation(5).Record(), nullptr);

  // Replaces the load under a key that is already present and adds no entry: after the one
  // RemoveAt below, the length is 1.
  loads.SetValueAt(first, second_load);
  EXPECT_EQ(Text(loads.ValueAt(first).VcpSeBaseModel_2), "second load");
  loads.RemoveAt(first);
  ASSERT_EQ(loads.Length(), 1);
  // Removing location 0 closes the gap, so the second key moves from 1 to 0.
  EXPECT_STREQ(loads.IDAtLocation(0).Guid(), second.Guid());
  EXPECT_EQ(loads.FindID(first), -1);
  // The array let go of the key it no longer holds.
  EXPECT_EQ(References(first.Record()), first_references);
}

}  // namespace
