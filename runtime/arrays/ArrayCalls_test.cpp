// What each array operation sends and how it reads the answer, on the
// recording fake: the call's path and arguments by key kind, the result forms,
// the unit-row fall-backs, and arrays whose owner is missing or has no record.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "runtime/arrays/ArrayMethods.h"
#include "runtime/arrays/VcpArray.h"
#include "runtime/arrays/VcpUntypedArray.h"
#include "runtime/records/VcpTestStreamInherit.h"
#include "runtime/testing/FakeDatabase.h"
#include "runtime/testing/OwnerMethods.h"
#include "runtime/testing/Readings.h"

// Every member of every key kind with every value kind compiles as the
// generated record classes will instantiate them.
template class VcpArray<int, int>;
template class VcpArray<int, double>;
template class VcpArray<int, VString>;
template class VcpArray<int, VcpTestStream>;
template class VcpArray<double, double>;
template class VcpArray<double, VString>;
template class VcpArray<double, VcpTestStream>;
template class VcpArray<VString, int>;
template class VcpArray<VString, double>;
template class VcpArray<VString, VString>;
template class VcpArray<VString, VcpTestStream>;
template class VcpArray<VcpNoId, int>;
template class VcpArray<VcpNoId, double>;
template class VcpArray<VcpNoId, VString>;
template class VcpArray<VcpNoId, VcpTestStream>;
template class VcpArray<VcpTestStream, int>;
template class VcpArray<VcpTestStream, double>;
template class VcpArray<VcpTestStream, VString>;
template class VcpArray<VcpTestStream, VcpTestStreamInherit>;

namespace {

namespace am = pl::runtime::array_method;
namespace fake = pl::runtime::testing;
using fake::FakeDatabase;
using fake::FakeRecord;
using Strings = std::vector<std::string>;

constexpr char kStreamsGuid[] = "7c2c6db8-4ea6-4198-b899-3b7d7b04946b";  // streamsByName, as its class binds it
// Must equal the guid the record class binds realList to, because the keyless cases send through
// that member and compare the path with this text. The three guids below are bound by the tests
// themselves, so they only have to agree with their own cases.
constexpr char kRealListGuid[] = "2cf7ad59-c2d6-4b00-8472-1bf86d6e7304";
constexpr char kIntKeyedGuid[] = "0A1B2C3D-aaaa-4BBB-8ccc-0123456789AB";  // mixed case, sent as bound
constexpr char kRealKeyedGuid[] = "11111111-2222-4333-8444-555555555555";
constexpr char kRecordKeyedGuid[] = "99999999-8888-4777-8666-555555555555";

using pl::runtime::testing::kUnitRowMethod;
using pl::runtime::testing::Text;

// Makes a deep copy that the caller owns and must release with VariantClear when it holds text or
// a record. VariantInit has to come first, since VariantCopy clears its target before writing and
// would otherwise release whatever the uninitialised memory seems to hold.
VARIANT Owned(const fake::StoredVariant& value) {
  VARIANT copy;
  VariantInit(&copy);
  VariantCopy(&copy, &value.Get());
  return copy;
}

// A data share of three fake records: the owner of the arrays, and a key and
// a value record; arrays of every key kind bound to the owner.
struct Scene {
  // The members are built before this body runs, and wrapping a record may already call it, for
  // example to read its identifier. Clearing here lets the first call a test sees be the one it
  // made. Only the owner's list is cleared, not those of the key and value records.
  Scene() { owner_record->ClearCalls(); }

  const std::vector<fake::Call>& calls() const { return owner_record->calls(); }

  // Declaration order matters: the records come from the database, the proxies wrap the records,
  // and the arrays take the address of owner, so each group must stand after the one it uses.
  FakeDatabase database;
  FakeRecord* owner_record = database.MakeRecord(L"owner");
  FakeRecord* key_record = database.MakeRecord(L"key");
  FakeRecord* value_record = database.MakeRecord(L"value");
  VcpTestStreamInherit owner{owner_record, true};
  VcpTestStream key{key_record, true};
  VcpTestStream value{value_record, true};
  VcpTestStream no_record{nullptr, false};
  VcpArray<int, double> by_int{&owner, kIntKeyedGuid};
  VcpArray<double, VString> by_real{&owner, kRealKeyedGuid};
  VcpArray<VcpTestStream, int> by_record{&owner, kRecordKeyedGuid};
  // Built from the typed streamsByName, it sends to that member's property, so the untyped cases
  // expect kStreamsGuid in their path. It is not held to the member's kinds: the cases send I4 and
  // R8 values through it.
  VcpUntypedArray untyped{owner.streamsByName};
};

// One operation and the call it must leave behind. A null property means the call goes to the
// record itself by method name, without a property path, and the array's guid travels as the
// argument instead. Arguments are written as the fake describes them, type then value:
// RemoveAtLocation(-1) gives I4:-1, and an empty text key gives BSTR: with nothing after it.
struct WireCase {
  const char* name;
  std::function<void(Scene&)> run;
  const char* property;
  const char* method;
  Strings arguments;
};

const WireCase kWireCases[] = {
    // Text keys, record values (the member as its class bound it).
    {"Append", [](Scene& s) { s.owner.streamsByName.Append("k", s.value); }, kStreamsGuid, am::kAppend,
     {"BSTR:k", "DISPATCH:value"}},
    {"Clear true", [](Scene& s) { s.owner.streamsByName.Clear(true); }, kStreamsGuid, am::kClear, {"BOOL:1"}},
    {"Clear false", [](Scene& s) { s.owner.streamsByName.Clear(false); }, kStreamsGuid, am::kClear, {"BOOL:0"}},
    {"FindID", [](Scene& s) { s.owner.streamsByName.FindID("k"); }, kStreamsGuid, am::kFindID, {"BSTR:k"}},
    {"FindValue", [](Scene& s) { s.owner.streamsByName.FindValue(s.value); }, kStreamsGuid, am::kFindValue,
     {"DISPATCH:value"}},
    {"IDAtLocation", [](Scene& s) { s.owner.streamsByName.IDAtLocation(0); }, kStreamsGuid, am::kIDAtLocation,
     {"I4:0"}},
    {"InsertBeforeLocation", [](Scene& s) { s.owner.streamsByName.InsertBeforeLocation(2, "k", s.no_record); },
     kStreamsGuid, am::kInsertBeforeLocation, {"I4:2", "BSTR:k", "DISPATCH:<null>"}},
    {"Length", [](Scene& s) { s.owner.streamsByName.Length(); }, kStreamsGuid, am::kLength, {}},
    {"RemoveAt", [](Scene& s) { s.owner.streamsByName.RemoveAt(""); }, kStreamsGuid, am::kRemoveAt, {"BSTR:"}},
    {"RemoveAtLocation", [](Scene& s) { s.owner.streamsByName.RemoveAtLocation(-1); }, kStreamsGuid,
     am::kRemoveAtLocation, {"I4:-1"}},
    {"SetID", [](Scene& s) { s.owner.streamsByName.SetID(1, "k"); }, kStreamsGuid, am::kSetID, {"I4:1", "BSTR:k"}},
    {"SetValueAt", [](Scene& s) { s.owner.streamsByName.SetValueAt("k", s.value); }, kStreamsGuid,
     am::kSetValueAt, {"BSTR:k", "DISPATCH:value"}},
    {"SetValueAtLocation", [](Scene& s) { s.owner.streamsByName.SetValueAtLocation(3, s.value); }, kStreamsGuid,
     am::kSetValueAtLocation, {"I4:3", "DISPATCH:value"}},
    {"ValueAt", [](Scene& s) { s.owner.streamsByName.ValueAt("k"); }, kStreamsGuid, am::kValueAt, {"BSTR:k"}},
    {"ValueAtLocation", [](Scene& s) { s.owner.streamsByName.ValueAtLocation(4); }, kStreamsGuid,
     am::kValueAtLocation, {"I4:4"}},
    {"unitRowAt", [](Scene& s) { s.owner.streamsByName.unitRowAt("k"); }, kStreamsGuid, am::kUnitRowAt,
     {"BSTR:k"}},
    {"unitRowAtLocation", [](Scene& s) { s.owner.streamsByName.unitRowAtLocation(-5); }, kStreamsGuid,
     am::kUnitRowAtLocation, {"I4:-5"}},
    {"unitRow", [](Scene& s) { s.owner.streamsByName.unitRow(); }, nullptr, kUnitRowMethod,
     {std::string("BSTR:") + kStreamsGuid}},
    // Integer keys, real values.
    {"int Append", [](Scene& s) { s.by_int.Append(7, 2.5); }, kIntKeyedGuid, am::kAppend, {"I4:7", "R8:2.5"}},
    {"int RemoveAt", [](Scene& s) { s.by_int.RemoveAt(7); }, kIntKeyedGuid, am::kRemoveAt, {"I4:7"}},
    {"int FindValue", [](Scene& s) { s.by_int.FindValue(1e38); }, kIntKeyedGuid, am::kFindValue, {"R8:1e+38"}},
    // Real keys, text values.
    {"real FindID", [](Scene& s) { s.by_real.FindID(1.5); }, kRealKeyedGuid, am::kFindID, {"R8:1.5"}},
    {"real SetValueAt", [](Scene& s) { s.by_real.SetValueAt(1.5, "t"); }, kRealKeyedGuid, am::kSetValueAt,
     {"R8:1.5", "BSTR:t"}},
    {"real SetID", [](Scene& s) { s.by_real.SetID(0, 1e38); }, kRealKeyedGuid, am::kSetID,
     {"I4:0", "R8:1e+38"}},
    // No keys: VT_EMPTY still counts as an argument.
    {"keyless Append", [](Scene& s) { s.owner.realList.Append(VcpNoId(), 1.0); }, kRealListGuid, am::kAppend,
     {"EMPTY", "R8:1"}},
    {"keyless FindID", [](Scene& s) { s.owner.realList.FindID(VcpNoId()); }, kRealListGuid, am::kFindID,
     {"EMPTY"}},
    {"keyless InsertBeforeLocation", [](Scene& s) { s.owner.realList.InsertBeforeLocation(0, VcpNoId(), 2.0); },
     kRealListGuid, am::kInsertBeforeLocation, {"I4:0", "EMPTY", "R8:2"}},
    {"keyless SetID", [](Scene& s) { s.owner.realList.SetID(0, VcpNoId()); }, kRealListGuid, am::kSetID,
     {"I4:0", "EMPTY"}},
    {"keyless ValueAt", [](Scene& s) { s.owner.realList.ValueAt(VcpNoId()); }, kRealListGuid, am::kValueAt,
     {"EMPTY"}},
    {"keyless IDAtLocation", [](Scene& s) { s.owner.realList.IDAtLocation(1); }, kRealListGuid,
     am::kIDAtLocation, {"I4:1"}},
    // Record keys, with and without a record.
    {"record Append", [](Scene& s) { s.by_record.Append(s.key, 5); }, kRecordKeyedGuid, am::kAppend,
     {"DISPATCH:key", "I4:5"}},
    {"record FindID", [](Scene& s) { s.by_record.FindID(s.key); }, kRecordKeyedGuid, am::kFindID,
     {"DISPATCH:key"}},
    {"record RemoveAt without record", [](Scene& s) { s.by_record.RemoveAt(s.no_record); }, kRecordKeyedGuid,
     am::kRemoveAt, {"DISPATCH:<null>"}},
    {"record SetID", [](Scene& s) { s.by_record.SetID(0, s.key); }, kRecordKeyedGuid, am::kSetID,
     {"I4:0", "DISPATCH:key"}},
    {"record unitRowAt", [](Scene& s) { s.by_record.unitRowAt(s.no_record); }, kRecordKeyedGuid, am::kUnitRowAt,
     {"DISPATCH:<null>"}},
    // Untyped, on the property of a typed member.
    {"untyped Append",
     [](Scene& s) {
       // An I4 holds no resource, so this copy needs no VariantClear, unlike the text and record
       // copies in the cases below. The key is a temporary that lives until the end of the full
       // expression, long enough for the call to read its text.
       VARIANT value = Owned(fake::I4(1));
       s.untyped.Append(fake::Text(L"k").Get(), value);
     },
     kStreamsGuid, am::kAppend, {"BSTR:k", "I4:1"}},
    {"untyped FindID", [](Scene& s) { s.untyped.FindID(fake::Text(L"k").Get()); }, kStreamsGuid, am::kFindID,
     {"BSTR:k"}},
    {"untyped FindValue", [](Scene& s) { s.untyped.FindValue(fake::R8(2).Get()); }, kStreamsGuid,
     am::kFindValue, {"R8:2"}},
    {"untyped IDAtLocation",
     [](Scene& s) {
       VARIANT key = s.untyped.IDAtLocation(6);
       VariantClear(&key);
     },
     kStreamsGuid, am::kIDAtLocation, {"I4:6"}},
    {"untyped InsertBeforeLocation",
     [](Scene& s) {
       // VariantCopy adds a reference to the record, so the copy does not depend on the temporary
       // from fake::Dispatch. The caller still owns it after the call, and VariantClear gives the
       // reference back.
       VARIANT value = Owned(fake::Dispatch(s.value_record));
       s.untyped.InsertBeforeLocation(1, fake::Empty().Get(), value);
       VariantClear(&value);
     },
     kStreamsGuid, am::kInsertBeforeLocation, {"I4:1", "EMPTY", "DISPATCH:value"}},
    {"untyped Length", [](Scene& s) { s.untyped.Length(); }, kStreamsGuid, am::kLength, {}},
    {"untyped RemoveAt", [](Scene& s) { s.untyped.RemoveAt(fake::I4(3).Get()); }, kStreamsGuid, am::kRemoveAt,
     {"I4:3"}},
    {"untyped RemoveAtLocation", [](Scene& s) { s.untyped.RemoveAtLocation(0); }, kStreamsGuid,
     am::kRemoveAtLocation, {"I4:0"}},
    {"untyped SetID",
     [](Scene& s) {
       VARIANT key = Owned(fake::Text(L"n"));
       s.untyped.SetID(2, key);
       VariantClear(&key);
     },
     kStreamsGuid, am::kSetID, {"I4:2", "BSTR:n"}},
    {"untyped SetValueAt", [](Scene& s) { s.untyped.SetValueAt(fake::Text(L"k").Get(), fake::R8(4).Get()); },
     kStreamsGuid, am::kSetValueAt, {"BSTR:k", "R8:4"}},
    {"untyped SetValueAtLocation",
     [](Scene& s) {
       VARIANT value = Owned(fake::Text(L"v"));
       s.untyped.SetValueAtLocation(3, value);
       VariantClear(&value);
     },
     kStreamsGuid, am::kSetValueAtLocation, {"I4:3", "BSTR:v"}},
    {"untyped ValueAt",
     [](Scene& s) {
       VARIANT value = s.untyped.ValueAt(fake::Text(L"k").Get());
       VariantClear(&value);
     },
     kStreamsGuid, am::kValueAt, {"BSTR:k"}},
    {"untyped ValueAtLocation",
     [](Scene& s) {
       VARIANT value = s.untyped.ValueAtLocation(5);
       VariantClear(&value);
     },
     kStreamsGuid, am::kValueAtLocation, {"I4:5"}},
    {"untyped unitRowAtLocation", [](Scene& s) { s.untyped.unitRowAtLocation(8); }, kStreamsGuid,
     am::kUnitRowAtLocation, {"I4:8"}},
    {"untyped unitRow", [](Scene& s) { s.untyped.unitRow(); }, nullptr, kUnitRowMethod,
     {std::string("BSTR:") + kStreamsGuid}},
};

TEST(ArrayCallsTest, EachOperationIsOneCallOfItsMethodWithItsArguments) {
  for (const WireCase& c : kWireCases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    c.run(scene);
    // The entry unit-row forms may ask for the array's unit row after their own call.
    ASSERT_FALSE(scene.calls().empty());
    // Taking the front keeps a following unit-row request out of the comparison:
    // unitRowAtLocation(-5) is checked by its CallMethodPath with I4:-5, even if a CallMethod for
    // the whole array comes after it.
    const fake::Call& call = scene.calls().front();
    if (c.property == nullptr) {
      EXPECT_EQ(call.operation, "CallMethod");
      EXPECT_EQ(call.name, c.method);
    } else {
      EXPECT_EQ(call.operation, "CallMethodPath");
      // The path has exactly two steps, the property's guid and then the method name, both sent as
      // text. The guid is compared letter by letter, so kIntKeyedGuid must arrive in the mixed
      // case it was bound with.
      EXPECT_EQ(call.path, (Strings{std::string("BSTR:") + c.property, std::string("BSTR:") + c.method}));
    }
    EXPECT_EQ(call.arguments, c.arguments);
    EXPECT_FALSE(call.null_arguments);
  }
}

// A copy and an assigned array carry the binding: both send their calls to the owner of by_int
// under its guid. The assignment starts from an array bound to nothing and must return its own
// left side.
TEST(ArrayCallsTest, CopiesAndAssignmentsReachTheSameProperty) {
  Scene scene;
  VcpArray<int, double> copy(scene.by_int);
  VcpArray<int, double> assigned;
  EXPECT_EQ(&(assigned = scene.by_int), &assigned);
  copy.Length();
  assigned.Length();
  ASSERT_EQ(scene.calls().size(), 2u);
  for (const fake::Call& call : scene.calls()) EXPECT_EQ(call.path.front(), std::string("BSTR:") + kIntKeyedGuid);
}

// The answer the database gives, as each integer-valued operation reads it.
struct IntegerAnswerCase {
  const char* name;
  fake::StoredVariant answer;
  // When set, the call itself reports an error although an I4 answer of 5 is in place, so
  // expecting 99999999 shows that the answer of a failed call is not used.
  bool fails;
  int expected;
};

// Pairs each of the 7 answers with each of the 9 operations. Negative integers pass through
// unchanged, so -1 from FindID still means not found, and even a length of -3 is handed on. An I2
// or R8 holding 5 is not converted: it counts as no integer and gives 99999999.
TEST(ArrayCallsTest, IntegerResultsTakeOnlyVtI4) {
  const IntegerAnswerCase cases[] = {
      {"I4 location", fake::I4(5), false, 5},
      {"I4 -1", fake::I4(-1), false, -1},
      {"I4 negative length", fake::I4(-3), false, -3},
      {"I2", fake::I2(5), false, 99999999},
      {"R8", fake::R8(5), false, 99999999},
      {"EMPTY", fake::Empty(), false, 99999999},
      {"error", fake::I4(5), true, 99999999},
  };
  const std::pair<const char*, std::function<int(Scene&)>> operations[] = {
      {am::kLength, [](Scene& s) { return s.owner.streamsByName.Length(); }},
      {am::kFindID, [](Scene& s) { return s.owner.streamsByName.FindID("k"); }},
      {am::kFindValue, [](Scene& s) { return s.by_int.FindValue(1.0); }},
      {am::kLength, [](Scene& s) { return s.untyped.Length(); }},
      {am::kFindID, [](Scene& s) { return s.untyped.FindID(fake::I4(1).Get()); }},
      {am::kFindValue, [](Scene& s) { return s.untyped.FindValue(fake::I4(1).Get()); }},
      {am::kValueAt, [](Scene& s) { return s.owner.integersByName.ValueAt("k"); }},
      {am::kValueAtLocation, [](Scene& s) { return s.owner.integersByName.ValueAtLocation(0); }},
      {am::kIDAtLocation, [](Scene& s) { return s.by_int.IDAtLocation(0); }},
  };
  for (const IntegerAnswerCase& c : cases) {
    for (const auto& [method, run] : operations) {
      SCOPED_TRACE(std::string(c.name) + " to " + method);
      Scene scene;
      scene.owner_record->Answer(method, c.answer);
      // Fail is keyed by the operation, here CallMethodPath, while Answer is keyed by the method
      // name; that is why one line arranges the failure for all 9 operations.
      if (c.fails) scene.owner_record->Fail("CallMethodPath");
      EXPECT_EQ(run(scene), c.expected);
      EXPECT_EQ(scene.calls().size(), 1u);
    }
  }
}

TEST(ArrayCallsTest, ValueResultsTakeOnlyTheirOwnType) {
  Scene scene;
  FakeRecord* owner = scene.owner_record;
  // An answer stays in force until the next one for the same method, so one I4 of 2 serves both
  // reads below. The real array gives 1e38 rather than 2.0, and the text array gives the null
  // string rather than the text 2.
  owner->Answer(am::kValueAt, fake::I4(2));
  EXPECT_EQ(scene.owner.realsByName.ValueAt("k"), 1e38);
  EXPECT_EQ(Text(scene.owner.textsByName.ValueAt("k")), "<null>");
  owner->Answer(am::kValueAt, fake::R8(2.5));
  EXPECT_EQ(scene.owner.realsByName.ValueAt("k"), 2.5);
  EXPECT_EQ(scene.owner.integersByName.ValueAt("k"), 99999999);
  owner->Answer(am::kValueAtLocation, fake::Text(L"Zürich"));
  EXPECT_EQ(Text(scene.owner.textsByName.ValueAtLocation(0)), "Zürich");
  owner->Answer(am::kValueAtLocation, fake::NullText());
  EXPECT_EQ(Text(scene.owner.textsByName.ValueAtLocation(0)), "<null>");

  // Record values: only a VT_DISPATCH holding a record gives one.
  owner->Answer(am::kValueAt, fake::Dispatch(scene.value_record));
  EXPECT_EQ(scene.owner.streamsByName.ValueAt("k").Record(), scene.value_record);
  owner->Answer(am::kValueAt, fake::Dispatch(nullptr));
  EXPECT_EQ(scene.owner.streamsByName.ValueAt("k").Record(), nullptr);
  // The same record arrives here as VT_UNKNOWN. ReadArrayItem converts only VT_DISPATCH, leaves
  // its record pointer null for anything else and wraps that, so the result is a proxy without
  // record.
  owner->Answer(am::kValueAt, fake::Unknown(scene.value_record));
  EXPECT_EQ(scene.owner.streamsByName.ValueAt("k").Record(), nullptr);
  owner->Answer(am::kValueAt, fake::Text(L"value"));
  EXPECT_EQ(scene.owner.streamsByName.ValueAt("k").Record(), nullptr);

  // Keys read back by their kind.
  owner->Answer(am::kIDAtLocation, fake::R8(0.25));
  EXPECT_EQ(scene.by_real.IDAtLocation(0), 0.25);
  // The R8 of 0.25 is still in force, so three other key kinds now meet an answer that is not
  // theirs, and each gives its own missing value: 99999999, the null string and a proxy without
  // record.
  EXPECT_EQ(scene.by_int.IDAtLocation(0), 99999999);
  EXPECT_EQ(Text(scene.owner.streamsByName.IDAtLocation(0)), "<null>");
  EXPECT_EQ(scene.by_record.IDAtLocation(0).Record(), nullptr);
  owner->Answer(am::kIDAtLocation, fake::Dispatch(scene.key_record));
  EXPECT_EQ(scene.by_record.IDAtLocation(0).Record(), scene.key_record);

  // Untyped answers come back as the database gave them.
  owner->Answer(am::kValueAtLocation, fake::I2(9));
  // An integer array would turn this I2 into 99999999; the untyped one hands over type and value
  // as they came, and the VARIANT is the caller's to clear.
  VARIANT answer = scene.untyped.ValueAtLocation(0);
  EXPECT_EQ(fake::Describe(answer), "I2:9");
  VariantClear(&answer);
}

// The entry's unit row, by key and by location, given the database's answers
// for the entry and for the array as a whole.
struct UnitRowCase {
  // The two forms differ in when they ask for the array's unit row. By key only an entry answer of
  // 0 leads there; by location a missing, wrongly typed or failed entry answer does so too. With
  // entry 99999999 and array 4, unitRowAt gives 99999999 and unitRowAtLocation gives 4.
  const char* name;
  fake::StoredVariant entry;
  bool entry_fails;
  fake::StoredVariant array;
  bool array_fails;
  int by_key;
  int by_location;
};

// Entry 7 wins over array 4 in both forms, while entry 0 gives way to 4. Once the array is asked,
// its answer is final: 0 stays 0, and an error or an I2 gives 99999999.
TEST(ArrayCallsTest, EntryUnitRowsFallBackToTheArrays) {
  const UnitRowCase cases[] = {
      {"entry 0", fake::I4(0), false, fake::I4(4), false, 4, 4},
      {"entry 0, array 0", fake::I4(0), false, fake::I4(0), false, 0, 0},
      {"entry 7", fake::I4(7), false, fake::I4(4), false, 7, 7},
      {"entry missing", fake::I4(99999999), false, fake::I4(4), false, 99999999, 4},
      {"entry not an integer", fake::R8(5), false, fake::I4(4), false, 99999999, 4},
      {"entry error", fake::I4(7), true, fake::I4(4), false, 99999999, 4},
      {"entry 0, array error", fake::I4(0), false, fake::I4(4), true, 99999999, 99999999},
      {"entry 0, array I2", fake::I4(0), false, fake::I2(5), false, 99999999, 99999999},
  };
  for (const UnitRowCase& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    FakeRecord* owner = scene.owner_record;
    owner->Answer(am::kUnitRowAt, c.entry);
    owner->Answer(am::kUnitRowAtLocation, c.entry);
    owner->Answer(kUnitRowMethod, c.array);
    // The entry's request travels as CallMethodPath and the array's as CallMethod, so each can be
    // made to fail without touching the other.
    if (c.entry_fails) owner->Fail("CallMethodPath");
    if (c.array_fails) owner->Fail("CallMethod");
    EXPECT_EQ(scene.by_int.unitRowAt(3), c.by_key);
    EXPECT_EQ(scene.by_int.unitRowAtLocation(3), c.by_location);
    // This array is bound to another property than by_int, but the fake's answers go by method
    // name, so the same expectations apply. The untyped form follows the by-location rule.
    EXPECT_EQ(scene.untyped.unitRowAtLocation(3), c.by_location);
    // The array's unit row is asked for only after the entry's call.
    for (std::size_t i = 0; i < scene.calls().size(); ++i) {
      // All three operations record into one list, so an entry of 0 is expected to leave path call
      // and method call in turn. A CallMethod at index 0, or straight after another CallMethod,
      // would mean the array was asked without its entry being asked first.
      if (scene.calls()[i].operation != "CallMethod") continue;
      ASSERT_GT(i, 0u);
      EXPECT_EQ(scene.calls()[i - 1].operation, "CallMethodPath");
    }
  }
}

// Unlike the entry forms there is nothing to fall back to: 0 is returned as 0, and an answer that
// is not an I4, even the text 5, gives 99999999.
TEST(ArrayCallsTest, ArrayUnitRowTakesOnlyVtI4) {
  const std::pair<fake::StoredVariant, int> cases[] = {
      {fake::I4(0), 0}, {fake::I4(12), 12}, {fake::I2(5), 99999999}, {fake::R8(5), 99999999},
      {fake::Text(L"5"), 99999999}};
  for (const auto& [answer, expected] : cases) {
    SCOPED_TRACE(fake::Describe(answer.Get()));
    Scene scene;
    scene.owner_record->Answer(kUnitRowMethod, answer);
    EXPECT_EQ(scene.owner.realList.unitRow(), expected);
    EXPECT_EQ(scene.untyped.unitRow(), expected);
  }
}

// Copies of a record value read its identifier; nothing else may reach it.
long CallsBesidesIdentifierReads(const FakeRecord& record) {
  return std::count_if(record.calls().begin(), record.calls().end(),
                       [](const fake::Call& call) { return call.operation != "GetIdentifier"; });
}

// Every operation of a binding that reaches no record: missing values, no call.
void ExpectMissingEverywhere(VcpArray<VString, VcpTestStream>& streams, VcpArray<int, double>& reals,
                             VcpUntypedArray& untyped, const VcpTestStream& value) {
  streams.Append("k", value);
  streams.Clear(true);
  streams.InsertBeforeLocation(0, "k", value);
  streams.RemoveAt("k");
  streams.RemoveAtLocation(0);
  streams.SetID(0, "k");
  streams.SetValueAt("k", value);
  streams.SetValueAtLocation(0, value);
  EXPECT_EQ(streams.Length(), 99999999);
  EXPECT_EQ(streams.FindID("k"), 99999999);
  EXPECT_EQ(streams.FindValue(value), 99999999);
  EXPECT_EQ(Text(streams.IDAtLocation(0)), "<null>");
  EXPECT_EQ(streams.ValueAt("k").Record(), nullptr);
  EXPECT_EQ(streams.ValueAtLocation(0).Record(), nullptr);
  EXPECT_EQ(streams.unitRow(), 99999999);
  EXPECT_EQ(streams.unitRowAt("k"), 99999999);
  EXPECT_EQ(streams.unitRowAtLocation(0), 99999999);
  EXPECT_EQ(reals.ValueAt(1), 1e38);
  EXPECT_EQ(reals.IDAtLocation(0), 99999999);
  EXPECT_EQ(untyped.Length(), 99999999);
  EXPECT_EQ(untyped.unitRowAtLocation(0), 99999999);
  // The untyped array has no kind to choose a missing value by, so it answers VT_EMPTY. Such a
  // VARIANT owns nothing, which is why the loop only looks at vt and clears nothing.
  VARIANT answers[] = {untyped.ValueAt(fake::Text(L"k").Get()), untyped.ValueAtLocation(0),
                       untyped.IDAtLocation(0)};
  for (VARIANT& answer : answers) EXPECT_EQ(answer.vt, VT_EMPTY);
}

// The value does have a record while the owner has none, so the value record would show a call
// made by mistake or a reference not given back.
TEST(ArrayCallsTest, AnOwnerWithoutRecordSendsNothing) {
  FakeDatabase database;
  FakeRecord* value_record = database.MakeRecord(L"value");
  const VcpTestStream value(value_record, true);
  VcpTestStream owner(nullptr, false);
  VcpArray<int, double> reals(&owner, kIntKeyedGuid);
  VcpUntypedArray untyped(owner.streamsByName);
  value_record->ClearCalls();
  // Taken once the proxy already holds the record, so an equal count at the end means that any
  // reference taken on the way was released again.
  const ULONG references = value_record->References();
  ExpectMissingEverywhere(owner.streamsByName, reals, untyped, value);
  EXPECT_EQ(CallsBesidesIdentifierReads(*value_record), 0);
  EXPECT_EQ(value_record->References(), references);
}

// These arrays were never given an owner, which is one step short of an owner without record. Both
// states must look the same to a caller, hence the shared ExpectMissingEverywhere.
TEST(ArrayCallsTest, ABindingNeverBoundSendsNothing) {
  FakeDatabase database;
  FakeRecord* value_record = database.MakeRecord(L"value");
  const VcpTestStream value(value_record, true);
  VcpArray<VString, VcpTestStream> streams;
  VcpArray<int, double> reals;
  VcpUntypedArray untyped;
  value_record->ClearCalls();
  const ULONG references = value_record->References();
  ExpectMissingEverywhere(streams, reals, untyped, value);
  EXPECT_EQ(CallsBesidesIdentifierReads(*value_record), 0);
  EXPECT_EQ(value_record->References(), references);
}

}  // namespace
