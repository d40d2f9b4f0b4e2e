/*
 * Checks the reflective operations of VcpBase against a fake database record. The tests store an
 * answer under a method's GUID, run the operation through a wrapper and compare both the converted
 * result and the logged call. Further tests feed answers of the wrong type, and count references
 * on returned records, including when reading the returned record's identifier fails. Answers must
 * be stored before the operation runs, since the wrapper asks the record at call time.
 */
#include "runtime/records/VcpBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/records/VcpDataMover.h"
#include "runtime/testing/FakeDatabase.h"
#include "runtime/testing/Readings.h"

namespace {

using pl::runtime::testing::Describe;
using pl::runtime::testing::FakeDatabase;
using pl::runtime::testing::FakeRecord;
using pl::runtime::testing::StoredVariant;
namespace fake = pl::runtime::testing;

using pl::runtime::testing::Text;
// Describes a VARIANT result and then frees it, in that order because clearing would release the
// string or object being described. It takes over the value, so callers must not clear it again;
// the cases pass the result straight in.
std::string Owned(VARIANT value) {
  const std::string described = Describe(value);
  VcpBaseRecord::MyVariantClear(&value);
  return described;
}
std::string Flag(bool flag) { return flag ? "true" : "false"; }
// The prefix keeps the expected text from being empty or mistaken for a plain text result; the
// record named mover-record reads as mover:mover-record.
std::string Mover(const VcpDataMover& mover) { return std::string("mover:") + mover.Guid(); }

// One operation with the answer to store and what should follow from it. The lambda receives the
// wrapper as a parameter, so the table can be built before the wrapper exists.
struct ReflectiveCase {
  const char* method;
  std::vector<std::string> arguments;
  StoredVariant answer;
  std::function<std::string(VcpBase&)> run;
  std::string expected;
};

// record_ stands behind the wrapper under test, and mover_record_ is the record that converter
// operations hand back. database_ comes first because both initializers use it.
class VcpBaseTest : public ::testing::Test {
 protected:
  FakeDatabase database_;
  FakeRecord* record_ = database_.MakeRecord(L"base-record");
  FakeRecord* mover_record_ = database_.MakeRecord(L"mover-record");
};

TEST_F(VcpBaseTest, EachReflectiveOperationIsOneMethodCall) {
  // Some rows pin down edge cases. A count of 0 must come back as 0 and not as the missing value,
  // and the mutex rows answer with an integer and a text that must simply be dropped. The two
  // converter rows answer with VT_DISPATCH and VT_UNKNOWN, and both must produce a mover.
  const ReflectiveCase cases[] = {
      {"5ff7aee2-5679-46eb-a8e6-e205b961539e", {"BSTR:Stream"}, fake::Bool(-1),
       [](VcpBase& b) { return Flag(b.CanCastTo("Stream")); }, "true"},
      {"3458a085-2781-4d09-af89-24c171c35d42", {}, fake::Text(L"Flash"),
       [](VcpBase& b) { return Text(b.ObjectType()); }, "Flash"},
      {"b39f4736-2d05-4098-81a4-977e287cda0d", {"BSTR:a/b"}, fake::I4(3),
       [](VcpBase& b) { return Owned(b.ObjectAtPath("a/b")); }, "I4:3"},
      {"21de9bf1-c9a5-41e5-b3be-2c8b63397a3c", {}, fake::I4(0),
       [](VcpBase& b) { return std::to_string(b.NumberOfVariables()); }, "0"},
      {"a0df097f-c7c9-4ca4-8052-426cdfc4450e", {"I4:2"}, fake::Text(L"R"),
       [](VcpBase& b) { return Text(b.VariableTypeAtLocation(2)); }, "R"},
      {"8d807cf8-38e2-44f7-958b-4a56cfabcd31", {"I4:0"}, fake::R8(1.5),
       [](VcpBase& b) { return Owned(b.ValueAtLocation(0)); }, "R8:1.5"},
      {"7625742a-12c9-4038-839c-ebadff7bb126", {"BSTR:T"}, fake::Text(L"v"),
       [](VcpBase& b) { return Owned(b.ValueAt("T")); }, "BSTR:v"},
      {"7a428b8a-c4ab-4a82-85cb-536c55e7bd0c", {"BSTR:T"}, fake::I4(4),
       [](VcpBase& b) { return std::to_string(b.LocationOfID("T")); }, "4"},
      {"e8f4019e-b756-4257-a889-ceb57b477aab", {"I4:1"}, fake::Text(L"T"),
       [](VcpBase& b) { return Text(b.IDAtLocation(1)); }, "T"},
      {"e931d7e9-be61-434c-9776-1afe6e76530c", {"I4:1"}, fake::Text(L"g"),
       [](VcpBase& b) { return Text(b.GuidAtLocation(1)); }, "g"},
      {"e418b3bf-ce7e-4158-93c8-4d4e7db6fc56", {"BSTR:v"}, fake::I4(17),
       [](VcpBase& b) { return std::to_string(b.UnitRow("v")); }, "17"},
      {"61a2b5f8-725c-445d-b68f-3e4957d3d3ca", {"BSTR:v"}, fake::Text(L"SLOT"),
       [](VcpBase& b) { return Text(b.EconVariableName("v")); }, "SLOT"},
      {"606098a3-fb0e-49bb-9675-c406b3ecf2bd", {"BSTR:v"}, fake::Text(L"ACC"),
       [](VcpBase& b) { return Text(b.FmAccessName("v")); }, "ACC"},
      {"c2bf74fb-0bab-4938-a64d-a648badcbe45", {"BSTR:arg"}, fake::I4(9),
       [](VcpBase& b) { return Owned(b.GetArgumentData("arg")); }, "I4:9"},
      {"498f744d-b9b0-40ac-9a1d-4607d116b614", {"I4:3"}, fake::I2(2),
       [](VcpBase& b) { return Owned(b.TypeAtLocation(3)); }, "I2:2"},
      {"a289fa90-f614-480e-899a-7225adfc53c1", {}, fake::Text(L"id"),
       [](VcpBase& b) { return Text(b.StringId()); }, "id"},
      {"bd37ce8c-9366-4395-8dcc-7e640809a931", {}, fake::I4(1),
       [](VcpBase& b) { b.TakeMutex(); return std::string(); }, ""},
      {"c4443bdc-1196-427d-82b0-bd4b9f85249c", {}, fake::Text(L"freed"),
       [](VcpBase& b) { b.ReleaseMutex(); return std::string(); }, ""},
      {"0617f15e-5d0b-4d9b-b43b-e14ff917af5e", {"BOOL:1"}, fake::Empty(),
       [](VcpBase& b) { b.SetSavePullData(true); return std::string(); }, ""},
      {"5494d083-a7a0-4ca4-9f49-8874d95aba1f", {}, fake::Empty(),
       [](VcpBase& b) { b.PullData(); return std::string(); }, ""},
      {"736b0032-cb6b-4bcc-9567-80717014477f", {}, fake::Text(L"pulled"),
       [](VcpBase& b) { return Text(b.GetLatestPulledData()); }, "pulled"},
      {"d2894120-d2bd-4414-bcbc-28bb7824608f", {"BSTR:a", "BSTR:b"}, fake::Dispatch(mover_record_),
       [](VcpBase& b) { return Mover(b.GetConverterByName("a", "b")); }, "mover:mover-record"},
      {"ce51fe56-ca64-4ed4-8eca-b078e59e02eb", {"BSTR:a", "BSTR:b"}, fake::Unknown(mover_record_),
       [](VcpBase& b) { return Mover(b.GetConverterByGuidString("a", "b")); }, "mover:mover-record"},
  };
  VcpBase base(record_, true);
  for (const ReflectiveCase& c : cases) {
    SCOPED_TRACE(c.method);
    record_->Answer(c.method, c.answer);
    // One record serves the whole table, so calls left from earlier rows would break the count
    // below.
    record_->ClearCalls();
    EXPECT_EQ(c.run(base), c.expected);
    // Ends the test on a wrong count, so that the first entry is not read from an empty log.
    ASSERT_EQ(record_->calls().size(), 1u);
    // Shows that the request went out as a method call and not as some other record operation with
    // the same name.
    EXPECT_EQ(record_->calls()[0].operation, "CallMethod");
    EXPECT_EQ(record_->calls()[0].name, c.method);
    EXPECT_EQ(record_->calls()[0].arguments, c.arguments);
  }
}

// Sends the same answer through the text, integer and flag conversions to show which VARIANT types
// each one accepts.
TEST_F(VcpBaseTest, ResultsOfAnUnexpectedTypeGiveMissingValues) {
  struct Case {
    StoredVariant answer;
    std::string text, integer, flag;
  };
  // The columns are the readings of a single answer. I2 5 is no text, but it is the integer 5 and
  // a true flag. The text "12" stays text and is not parsed as a number. Bool 0 gives a false
  // flag, yet the missing value as an integer, so booleans do not count as integers.
  const Case cases[] = {
      {fake::Empty(), "", "99999999", "false"},
      {fake::Null(), "", "99999999", "false"},
      {fake::Text(L"12"), "12", "99999999", "false"},
      {fake::R8(2.0), "", "99999999", "false"},
      {fake::I2(5), "", "5", "true"},
      {fake::I4(-1), "", "-1", "true"},
      {fake::Bool(0), "", "99999999", "false"},
  };
  VcpBase base(record_, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.answer.Get()));
    // The three GUIDs are those of ObjectType, NumberOfVariables and CanCastTo, one operation for
    // each conversion.
    record_->Answer("3458a085-2781-4d09-af89-24c171c35d42", c.answer);
    record_->Answer("21de9bf1-c9a5-41e5-b3be-2c8b63397a3c", c.answer);
    record_->Answer("5ff7aee2-5679-46eb-a8e6-e205b961539e", c.answer);
    VString text = base.ObjectType();
    // Checked before the text is compared, because a null pointer and an empty string are
    // different results for callers that use the pointer directly.
    ASSERT_NE(text.CValue(), nullptr) << "text results are never the null string";
    EXPECT_EQ(Text(text), c.text);
    EXPECT_EQ(std::to_string(base.NumberOfVariables()), c.integer);
    EXPECT_EQ(Flag(base.CanCastTo("x")), c.flag);
  }
}

// A mover without record must come back whether the answer is empty, of the wrong type, or an
// object VARIANT whose pointer is null.
TEST_F(VcpBaseTest, ConverterWithoutRecordGivesAMoverWithoutRecord) {
  VcpBase base(record_, true);
  for (const StoredVariant& answer : {fake::Empty(), fake::Text(L"mover"), fake::Dispatch(nullptr)}) {
    record_->Answer("d2894120-d2bd-4414-bcbc-28bb7824608f", answer);
    VcpDataMover mover = base.GetConverterByName("a", "b");
    EXPECT_EQ(mover.Record(), nullptr);
    // The mover stays usable: its own operations give missing values and do not fail.
    EXPECT_STREQ(mover.GetData().CValue(), "");
  }
}

TEST_F(VcpBaseTest, ReturnedRecordsHoldExactlyOneReference) {
  VcpBase base(record_, true);
  record_->Answer("d2894120-d2bd-4414-bcbc-28bb7824608f", fake::Dispatch(mover_record_));
  // Read after the answer is stored, so a reference held by that stored answer is already part of
  // the starting count.
  const ULONG before = mover_record_->References();
  {
    VcpDataMover mover = base.GetConverterByName("a", "b");
    EXPECT_EQ(mover.Record(), mover_record_);
    // Exactly one more: a higher count would mean that the reference in the returned VARIANT was
    // kept as well as the mover's own.
    EXPECT_EQ(mover_record_->References(), before + 1);
  }
  EXPECT_EQ(mover_record_->References(), before);

  VcpBaseRecord::AddRefRecord(mover_record_);  // handed to WrapRecord, which adopts it
  {
    // Wrapping adds no reference, so the count still shows only the one added by hand above.
    // Without that one, the destructor would release a reference that the wrapper never owned.
    VcpDataMover wrapped = VcpBaseRecord::WrapRecord<VcpDataMover>(mover_record_);
    EXPECT_EQ(mover_record_->References(), before + 1);
  }
  EXPECT_EQ(mover_record_->References(), before);
  // Null is accepted and gives a wrapper without record.
  EXPECT_EQ(VcpBaseRecord::WrapRecord<VcpBase>(nullptr).Record(), nullptr);
}

// Failed method calls are dropped, but here the call succeeds and the failure comes later, while
// the returned record is being wrapped. That error must reach the caller.
TEST_F(VcpBaseTest, FailedIdentifierReadOfAReturnedRecordPassesAndLeaksNothing) {
  VcpBase base(record_, true);
  record_->Answer("d2894120-d2bd-4414-bcbc-28bb7824608f", fake::Dispatch(mover_record_));
  const ULONG before = mover_record_->References();
  // Set after the answer and the count, so that only the read made during wrapping fails.
  mover_record_->Fail("GetIdentifier");
  EXPECT_THROW(base.GetConverterByName("a", "b"), _com_error);
  // No mover was ever returned to release the reference, so the unwinding itself must have given
  // it back.
  EXPECT_EQ(mover_record_->References(), before);
}

}  // namespace
