/*
 * Checks record wrappers against a fake database whose records log each call, so a test sees both
 * the wrapper's answer and what reached the record. The usual order is to make the database, take
 * a record from it, script answers or failures by name, and then work through a wrapper.
 * Constructing a wrapper on a record already logs GetIdentifier as entry 0, so the calls under
 * test start at entry 1. Reference tests take the record's count before wrapping and compare with
 * it afterwards, because the starting count is not the wrapper's to assume.
 */
#include "runtime/core/VcpBaseRecord.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <string>

#include "runtime/testing/FakeDatabase.h"

namespace {

using pl::runtime::testing::Describe;
using pl::runtime::testing::FakeDatabase;
using pl::runtime::testing::FakeRecord;
namespace fake = pl::runtime::testing;

constexpr char kProperty[] = "af848d7d-586a-4438-9cf5-4f9dc2bdf7be";
constexpr char kMethod[] = "3458a085-2781-4d09-af89-24c171c35d42";

std::string NarrowOrNull(BSTR text) { return text ? pl::com::WideToNarrow(text) : "<null>"; }

TEST(VcpBaseRecordTest, WrapsARecordAndReadsItsIdentifier) {
  FakeDatabase database;
  FakeRecord* record = database.MakeRecord(L"0998552D-31CF-4A22-80A5-D0F6A183B4C9");
  const VcpBaseRecord wrapper(record, true);
  EXPECT_EQ(wrapper.Record(), record);
  EXPECT_STREQ(wrapper.Guid(), "0998552D-31CF-4A22-80A5-D0F6A183B4C9");
  EXPECT_EQ(NarrowOrNull(wrapper.Identifier()), "0998552D-31CF-4A22-80A5-D0F6A183B4C9");
  // One logged call for three getters: Guid() and Identifier() answer from what the constructor
  // stored and do not ask the record again.
  ASSERT_EQ(record->calls().size(), 1u);
  EXPECT_EQ(record->calls()[0].operation, "GetIdentifier");
}

TEST(VcpBaseRecordTest, TopConstructorLooksTheRecordUp) {
  FakeDatabase database;
  FakeRecord* known = database.MakeRecord(L"known-record");
  database.top()->Know("known-guid", known);
  database.top()->KnowClass("class-guid");

  const VcpBaseRecord found(database.top(), "KNOWN-GUID");
  EXPECT_EQ(found.Record(), known);
  EXPECT_STREQ(found.Guid(), "known-record") << "the identifier comes from the record, not the text";

  const VcpBaseRecord made(database.top(), "class-guid");
  ASSERT_EQ(database.top()->created().size(), 1u);
  EXPECT_EQ(made.Record(), database.top()->created()[0].Get());

  // An unknown GUID is no failure: the lookup gives no record, the constructor does not raise, and
  // unlike with a null top the text is not kept as the identifier.
  const VcpBaseRecord unknown(database.top(), "no-such-guid");
  EXPECT_EQ(unknown.Record(), nullptr);
  EXPECT_STREQ(unknown.Guid(), "");
  EXPECT_EQ(unknown.Identifier(), nullptr);
}

TEST(VcpBaseRecordTest, NullTopKeepsTheTextAsIdentifierAndTouchesNothing) {
  VcpBaseRecord empty(static_cast<IVdbTop*>(nullptr), "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(empty.Record(), nullptr);
  // Guid() is filled from a record's identifier only, so it stays empty here although Identifier()
  // has the text.
  EXPECT_STREQ(empty.Guid(), "");
  EXPECT_EQ(NarrowOrNull(empty.Identifier()), "00000000-0000-0000-0000-000000000000");

  wchar_t* text = reinterpret_cast<wchar_t*>(&empty);  // any non-null value
  pl::com::ScopedVariant value;
  *value.Receive() = empty.GetValue(kProperty, &text);
  // The out pointer is overwritten even with no record to ask, so a caller may free it without
  // having set it first.
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(value->vt, VT_EMPTY);
  *value.Receive() = empty.CallMethod(kMethod, 0, nullptr);
  EXPECT_EQ(value->vt, VT_EMPTY);
  EXPECT_EQ(empty.GetReference(kProperty), nullptr);
  EXPECT_NO_THROW(empty.Delete());
}

TEST(VcpBaseRecordTest, LongOrMissingGuidTextsAreCutOrEmpty) {
  FakeDatabase database;
  const std::wstring long_identifier(100, L'7');
  const VcpBaseRecord wrapper(database.MakeRecord(long_identifier), true);
  // Of the 100 sevens, 63 fit in the fixed char field before its terminator; the BSTR has no such
  // limit.
  EXPECT_EQ(std::string(wrapper.Guid()), std::string(63, '7'));
  EXPECT_EQ(NarrowOrNull(wrapper.Identifier()), std::string(100, '7')) << "the identifier itself is kept whole";

  const VcpBaseRecord no_text(static_cast<IVdbTop*>(nullptr), nullptr);
  EXPECT_EQ(no_text.Identifier(), nullptr);
}

TEST(VcpBaseRecordTest, CallsSendCopiesAndLeaveTheCallersVariants) {
  FakeDatabase database;
  FakeRecord* record = database.MakeRecord(L"rec");
  VcpBaseRecord wrapper(record, true);
  record->Answer(kMethod, fake::Text(L"answer"));
  // A path call is answered under the text of its last path element.
  record->Answer("path-method", fake::I4(4));

  VARIANT arguments[2] = {pl::com::MakeBstrVariant(L"first"), pl::com::MakeI4Variant(2)};
  pl::com::ScopedVariant result;
  *result.Receive() = wrapper.CallMethod(kMethod, 2, arguments);
  EXPECT_EQ(Describe(*result.Get()), "BSTR:answer");
  VARIANT path[2] = {pl::com::MakeBstrVariant(L"array-guid"), pl::com::MakeBstrVariant(L"path-method")};
  *result.Receive() = wrapper.CallMethodPath(2, path, 0, nullptr);
  EXPECT_EQ(Describe(*result.Get()), "I4:4");
  *result.Receive() = wrapper.GetValueCalcInput(kProperty, "Input");

  // Checked after the calls: had the wrapper passed the originals on and let them be cleared, the
  // texts would be gone. The test still owns them and clears them below.
  EXPECT_EQ(Describe(arguments[0]), "BSTR:first");
  EXPECT_EQ(Describe(path[0]), "BSTR:array-guid");
  for (VARIANT& v : arguments) VariantClear(&v);
  for (VARIANT& v : path) VariantClear(&v);

  const auto& calls = record->calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[1].operation, "CallMethod");
  EXPECT_EQ(calls[1].name, kMethod);
  EXPECT_EQ(calls[1].arguments, (std::vector<std::string>{"BSTR:first", "I4:2"}));
  EXPECT_EQ(calls[2].path, (std::vector<std::string>{"BSTR:array-guid", "BSTR:path-method"}));
  EXPECT_TRUE(calls[2].arguments.empty());
  EXPECT_FALSE(calls[2].null_arguments) << "no arguments still travel as an empty array";
  EXPECT_EQ(calls[3].operation, "GetQualifiedValue");
  EXPECT_EQ(calls[3].path, (std::vector<std::string>{std::string("BSTR:") + kProperty, "BSTR:Input"}));
}

// A failure the wrapper drops must not leave its description pending: the
// next error raised on this thread would carry it as its own.
TEST(VcpBaseRecordTest, DroppedFailuresLeaveNoPendingDescription) {
  // Ties a wrapper method to the database operation beneath it; the same name scripts the failure
  // and is looked for in the log.
  struct Case {
    const char* operation;  // the database operation that fails
    std::function<void(VcpBaseRecord&)> run;
  };
  const Case cases[] = {
      {"GetValue",
       [](VcpBaseRecord& w) {
         wchar_t* text = nullptr;
         pl::com::ScopedVariant value;
         *value.Receive() = w.GetValue(kProperty, &text);
         EXPECT_EQ(value->vt, VT_EMPTY);
       }},
      {"GetQualifiedValue",
       [](VcpBaseRecord& w) {
         pl::com::ScopedVariant value;
         *value.Receive() = w.GetValueCalcInput(kProperty, "Input");
         EXPECT_EQ(value->vt, VT_EMPTY);
       }},
      {"GetReference", [](VcpBaseRecord& w) { EXPECT_EQ(w.GetReference(kProperty), nullptr); }},
      {"SetValue",
       [](VcpBaseRecord& w) { w.SetValue(kProperty, pl::com::MakeI4Variant(1)); }},
      {"CallMethod",
       [](VcpBaseRecord& w) {
         pl::com::ScopedVariant value;
         *value.Receive() = w.CallMethod(kMethod, 0, nullptr);
         EXPECT_EQ(value->vt, VT_EMPTY);
       }},
      {"CallMethodPath",
       [](VcpBaseRecord& w) {
         pl::com::ScopedVariant value;
         *value.Receive() = w.CallMethodPath(0, nullptr, 0, nullptr);
         EXPECT_EQ(value->vt, VT_EMPTY);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    FakeDatabase database;
    FakeRecord* record = database.MakeRecord(L"rec");
    VcpBaseRecord wrapper(record, true);
    record->Fail(c.operation);
    EXPECT_NO_THROW(c.run(wrapper));
    // Shows that the call reached the record and failed there; a wrapper that skipped the call
    // would also give VT_EMPTY or null.
    EXPECT_EQ(record->calls().back().operation, c.operation);
    // Takes the thread's pending error text; an empty result means the wrapper consumed it along
    // with the failure.
    EXPECT_EQ(pl::com::TakeErrorDescription(), L"");
  }
}

TEST(VcpBaseRecordTest, DeleteForgetsTheRecordButKeepsItsGuid) {
  FakeDatabase database;
  FakeRecord* record = database.MakeRecord(L"doomed");
  const ULONG before = record->References();
  VcpBaseRecord wrapper(record, true);
  wrapper.Delete();
  EXPECT_TRUE(record->deleted());
  // Delete is sent as a method call with a null argument array, where CallMethod with no arguments
  // sends an empty one.
  EXPECT_TRUE(record->calls().back().null_arguments);
  EXPECT_EQ(wrapper.Record(), nullptr);
  EXPECT_STREQ(wrapper.Guid(), "doomed");
  EXPECT_EQ(record->References(), before) << "the wrapper's reference is given up";
}

TEST(VcpBaseRecordTest, FailingConstructionAndDeleteRaiseAndLeakNothing) {
  FakeDatabase database;
  FakeRecord* record = database.MakeRecord(L"rec");
  const ULONG before = record->References();
  record->Fail("GetIdentifier");
  // The adopting constructor gives this reference up when it fails; without it the count would end
  // one below `before`. The second constructor takes one and releases it, so the two attempts
  // together leave the count unchanged.
  VcpBaseRecord::AddRefRecord(record);  // the reference handed over to an adopting wrapper
  EXPECT_THROW(VcpBaseRecord(record, false), _com_error);
  EXPECT_THROW(VcpBaseRecord(record, true), _com_error);
  EXPECT_EQ(record->References(), before);

  database.top()->Fail("Lookup");
  EXPECT_THROW(VcpBaseRecord(database.top(), "any"), _com_error);

  FakeRecord* kept = database.MakeRecord(L"kept");
  VcpBaseRecord wrapper(kept, true);
  // Deleting goes through CallMethod, so this is the operation that has to fail; it is scripted
  // after construction, which needs only GetIdentifier.
  kept->Fail("CallMethod");
  EXPECT_THROW(wrapper.Delete(), _com_error);
  EXPECT_EQ(wrapper.Record(), kept) << "a failed delete keeps the record";
}

TEST(VcpBaseRecordTest, SelfAssignmentKeepsTheOnlyReference) {
  auto* record = new FakeRecord(L"solo");  // the wrapper below holds its only reference
  VcpBaseRecord wrapper(record, false);
  const VcpBaseRecord& same = wrapper;
  EXPECT_EQ(&(wrapper = same), &same);
  EXPECT_EQ(wrapper.Record(), record);
  // With a count of 1, releasing the old record before adding the new reference would destroy the
  // record that is about to be kept.
  EXPECT_EQ(VcpBaseRecord::CurrentRefCount(record), 1);
  EXPECT_STREQ(wrapper.Guid(), "solo");
}

TEST(VcpBaseRecordTest, AssignmentTakesTheSourcesRecordAndReturnsTheSource) {
  FakeDatabase database;
  FakeRecord* first = database.MakeRecord(L"first");
  FakeRecord* second = database.MakeRecord(L"second");
  const ULONG first_before = first->References();
  const ULONG second_before = second->References();
  {
    VcpBaseRecord target(first, true);
    const VcpBaseRecord source(second, true);
    // The operator returns its right-hand side, not the target as is usual, so the address
    // compared is the source's.
    EXPECT_EQ(&(target = source), &source);
    EXPECT_EQ(target.Record(), second);
    EXPECT_STREQ(target.Guid(), "second");
    EXPECT_EQ(first->References(), first_before);
    // One reference each for `source` and `target`; `first` is back at its old count because the
    // assignment released it.
    EXPECT_EQ(second->References(), second_before + 2);

    const VcpBaseRecord nothing(static_cast<IVdbTop*>(nullptr), "nil");
    target = nothing;
    EXPECT_EQ(target.Record(), nullptr);
    EXPECT_STREQ(target.Guid(), "");
    EXPECT_EQ(NarrowOrNull(target.Identifier()), "nil");
  }
  // The target's reference went with the assignment above, the source's with the end of the block.
  EXPECT_EQ(second->References(), second_before);
}

TEST(VcpBaseRecordTest, ReferenceCountHelpers) {
  FakeDatabase database;
  FakeRecord* record = database.MakeRecord(L"rec");
  EXPECT_EQ(VcpBaseRecord::CurrentRefCount(nullptr), 0);
  const int count = VcpBaseRecord::CurrentRefCount(record);
  EXPECT_EQ(VcpBaseRecord::CurrentRefCount(record), count);
  EXPECT_EQ(VcpBaseRecord::AddRefRecord(record), count + 1);
  EXPECT_EQ(VcpBaseRecord::ReleaseRecord(record), count);

  const VcpBaseRecord wrapper(record, true);
  VARIANT held;
  VariantInit(&held);
  held.vt = VT_DISPATCH;
  held.pdispVal = record;
  VcpBaseRecord::AddRefRecord(record);
  VcpBaseRecord::MyVariantClear(&held);
  EXPECT_EQ(held.vt, VT_EMPTY);
  // From `count`: the wrapper adds one, AddRefRecord adds one for the VARIANT, and clearing the
  // VARIANT releases that one, which leaves count + 1.
  EXPECT_EQ(VcpBaseRecord::CurrentRefCount(record), count + 1);
}

}  // namespace
