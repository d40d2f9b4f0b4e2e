// The references and texts that array operations take and give back: record
// keys and values keep their counts, records read back hold exactly one
// reference, and the untyped forms leave the caller's VARIANTs as they were,
// raising before anything is sent when one cannot be copied.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/com/com_error.h"
#include "runtime/arrays/ArrayMethods.h"
#include "runtime/arrays/VcpArray.h"
#include "runtime/arrays/VcpUntypedArray.h"
#include "runtime/records/VcpTestStream.h"
#include "runtime/testing/FakeDatabase.h"

namespace {

namespace am = pl::runtime::array_method;
namespace fake = pl::runtime::testing;
using fake::FakeDatabase;
using fake::FakeRecord;

constexpr char kArrayGuid[] = "5e1f2a3b-4c5d-4e6f-8a9b-0c1d2e3f4a5b";

using RecordArray = VcpArray<VcpTestStream, VcpTestStream>;

// Runs one array operation with a record key and a record value. A run drops whatever the
// operation returns, so a proxy read back is already gone when the counts are compared.
struct BalanceCase {
  const char* name;
  std::function<void(RecordArray&, const VcpTestStream& key, const VcpTestStream& value)> run;
};

// Holds the operations that take a key or a value. Some of these parameters go by value, such as
// the key of FindID and the value of Append, so the references of those extra proxy copies are
// covered too.
const BalanceCase kBalanceCases[] = {
    {"Append", [](RecordArray& a, const VcpTestStream& k, const VcpTestStream& v) { a.Append(k, v); }},
    {"FindID", [](RecordArray& a, const VcpTestStream& k, const VcpTestStream&) { a.FindID(k); }},
    {"FindValue", [](RecordArray& a, const VcpTestStream&, const VcpTestStream& v) { a.FindValue(v); }},
    {"InsertBeforeLocation",
     [](RecordArray& a, const VcpTestStream& k, const VcpTestStream& v) { a.InsertBeforeLocation(0, k, v); }},
    {"RemoveAt", [](RecordArray& a, const VcpTestStream& k, const VcpTestStream&) { a.RemoveAt(k); }},
    {"SetID", [](RecordArray& a, const VcpTestStream& k, const VcpTestStream&) { a.SetID(0, k); }},
    {"SetValueAt", [](RecordArray& a, const VcpTestStream& k, const VcpTestStream& v) { a.SetValueAt(k, v); }},
    {"SetValueAtLocation",
     [](RecordArray& a, const VcpTestStream&, const VcpTestStream& v) { a.SetValueAtLocation(0, v); }},
    {"ValueAt", [](RecordArray& a, const VcpTestStream& k, const VcpTestStream&) { a.ValueAt(k); }},
    {"unitRowAt", [](RecordArray& a, const VcpTestStream& k, const VcpTestStream&) { a.unitRowAt(k); }},
};

TEST(ArrayReferencesTest, RecordKeysAndValuesKeepTheirCounts) {
  // With an owner that has no record, the arguments are still filled before the call turns out to
  // have nowhere to go, so their references must be given back on that way too.
  for (const bool owner_has_record : {true, false}) {
    for (const BalanceCase& c : kBalanceCases) {
      SCOPED_TRACE(std::string(c.name) + (owner_has_record ? "" : ", owner without record"));
      // Made anew for each case, so no count or recorded call carries over, and declared before
      // the proxies, so it is destroyed after them.
      FakeDatabase database;
      FakeRecord* owner_record = database.MakeRecord(L"owner");
      FakeRecord* key_record = database.MakeRecord(L"key");
      FakeRecord* value_record = database.MakeRecord(L"value");
      VcpTestStream owner(owner_has_record ? owner_record : nullptr, true);
      const VcpTestStream key(key_record, true);
      const VcpTestStream value(value_record, true);
      RecordArray array(&owner, kArrayGuid);
      owner_record->ClearCalls();
      // Taken while `key` and `value` are alive, so what these proxies hold is part of the
      // baseline and the counts must come back exactly.
      const ULONG key_count = key_record->References();
      const ULONG value_count = value_record->References();
      c.run(array, key, value);
      EXPECT_EQ(key_record->References(), key_count);
      EXPECT_EQ(value_record->References(), value_count);
      // Shows that the operation really was sent; balanced counts alone would also come from a
      // case that did nothing.
      EXPECT_EQ(owner_record->calls().size(), owner_has_record ? 1u : 0u);
    }
  }
}

TEST(ArrayReferencesTest, RecordsReadBackHoldOneReferenceOfTheirOwn) {
  FakeDatabase database;
  FakeRecord* owner_record = database.MakeRecord(L"owner");
  FakeRecord* entry_record = database.MakeRecord(L"entry");
  VcpTestStream owner(owner_record, true);
  RecordArray array(&owner, kArrayGuid);
  owner_record->Answer(am::kValueAt, fake::Dispatch(entry_record));
  owner_record->Answer(am::kValueAtLocation, fake::Dispatch(entry_record));
  owner_record->Answer(am::kIDAtLocation, fake::Dispatch(entry_record));
  // Taken after the answers are set, so a reference kept for them would be in the baseline.
  const ULONG before = entry_record->References();
  const std::function<VcpTestStream()> reads[] = {
      [&] { return array.ValueAt(VcpTestStream(nullptr, false)); },
      [&] { return array.ValueAtLocation(0); },
      [&] { return array.IDAtLocation(0); },
  };
  for (const auto& read : reads) {
    {
      const VcpTestStream entry = read();
      EXPECT_EQ(entry.Record(), entry_record);
      // With a baseline of 2, this must be 3 and fall back to 2 after the block; 4 would mean that
      // the answer's VARIANT still held a reference beside the proxy's.
      EXPECT_EQ(entry_record->References(), before + 1);
    }
    EXPECT_EQ(entry_record->References(), before);
  }
}

TEST(ArrayReferencesTest, ARecordWhoseIdentifierCannotBeReadRaisesAndLeaksNothing) {
  FakeDatabase database;
  FakeRecord* owner_record = database.MakeRecord(L"owner");
  FakeRecord* entry_record = database.MakeRecord(L"entry");
  VcpTestStream owner(owner_record, true);
  owner_record->Answer(am::kValueAtLocation, fake::Dispatch(entry_record));
  // The call itself succeeds and returns the record; the failure comes only while that answer is
  // turned into a proxy.
  entry_record->Fail("GetIdentifier");
  const ULONG before = entry_record->References();
  EXPECT_THROW(owner.streamsByName.ValueAtLocation(0), _com_error);
  // The exception leaves while the call's frame still holds the answer, so unwinding has to clear
  // it; a skipped clear would show here as a higher count.
  EXPECT_EQ(entry_record->References(), before);
}

// A VARIANT of the caller's, kept to compare after the call.
struct CallerVariants {
  explicit CallerVariants(FakeRecord* record) {
    text = pl::com::MakeBstrVariant(L"key");
    VariantInit(&object);
    object.vt = VT_DISPATCH;
    object.pdispVal = record;
    // VariantClear releases the object in the destructor, so the VARIANT needs a reference of its
    // own.
    record->AddRef();
    // Kept to tell the untouched string from a freed and newly allocated one with the same text.
    text_pointer = text.bstrVal;
  }
  // A copied pair would share the string and the object and clear them twice.
  CallerVariants(const CallerVariants&) = delete;
  CallerVariants& operator=(const CallerVariants&) = delete;
  ~CallerVariants() {
    VariantClear(&text);
    VariantClear(&object);
  }

  VARIANT text;
  VARIANT object;
  BSTR text_pointer;
};

using UntypedRun = std::function<void(VcpUntypedArray&, VARIANT& key, VARIANT& value)>;

// The two flags say which VARIANTs the operation copies. Only a copied one can make it raise, so
// the test with the uncopyable VARIANT tries just those places.
struct UntypedCase {
  const char* name;
  bool copies_key;
  bool copies_value;
  UntypedRun run;
};

const UntypedCase kUntypedCases[] = {
    {"Append", true, true, [](VcpUntypedArray& a, VARIANT& k, VARIANT& v) { a.Append(k, v); }},
    {"FindID", true, false, [](VcpUntypedArray& a, VARIANT& k, VARIANT&) { a.FindID(k); }},
    {"FindValue", false, true, [](VcpUntypedArray& a, VARIANT&, VARIANT& v) { a.FindValue(v); }},
    {"InsertBeforeLocation", true, true,
     [](VcpUntypedArray& a, VARIANT& k, VARIANT& v) { a.InsertBeforeLocation(0, k, v); }},
    {"RemoveAt", true, false, [](VcpUntypedArray& a, VARIANT& k, VARIANT&) { a.RemoveAt(k); }},
    {"SetID", true, false, [](VcpUntypedArray& a, VARIANT& k, VARIANT&) { a.SetID(0, k); }},
    {"SetValueAt", true, true, [](VcpUntypedArray& a, VARIANT& k, VARIANT& v) { a.SetValueAt(k, v); }},
    {"SetValueAtLocation", false, true,
     [](VcpUntypedArray& a, VARIANT&, VARIANT& v) { a.SetValueAtLocation(0, v); }},
    {"ValueAt", true, false,
     [](VcpUntypedArray& a, VARIANT& k, VARIANT&) {
       // The answer is the caller's, so it is cleared here or whatever it holds would leak.
       VARIANT answer = a.ValueAt(k);
       VariantClear(&answer);
     }},
};

TEST(ArrayReferencesTest, UntypedFormsLeaveTheCallersVariantsIntact) {
  for (const UntypedCase& c : kUntypedCases) {
    SCOPED_TRACE(c.name);
    FakeDatabase database;
    FakeRecord* owner_record = database.MakeRecord(L"owner");
    FakeRecord* value_record = database.MakeRecord(L"value");
    VcpTestStream owner(owner_record, true);
    VcpUntypedArray array(owner.streamsByName);
    owner_record->ClearCalls();
    CallerVariants caller(value_record);
    const ULONG count = value_record->References();
    c.run(array, caller.text, caller.object);
    ASSERT_EQ(owner_record->calls().size(), 1u);
    EXPECT_EQ(caller.text.vt, VT_BSTR);
    // The same pointer rules out a replaced string, the text below one changed in place.
    EXPECT_EQ(caller.text.bstrVal, caller.text_pointer);
    EXPECT_EQ(fake::Describe(caller.text), "BSTR:key");
    EXPECT_EQ(caller.object.vt, VT_DISPATCH);
    EXPECT_EQ(value_record->References(), count);
  }
}

TEST(ArrayReferencesTest, UntypedFormsRaiseAndSendNothingForAVariantThatCannotBeCopied) {
  VARIANT uncopyable;
  VariantInit(&uncopyable);
  // A type that VariantCopy refuses. The VARIANT owns nothing, so one serves all cases and needs
  // no clearing.
  uncopyable.vt = 0x0FFF;
  for (const UntypedCase& c : kUntypedCases) {
    SCOPED_TRACE(c.name);
    FakeDatabase database;
    FakeRecord* owner_record = database.MakeRecord(L"owner");
    VcpTestStream owner(owner_record, true);
    VcpUntypedArray array(owner.streamsByName);
    owner_record->ClearCalls();
    VARIANT text = pl::com::MakeBstrVariant(L"fine");
    if (c.copies_key) {
      EXPECT_THROW(c.run(array, uncopyable, text), _com_error);
    }
    if (c.copies_value) {  // the key, copied first, is freed on the way out
      EXPECT_THROW(c.run(array, text, uncopyable), _com_error);
    }
    // Covers both attempts: the raise comes from filling the frame, ahead of Invoke.
    EXPECT_TRUE(owner_record->calls().empty());
    VariantClear(&text);
  }
}

}  // namespace
