// The operations of the data mover, synchronizer and test stream records.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/com/variant.h"
#include "runtime/records/VcpDataMover.h"
#include "runtime/records/VcpSynchronizer.h"
#include "runtime/records/VcpTestStream.h"
#include "runtime/testing/FakeDatabase.h"
#include "runtime/testing/Readings.h"

namespace {

using pl::runtime::testing::Describe;
using pl::runtime::testing::FakeDatabase;
using pl::runtime::testing::FakeRecord;
using pl::runtime::testing::StoredVariant;
namespace fake = pl::runtime::testing;

using pl::runtime::testing::Text;

// Gives the tests two records of one fake database: record_ answers and logs the calls under test,
// while other_ is a record to be passed, returned or counted. GoogleTest builds a new fixture for
// each test, so answers and reference counts do not carry over.
class RuntimeRecordsTest : public ::testing::Test {
 protected:
  // Must stay the first member, because the initializers of the two record pointers call it.
  FakeDatabase database_;
  FakeRecord* record_ = database_.MakeRecord(L"rec");
  FakeRecord* other_ = database_.MakeRecord(L"other");
};

TEST_F(RuntimeRecordsTest, EachOperationCallsItsMethod) {
  // One row of the table: method is both the key under which the answer is stored and the name
  // expected in the call log. Arguments are written as type and value, so the text payload becomes
  // BSTR:payload.
  struct Case {
    const char* method;
    std::vector<std::string> arguments;
    StoredVariant answer;
    std::function<std::string()> run;
    std::string expected;
  };
  // Passing true gives each wrapper a reference of its own, so its destructor does not use up one
  // that belongs to the fixture.
  VcpDataMover mover(record_, true);
  VcpSynchronizer synchronizer(record_, true);
  VcpTestStream stream(record_, true);
  const VcpTestStream connected(other_, true);
  // The lambdas capture the wrappers by reference, so the wrappers are declared before the table
  // and outlive it. The GetDataWithNulls row answers with the integer 1 and expects empty text,
  // since a text result is not converted from a number.
  const Case cases[] = {
      {"5dec71d4-3292-4be7-8220-35b69bc5648f", {}, fake::Text(L"vars"), [&] { return Text(mover.GetVariables()); },
       "vars"},
      {"a7ca5efa-3e62-4281-85ea-81908ac4fb51", {}, fake::Text(L"d"), [&] { return Text(mover.GetData()); }, "d"},
      {"ca7ba191-c651-4678-a592-f5bf486064fe", {}, fake::I4(1), [&] { return Text(mover.GetDataWithNulls()); }, ""},
      {"fb996002-9852-45e8-bbc1-bcda7d8d77a6", {"BSTR:payload"}, fake::Text(L"ok"),
       [&] { return Text(mover.PutData(pl::com::MakeBstrVariant(L"payload"))); }, "ok"},
      {"26449202-2903-47df-a840-bd69611a1b74", {}, fake::R8(4),
       [&] {
         // This result belongs to the caller, so it is described first and then cleared; the
         // description is a separate string and survives the clearing.
         VARIANT local = mover.GetDataLocal();
         const std::string described = Describe(local);
         VcpBaseRecord::MyVariantClear(&local);
         return described;
       },
       "R8:4"},
      {"3e8d5099-a262-491d-9c85-8122732628dc", {"BSTR:payload"}, fake::Text(L"ok2"),
       [&] { return Text(mover.PutDataLocal(pl::com::MakeBstrVariant(L"payload"))); }, "ok2"},
      {"e57e37a3-efc3-4a66-aac3-f74c9357c693", {}, fake::Empty(), [&] { synchronizer.SyncOut(); return std::string(); }, ""},
      {"efb6e63e-d29b-4495-b056-baa7df249a1a", {}, fake::Empty(), [&] { synchronizer.SyncIn(); return std::string(); }, ""},
      {"288a4abc-20d2-4a18-8d99-486ace375643", {}, fake::Empty(), [&] { synchronizer.ShutDown(); return std::string(); },
       ""},
      {"36ceb77f-cd03-44d0-bae9-773e6418635c", {}, fake::I4(3),
       [&] { return std::to_string(synchronizer.RemoveOrphanRecords()); }, "3"},
      {"192915a8-a480-4225-8437-ae072d69f302", {"R8:2.5"}, fake::Empty(),
       [&] { stream.SetPressure(2.5); return std::string(); }, ""},
      {"3282cae7-4e34-4482-82a5-51c31e5afa6b", {}, fake::R8(0.0), [&] { return std::to_string(stream.GetPressure()); },
       "0.000000"},
      {"8b4989ce-1437-4e0d-8c62-7c6b58e17382", {"DISPATCH:other"}, fake::Empty(),
       [&] { stream.SetConnectedStream(connected); return std::string(); }, ""},
      {"bbe77761-0bc9-4696-883a-6e37b20f2033", {}, fake::Dispatch(other_),
       [&] { return std::string(stream.GetConnectedStream().Guid()); }, "other"},
      {"24cf9e5f-5a19-4e30-89f6-18ff6156fab5", {}, fake::Text(L"S1"), [&] { return Text(stream.GetStreamID()); }, "S1"},
  };
  // The rows share record_, so its log is emptied before each run and the expected count of one
  // covers just that row's operation.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    record_->Answer(c.method, c.answer);
    record_->ClearCalls();
    EXPECT_EQ(c.run(), c.expected);
    // Stops the test here when the count is wrong, as the next checks index the first call.
    ASSERT_EQ(record_->calls().size(), 1u);
    EXPECT_EQ(record_->calls()[0].name, c.method);
    EXPECT_EQ(record_->calls()[0].arguments, c.arguments);
  }
}

// With no answer stored, a real number reads as 1e38, an integer as 99999999 and a record as a
// wrapper holding null.
TEST_F(RuntimeRecordsTest, MissingAnswersGiveMissingValues) {
  VcpSynchronizer synchronizer(record_, true);
  VcpTestStream stream(record_, true);
  EXPECT_EQ(stream.GetPressure(), 1e38);
  EXPECT_EQ(synchronizer.RemoveOrphanRecords(), 99999999);
  EXPECT_EQ(stream.GetConnectedStream().Record(), nullptr);
  // Text that looks like a number is not parsed: "1.0" still gives 1e38.
  record_->Answer("3282cae7-4e34-4482-82a5-51c31e5afa6b", fake::Text(L"1.0"));
  EXPECT_EQ(stream.GetPressure(), 1e38);
}

TEST_F(RuntimeRecordsTest, PutDataTakesOverTheVariantWithOrWithoutRecord) {
  // The VARIANT holds a reference to a record; the data mover frees it, so
  // the record's count is back where it was once the call returns.
  VcpDataMover mover(record_, true);
  record_->Answer("fb996002-9852-45e8-bbc1-bcda7d8d77a6", fake::Text(L"ok"));
  record_->Answer("3e8d5099-a262-491d-9c85-8122732628dc", fake::Text(L"ok"));
  // Crosses both put methods with a mover that has a record and the shared Empty one. Empty sends
  // nothing and returns empty text, yet it must free the argument too.
  const struct {
    VcpDataMover* mover;
    bool local;
    const char* sent;
  } cases[] = {{&mover, false, "ok"}, {&mover, true, "ok"}, {&VcpDataMover::Empty, false, ""},
               {&VcpDataMover::Empty, true, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mover == &mover ? "with" : "without") + " a record, local " + (c.local ? "1" : "0"));
    const ULONG before = other_->References();
    VARIANT data;
    VariantInit(&data);
    data.vt = VT_DISPATCH;
    data.pdispVal = other_;
    // Assigning pdispVal does not count a reference, so the one the VARIANT hands over is added by
    // hand. Without it, the mover's release would drop the count to one below the starting value.
    other_->AddRef();
    // The VARIANT is not cleared after this call, since that would release the same reference
    // twice.
    EXPECT_EQ(Text(c.local ? c.mover->PutDataLocal(data) : c.mover->PutData(data)), c.sent);
    EXPECT_EQ(other_->References(), before);
  }
}

}  // namespace
