// What reaches the caller when a record has no record or its database fails,
// and the floating-point flags after each database operation.
#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <string>

#include "runtime/records/TopRecordRead.h"
#include "runtime/records/VcpTestStream.h"
#include "runtime/testing/FakeDatabase.h"
#include "runtime/testing/Readings.h"

namespace {

using pl::runtime::testing::FakeDatabase;
using pl::runtime::testing::FakeRecord;
namespace fake = pl::runtime::testing;

// Inexact counts too, so arithmetic that rounds, placed between an operation and this check, would
// spoil the result.
bool FpFlagsRaised() { return std::fetestexcept(FE_ALL_EXCEPT) != 0; }

using pl::runtime::testing::Text;

// One use of a proxy, run by three tests: on a failing record, on a working one and on proxies
// without record.
struct Operation {
  const char* name;
  bool raises;  // lets the database's failure pass
  std::function<void(VcpTestStream&)> run;
};

// The expectations inside `run` must hold in all three situations. They can, because a failed
// read, a property never stored and a missing record give the same `missing` value. An operation
// added here should not rely on a value stored by an earlier one.
const Operation kOperations[] = {
    {"real read", false, [](VcpTestStream& s) { EXPECT_EQ(static_cast<double>(s.realValue), 1e38); }},
    {"real write", false, [](VcpTestStream& s) { EXPECT_EQ(s.realValue = 2.0, 2.0); }},
    {"real isNull", false, [](VcpTestStream& s) { EXPECT_TRUE(s.realValue.isNull()); }},
    {"real unitRow", false, [](VcpTestStream& s) { EXPECT_EQ(s.realValue.unitRow(), 99999999); }},
    {"integer read", false, [](VcpTestStream& s) { EXPECT_EQ(static_cast<int>(s.integerValue), 99999999); }},
    {"flag read", false, [](VcpTestStream& s) { EXPECT_FALSE(static_cast<bool>(s.flagValue)); }},
    {"text read", false, [](VcpTestStream& s) { EXPECT_EQ(Text(s.textValue), "<null>"); }},
    {"text write", false, [](VcpTestStream& s) { s.textValue = "t"; }},
    {"clear", false, [](VcpTestStream& s) { s.integerValue.clear(); }},
    {"reference read", false,
     [](VcpTestStream& s) { EXPECT_EQ(static_cast<VcpTestStream>(s.connectedStream).Record(), nullptr); }},
    {"reference write", false, [](VcpTestStream& s) { s.connectedStream = s; }},
    {"access name", false, [](VcpTestStream& s) { EXPECT_EQ(Text(s.realValue.FmAccessName()), ""); }},
    {"reflective text", false, [](VcpTestStream& s) { EXPECT_EQ(Text(s.ObjectType()), ""); }},
    {"reflective count", false, [](VcpTestStream& s) { EXPECT_EQ(s.NumberOfVariables(), 99999999); }},
    {"reflective VARIANT", false,
     [](VcpTestStream& s) {
       VARIANT value = s.ValueAtLocation(0);
       // VT_EMPTY owns nothing, so the value needs no VariantClear.
       EXPECT_EQ(value.vt, VT_EMPTY);
     }},
    {"method with a record argument", false, [](VcpTestStream& s) { s.SetConnectedStream(s); }},
    {"method returning a record", false,
     [](VcpTestStream& s) { EXPECT_EQ(s.GetConnectedStream().Record(), nullptr); }},
    {"real result", false, [](VcpTestStream& s) { EXPECT_EQ(s.GetPressure(), 1e38); }},
    {"method path", false,
     [](VcpTestStream& s) {
       // The caller keeps ownership of the path and argument texts across the call and clears them
       // afterwards, also when the call has failed.
       VARIANT path[2] = {pl::com::MakeBstrVariant(L"array"), pl::com::MakeBstrVariant(L"method")};
       VARIANT argument = pl::com::MakeBstrVariant(L"key");
       VARIANT result = s.CallMethodPath(2, path, 1, &argument);
       EXPECT_EQ(result.vt, VT_EMPTY);
       for (VARIANT& v : path) VariantClear(&v);
       VariantClear(&argument);
     }},
    {"qualified read", true, [](VcpTestStream& s) { (void)static_cast<double>(s.calcInputValue.calculated); }},
    {"qualified write", true, [](VcpTestStream& s) { s.calcInputValue.input = 1.0; }},
    {"qualified isNull", true, [](VcpTestStream& s) { (void)s.calcInputValue.input.isNull(); }},
    {"Delete", true, [](VcpTestStream& s) { s.Delete(); }},
};

TEST(FailuresTest, DatabaseFailuresAreDroppedExceptWhereTheyMustPass) {
  for (const Operation& operation : kOperations) {
    SCOPED_TRACE(operation.name);
    FakeDatabase database;
    FakeRecord* record = database.MakeRecord(L"failing");
    // The proxy is built before the failures are switched on, since a constructor lets them pass
    // and would throw here.
    VcpTestStream stream(record, true);
    record->FailEverything();
    record->RaiseFpFlags();
    // Forgets the calls made by the construction, so that the check for a non-empty list speaks of
    // the operation alone.
    record->ClearCalls();
    if (operation.raises) {
      EXPECT_THROW(operation.run(stream), _com_error);
    } else {
      EXPECT_NO_THROW(operation.run(stream));
    }
    EXPECT_FALSE(record->calls().empty()) << "the call reached the database";
    // This holds for the raising operations as well: the flags are cleared even when the call is
    // left by an exception.
    EXPECT_FALSE(FpFlagsRaised());
  }
}

TEST(FailuresTest, EveryDatabaseOperationLeavesTheFpFlagsClear) {
  for (const Operation& operation : kOperations) {
    SCOPED_TRACE(operation.name);
    // A new database for each operation keeps one operation's writes out of the next one's reads.
    FakeDatabase database;
    FakeRecord* record = database.MakeRecord(L"working");
    VcpTestStream stream(record, true);
    record->RaiseFpFlags();
    operation.run(stream);
    EXPECT_FALSE(FpFlagsRaised());
  }
}

TEST(FailuresTest, ConstructionLetsFailuresPassAndLeavesTheFpFlags) {
  FakeDatabase database;
  FakeRecord* record = database.MakeRecord(L"rec");
  record->RaiseFpFlags();
  // Starts from clear flags, so those found after the construction were raised by the calls it
  // made.
  std::feclearexcept(FE_ALL_EXCEPT);
  { VcpTestStream stream(record, true); }
  EXPECT_TRUE(FpFlagsRaised()) << "constructors do not clear the flags";
  std::feclearexcept(FE_ALL_EXCEPT);

  record->Fail("GetIdentifier");
  const ULONG before = record->References();
  // This is the reference that the constructor adopts through `false`. When it throws, no object
  // exists whose destructor could release it, so the constructor must do so itself: the count goes
  // up by one here and is back at `before` afterwards.
  VcpBaseRecord::AddRefRecord(record);
  EXPECT_THROW(VcpTestStream(record, false), _com_error);
  EXPECT_EQ(record->References(), before) << "the adopted reference is given up";

  database.top()->SetTopRecord(record);
  // Two references are at stake: the temporary pointer's, which lasts to the end of the
  // expression, and the one the constructor takes through `true`. Both must be gone after the
  // throw.
  EXPECT_THROW(VcpTestStream(pl::runtime::ReadTopRecord(database.top()).Get(), true), _com_error);
  // The top holds a reference too and has to let go before the counts can be compared.
  database.top()->SetTopRecord(nullptr);
  EXPECT_EQ(record->References(), before);
  // The flags belong to the thread, so they are cleared here to keep them out of later tests.
  std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(FailuresTest, AWrapperWithoutRecordIsInert) {
  FakeDatabase database;
  FakeRecord* record = database.MakeRecord(L"deleted");
  VcpTestStream stream(record, true);
  stream.Delete();
  ASSERT_EQ(stream.Record(), nullptr);
  // Delete itself reached the database, so its calls are dropped before counting starts.
  record->ClearCalls();
  for (const Operation& operation : kOperations) {
    SCOPED_TRACE(operation.name);
    // Operations marked `raises` do not throw here either: without a record no call is made that
    // could fail.
    EXPECT_NO_THROW(operation.run(stream));
    // The shared Empty object can be used again and again, since writes to it are stored nowhere.
    EXPECT_NO_THROW(operation.run(VcpTestStream::Empty));
  }
  EXPECT_TRUE(record->calls().empty()) << "nothing reaches the database";
  EXPECT_EQ(VcpTestStream::Empty.calcInputValue.calculated.unitRow(), 99999999);
  EXPECT_TRUE(VcpTestStream::Empty.calcInputValue.calculated.isNull());
  EXPECT_EQ(Text(VcpTestStream::Empty.GetStreamID()), "") << "reflective texts are empty, not null";
}

}  // namespace
