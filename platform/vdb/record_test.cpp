/*
 * Drives records through their COM interfaces and checks both the HRESULT and the VARIANT type
 * that come back. Most tests open a top with Create, obtain records with Lookup, then write, read
 * and call methods on them through the shared helpers, going to RecordObject directly only where
 * the interface cannot show or set something. Records take their variables and bases from the
 * class registry, so ReflectionTest registers two classes of its own before each test. The schema
 * tests use that registry without a top and depend on the order in which tables reach it.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <cwctype>

#include "platform/vdb/errors.h"
#include "platform/vdb/record.h"
#include "platform/vdb/schema.h"
#include "platform/vdb/test_support.h"

namespace pl::vdb::testing {
namespace {

// Names and identifiers are GUID text that must match in either case; Lower and Upper turn one
// constant into both spellings.
std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}
std::wstring Upper(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

using RecordTest = EngineTest;

// One call serves two purposes: a class GUID makes a new record each time, so two lookups of the
// same class differ, while a record's own GUID finds that record again.
TEST_F(RecordTest, LookupByClassMakesNewRecordsAndByRecordGuidFindsThem) {
  ComPtr<IVdbTop> top = Create();
  ComPtr<IVdbRecord> first = Lookup(top.Get(), Upper(kTestStreamClass));
  ComPtr<IVdbRecord> second = Lookup(top.Get(), Lower(kTestStreamClass));
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.Get(), second.Get());
  const std::wstring id = Identifier(first.Get());
  // 36 characters is the bare GUID form: 32 hex digits and 4 hyphens, with no braces.
  EXPECT_EQ(id.size(), 36u);
  EXPECT_NE(id, Identifier(second.Get()));

  EXPECT_EQ(Lookup(top.Get(), Upper(id)).Get(), first.Get());
  EXPECT_EQ(Lookup(top.Get(), Lower(id)).Get(), first.Get());

  // A well-formed GUID that names nothing, malformed text and an empty string all give a null
  // record.
  for (const wchar_t* unknown : {L"11111111-2222-3333-4444-555555555555", L"not a guid", L""}) {
    EXPECT_FALSE(Lookup(top.Get(), unknown)) << unknown;
  }

  // The pointer in `first` outlives the deletion. Lookup no longer finds the record and its values
  // answer kVdbRecordGone, but it must still be able to tell its identifier.
  EXPECT_EQ(CallMethod(first.Get(), kDelete, {}).hr, S_OK);
  EXPECT_FALSE(Lookup(top.Get(), id));
  EXPECT_EQ(GetValue(first.Get(), kReal).hr, kVdbRecordGone);
  EXPECT_EQ(Identifier(first.Get()), id);
}

TEST_F(RecordTest, TopAndRecordsAnswerTheirInterfaces) {
  ComPtr<IVdbTop> top = Create();
  EXPECT_TRUE(top.As<IVdbNotifyRequest>());
  EXPECT_TRUE(top.As<IDispatch>());
  ComPtr<IVdbRecord> record;
  ASSERT_EQ(top->GetTopRecord(record.Receive()), S_OK);
  ASSERT_TRUE(record);
  EXPECT_TRUE(record.As<IDispatch>());
  EXPECT_TRUE(record.As<IVdbRecord>());
  // The top and its top record are separate objects, so the record must not lead back to the top
  // through QueryInterface.
  EXPECT_FALSE(record.As<IVdbTop>());
}

// Guards against remembering a name by the address of its BSTR: here the address stays the same
// while the text changes, and each read must follow the text.
TEST_F(RecordTest, ANameReusedInPlaceNamesItsNewProperty) {
  ComPtr<IVdbTop> top = Create();
  ComPtr<IVdbRecord> record = Lookup(top.Get(), kTestStreamClass);
  ASSERT_EQ(SetValue(record.Get(), kReal, Var::Real(1.5)), S_OK);
  ASSERT_EQ(SetValue(record.Get(), kText, Var::Text(L"FEED")), S_OK);
  const UniqueBstr name(std::wstring_view{kReal});
  Var value;
  ASSERT_EQ(record->GetValue(name.Get(), nullptr, value.out()), S_OK);
  EXPECT_EQ(value.vt(), VT_R8);
  // The copy leaves the BSTR's length prefix and terminator untouched, so it works only because
  // both names have the same length.
  std::wmemcpy(name.Get(), kText, std::wcslen(kText));  // same buffer, other property
  Var other;
  ASSERT_EQ(record->GetValue(name.Get(), nullptr, other.out()), S_OK);
  EXPECT_EQ(other.text(), L"FEED");
  // `x` is not a hex digit, so the name is now malformed. An answer kept from the earlier reads
  // would return a value here instead of E_INVALIDARG.
  name.Get()[0] = L'x';
  Var refused;
  EXPECT_EQ(record->GetValue(name.Get(), nullptr, refused.out()), E_INVALIDARG);
}

TEST_F(RecordTest, ValuesReadBackAsWritten) {
  ComPtr<IVdbTop> top = Create();
  ComPtr<IVdbRecord> record = Lookup(top.Get(), kTestStreamClass);
  struct Case {
    const char* name;
    Var written;
    VARTYPE read_type;
  };
  // All four cases are written to the same property, kReal, so the type read back follows the last
  // value written and not the property. The flag must stay last, because the check after the loop
  // reads it.
  Case cases[] = {
      {"real", Var::Real(2.5), VT_R8},
      {"integer", Var::Integer(-7), VT_I4},
      {"text", Var::Text(L"FEED"), VT_BSTR},
      {"flag", Var::Flag(1), VT_BOOL},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(SetValue(record.Get(), kReal, c.written), S_OK) << c.name;
    CallResult read = GetValue(record.Get(), Upper(kReal));
    ASSERT_EQ(read.hr, S_OK) << c.name;
    ASSERT_EQ(read.value.vt(), c.read_type) << c.name;
  }
  EXPECT_NE(GetValue(record.Get(), kReal).value.get().boolVal, 0);

  // By COM convention a null BSTR is an empty string. It has to read back as empty text, which
  // differs from the VT_EMPTY of a property without a value.
  Var null_text;
  VARIANT* raw = null_text.out();
  raw->vt = VT_BSTR;
  raw->bstrVal = nullptr;
  ASSERT_EQ(SetValue(record.Get(), kText, null_text), S_OK);
  EXPECT_EQ(GetValue(record.Get(), kText).value.text(), L"");

  // Writing an empty VARIANT clears the property. A cleared property and a well-formed name that
  // was never written both read as VT_EMPTY, while text that is no GUID is refused.
  ASSERT_EQ(SetValue(record.Get(), kText, Var()), S_OK);
  EXPECT_EQ(GetValue(record.Get(), kText).value.vt(), VT_EMPTY);
  EXPECT_EQ(GetValue(record.Get(), L"11111111-2222-3333-4444-555555555555").value.vt(), VT_EMPTY);
  EXPECT_EQ(GetValue(record.Get(), L"oops").hr, E_INVALIDARG);

  // VT_ERROR stands for a variant type that cannot be stored; the write is refused with a type
  // mismatch.
  Var unsupported;
  unsupported.out()->vt = VT_ERROR;
  EXPECT_EQ(SetValue(record.Get(), kText, unsupported), DISP_E_TYPEMISMATCH);
}

TEST_F(RecordTest, QualifiedViewsAreSeparateAndAPlainClearEmptiesThem) {
  ComPtr<IVdbTop> top = Create();
  ComPtr<IVdbRecord> record = Lookup(top.Get(), kTestStreamClass);
  // Builds the two-part name: property GUID first, then qualifier. The returned holder is a
  // temporary that lives until the end of the full expression, so the pointer from Get() is good
  // only for the call it is passed to.
  const auto qualified = [&](const wchar_t* qualifier) {
    const Var property = Var::Text(kReal);
    const Var name = Var::Text(qualifier);
    return pl::com::ScopedSafeArray(MakeArray({&property.get(), &name.get()}));
  };
  const Var calculated = Var::Real(1.5);
  ASSERT_EQ(record->SetQualifiedValue(qualified(L"Calculated").Get(), calculated.get()), S_OK);
  // Writing the plain value after the calculated one shows that they do not share storage: the
  // calculated view must still read 1.5, not 9.0.
  ASSERT_EQ(SetValue(record.Get(), kReal, Var::Real(9.0)), S_OK);

  Var read;
  ASSERT_EQ(record->GetQualifiedValue(qualified(L"calculated").Get(), read.out()), S_OK);
  EXPECT_EQ(read.vt(), VT_R8);
  EXPECT_EQ(read.get().dblVal, 1.5);
  // `Input` is a known qualifier with nothing written under it, so it reads as empty; `Other` is
  // not a qualifier at all and is an error.
  ASSERT_EQ(record->GetQualifiedValue(qualified(L"Input").Get(), read.out()), S_OK);
  EXPECT_EQ(read.vt(), VT_EMPTY);
  EXPECT_EQ(record->GetQualifiedValue(qualified(L"Other").Get(), read.out()), E_INVALIDARG);

  // Clearing works across views although writing does not: emptying the plain property also
  // removes the calculated 1.5.
  ASSERT_EQ(SetValue(record.Get(), kReal, Var()), S_OK);
  ASSERT_EQ(record->GetQualifiedValue(qualified(L"Calculated").Get(), read.out()), S_OK);
  EXPECT_EQ(read.vt(), VT_EMPTY);
}

TEST_F(RecordTest, AQualifiedValueWrittenAgainReplacesTheFirst) {
  ComPtr<IVdbTop> top = Create();
  ComPtr<IVdbRecord> record = Lookup(top.Get(), kTestStreamClass);
  const Var property = Var::Text(kReal);
  const Var calculated = Var::Text(L"Calculated");
  const pl::com::ScopedSafeArray name(MakeArray({&property.get(), &calculated.get()}));
  ASSERT_EQ(record->SetQualifiedValue(name.Get(), Var::Real(1.5).get()), S_OK);
  ASSERT_EQ(record->SetQualifiedValue(name.Get(), Var::Real(2.5).get()), S_OK);
  // Counts the stored entries, because reading 2.5 alone would not tell a replacement from a
  // second entry hiding the first. With two entries, the clear below could uncover 1.5 again.
  EXPECT_EQ(RecordObject::FromInterface(record.Get())->qualified_values().size(), 1u);

  Var read;
  ASSERT_EQ(record->GetQualifiedValue(name.Get(), read.out()), S_OK);
  ASSERT_EQ(read.vt(), VT_R8);
  EXPECT_EQ(read.get().dblVal, 2.5);
  ASSERT_EQ(record->SetQualifiedValue(name.Get(), Var().get()), S_OK);
  ASSERT_EQ(record->GetQualifiedValue(name.Get(), read.out()), S_OK);
  EXPECT_EQ(read.vt(), VT_EMPTY) << "one clear leaves nothing behind";
}

TEST_F(RecordTest, ReferencesReadBackAndForeignObjectsAreRefused) {
  ComPtr<IVdbTop> top = Create();
  ComPtr<IVdbRecord> feed = Lookup(top.Get(), kTestStreamClass);
  ComPtr<IVdbRecord> product = Lookup(top.Get(), kTestStreamClass);
  ASSERT_EQ(SetValue(feed.Get(), kReference, Var::Record(product.Get())), S_OK);
  EXPECT_EQ(GetReference(feed.Get(), kReference).Get(), product.Get());
  EXPECT_EQ(GetValue(feed.Get(), kReference).value.vt(), VT_DISPATCH);
  // Asking for a reference where no value was written gives null.
  EXPECT_FALSE(GetReference(feed.Get(), kReal));

  // A second top has its own records. A reference to one of them is refused, and the refused write
  // must leave the earlier reference to `product` in place.
  ComPtr<IVdbTop> other = Create("other.vds");
  ComPtr<IVdbRecord> stranger = Lookup(other.Get(), kTestStreamClass);
  EXPECT_EQ(SetValue(feed.Get(), kReference, Var::Record(stranger.Get())), E_INVALIDARG);
  EXPECT_EQ(GetReference(feed.Get(), kReference).Get(), product.Get());

  // A null record pointer is accepted as a value and reads back as no record.
  ASSERT_EQ(SetValue(feed.Get(), kReference, Var::Record(nullptr)), S_OK);
  EXPECT_FALSE(GetReference(feed.Get(), kReference));
}

// Registers a small hierarchy for the reflection methods: TestChild derives from TestParent, which
// derives from the class that the runtime table calls VcpBase.
class ReflectionTest : public EngineTest {
 protected:
  static constexpr char kParent[] = "7d3c0d1e-0000-4000-8000-000000000001";
  static constexpr char kChild[] = "7d3c0d1e-0000-4000-8000-000000000002";
  // These wide constants repeat the property GUIDs spelled out in SetUp; each pair must be changed
  // together.
  static constexpr wchar_t kCost[] = L"7d3c0d1e-0000-4000-8000-0000000000a1";
  static constexpr wchar_t kCount[] = L"7d3c0d1e-0000-4000-8000-0000000000a2";
  static constexpr wchar_t kLabel[] = L"7d3c0d1e-0000-4000-8000-0000000000a3";

  void SetUp() override {
    EngineTest::SetUp();
    // Only Cost fills in the last three fields. Count and Label leave them at their defaults, so
    // the tests can tell a described variable from a bare one.
    static constexpr VariableSpec parent_variables[] = {
        {"Cost", "7d3c0d1e-0000-4000-8000-0000000000a1", "r", 12, "Equipment Cost", "COST"},
    };
    static constexpr VariableSpec child_variables[] = {
        {"Count", "7d3c0d1e-0000-4000-8000-0000000000a2", "i"},
        {"Label", "7d3c0d1e-0000-4000-8000-0000000000a3", "c"},
    };
    // SetUp runs before each test while the registry belongs to the process, so registering the
    // same class GUID again has to succeed.
    ASSERT_TRUE(Schema::Register({"TestParent", kParent, "04EFB39B-F3E2-451F-8D03-914319B89772", parent_variables}).ok());
    ASSERT_TRUE(Schema::Register({"TestChild", kChild, kParent, child_variables}).ok());
  }
};

TEST_F(ReflectionTest, VariablesOfTheClassAndItsBasesAnswerByLocation) {
  ComPtr<IVdbTop> top = Create();
  ComPtr<IVdbRecord> record = Lookup(top.Get(), pl::com::NarrowToWide(kChild));
  ASSERT_TRUE(record);
  ASSERT_EQ(SetValue(record.Get(), kCost, Var::Real(250.0)), S_OK);
  ASSERT_EQ(SetValue(record.Get(), kLabel, Var::Text(L"P-100")), S_OK);

  CallResult count = CallMethod(record.Get(), L"21de9bf1-c9a5-41e5-b3be-2c8b63397a3c", {});
  ASSERT_EQ(count.value.vt(), VT_I4);
  // One variable inherited from TestParent plus two of TestChild's own.
  EXPECT_EQ(count.value.get().lVal, 3);

  struct Expected {
    const wchar_t* id;
    const wchar_t* guid;
    const wchar_t* type;
  };
  // Base variables come first, each class in table order: Cost is location 0, Count 1 and Label 2.
  const Expected expected[] = {{L"Cost", kCost, L"r"}, {L"Count", kCount, L"i"}, {L"Label", kLabel, L"c"}};
  for (LONG location = 0; location < 3; ++location) {
    const Var where = Var::Integer(location);
    const Expected& e = expected[location];
    EXPECT_EQ(CallMethod(record.Get(), L"e8f4019e-b756-4257-a889-ceb57b477aab", {&where}).value.text(), e.id);
    EXPECT_EQ(CallMethod(record.Get(), L"e931d7e9-be61-434c-9776-1afe6e76530c", {&where}).value.text(), e.guid);
    EXPECT_EQ(CallMethod(record.Get(), L"a0df097f-c7c9-4ca4-8052-426cdfc4450e", {&where}).value.text(), e.type);
  }
  // The same value can be reached by location or by variable name: location 0 is Cost, which holds
  // 250, and `Label` gives both its text and its location, 2.
  const Var first = Var::Integer(0);
  CallResult value = CallMethod(record.Get(), L"8d807cf8-38e2-44f7-958b-4a56cfabcd31", {&first});
  ASSERT_EQ(value.value.vt(), VT_R8);
  EXPECT_EQ(value.value.get().dblVal, 250.0);
  const Var label = Var::Text(L"Label");
  EXPECT_EQ(CallMethod(record.Get(), L"7625742a-12c9-4038-839c-ebadff7bb126", {&label}).value.text(), L"P-100");
  EXPECT_EQ(CallMethod(record.Get(), L"7a428b8a-c4ab-4a82-85cb-536c55e7bd0c", {&label}).value.get().lVal, 2);

  // Locations start at 0, so with three variables 3 is the first one out of range.
  const Var outside = Var::Integer(3);
  EXPECT_EQ(CallMethod(record.Get(), L"8d807cf8-38e2-44f7-958b-4a56cfabcd31", {&outside}).hr, DISP_E_BADINDEX);

  // These three methods take the property GUID, here in upper case, and answer from the class
  // table, not from the record's values.
  const Var cost = Var::Text(Upper(kCost));
  EXPECT_EQ(CallMethod(record.Get(), L"E418B3BF-CE7E-4158-93C8-4D4E7DB6FC56", {&cost}).value.get().lVal, 12);
  EXPECT_EQ(CallMethod(record.Get(), L"61a2b5f8-725c-445d-b68f-3e4957d3d3ca", {&cost}).value.text(), L"Equipment Cost");
  EXPECT_EQ(CallMethod(record.Get(), L"606098A3-FB0E-49BB-9675-C406B3ECF2BD", {&cost}).value.text(), L"COST");
  // Count was registered without these fields, so the answers are empty text and 0, not errors.
  const Var count_guid = Var::Text(kCount);
  EXPECT_EQ(CallMethod(record.Get(), L"61a2b5f8-725c-445d-b68f-3e4957d3d3ca", {&count_guid}).value.text(), L"");
  EXPECT_EQ(CallMethod(record.Get(), L"e418b3bf-ce7e-4158-93c8-4d4e7db6fc56", {&count_guid}).value.get().lVal, 0);
}

TEST_F(ReflectionTest, ARecordsOwnVariablesAnswerAfterItsClasss) {
  ComPtr<IVdbTop> top = Create();
  ComPtr<IVdbRecord> record = Lookup(top.Get(), pl::com::NarrowToWide(kChild));
  ASSERT_TRUE(record);
  RecordObject* engine_record = RecordObject::FromInterface(record.Get());
  // Extra variables belong to this one record, not to its class, and are added through the engine
  // object.
  engine_record->AddExtraVariable({L"ShellDiameter", L"r", Value{0.8}});
  engine_record->AddExtraVariable({L"TubeMaterial", L"c", Value{std::wstring(L" CS ")}});

  // Three class variables and two extras make 5. The extras follow the class's, so ShellDiameter
  // is location 3 and TubeMaterial location 4.
  EXPECT_EQ(CallMethod(record.Get(), L"21de9bf1-c9a5-41e5-b3be-2c8b63397a3c", {}).value.get().lVal, 5);
  const Var fourth = Var::Integer(3);
  const Var fifth = Var::Integer(4);
  EXPECT_EQ(CallMethod(record.Get(), L"e8f4019e-b756-4257-a889-ceb57b477aab", {&fourth}).value.text(),
            L"ShellDiameter");
  EXPECT_EQ(CallMethod(record.Get(), L"a0df097f-c7c9-4ca4-8052-426cdfc4450e", {&fifth}).value.text(), L"c");
  EXPECT_EQ(CallMethod(record.Get(), L"8d807cf8-38e2-44f7-958b-4a56cfabcd31", {&fourth}).value.get().dblVal, 0.8);
  // The text comes back with its surrounding spaces; nothing is trimmed.
  EXPECT_EQ(CallMethod(record.Get(), L"8d807cf8-38e2-44f7-958b-4a56cfabcd31", {&fifth}).value.text(), L" CS ");
  // An extra variable has a name but no property GUID, so that question gets empty text.
  EXPECT_EQ(CallMethod(record.Get(), L"e931d7e9-be61-434c-9776-1afe6e76530c", {&fourth}).value.text(), L"");
  const Var name = Var::Text(L"TubeMaterial");
  EXPECT_EQ(CallMethod(record.Get(), L"7a428b8a-c4ab-4a82-85cb-536c55e7bd0c", {&name}).value.get().lVal, 4);
  EXPECT_EQ(CallMethod(record.Get(), L"7625742a-12c9-4038-839c-ebadff7bb126", {&name}).value.text(), L" CS ");
  const Var outside = Var::Integer(5);
  EXPECT_EQ(CallMethod(record.Get(), L"8d807cf8-38e2-44f7-958b-4a56cfabcd31", {&outside}).hr, DISP_E_BADINDEX);
}

TEST_F(ReflectionTest, CastsObjectTypesAndUnknownMethods) {
  ComPtr<IVdbTop> top = Create();
  ComPtr<IVdbRecord> record = Lookup(top.Get(), pl::com::NarrowToWide(kChild));
  const wchar_t* can_cast = L"5ff7aee2-5679-46eb-a8e6-e205b961539e";
  // The target may be a class name or a class GUID in either case. The class itself, its parent
  // and the root of the chain answer true. VcpBlock shares that root but is not on the chain, and
  // an unknown name is a plain false.
  for (const auto& [target, expected] : {std::pair{L"TestParent", true}, std::pair{L"VcpBase", true},
                                         std::pair{L"7D3C0D1E-0000-4000-8000-000000000002", true},
                                         std::pair{L"VcpBlock", false}, std::pair{L"Nothing", false}}) {
    const Var name = Var::Text(target);
    CallResult cast = CallMethod(record.Get(), can_cast, {&name});
    ASSERT_EQ(cast.value.vt(), VT_BOOL) << target;
    EXPECT_EQ(cast.value.get().boolVal != 0, expected) << target;
  }
  const wchar_t* object_type = L"3458a085-2781-4d09-af89-24c171c35d42";
  // Until a record type is set, the object type is the class name; afterwards the record type
  // takes its place.
  EXPECT_EQ(CallMethod(record.Get(), object_type, {}).value.text(), L"TestChild");
  ASSERT_EQ(SetRecordType(record.Get(), L"RadFrac"), S_OK);
  EXPECT_EQ(CallMethod(record.Get(), object_type, {}).value.text(), L"RadFrac");

  // The simulator's own methods, and those of other classes, are not the engine's to carry out.
  CallResult missing = CallMethod(record.Get(), L"0a6fe07d-09e4-4602-bfac-278da5fcf2d6", {});
  EXPECT_EQ(missing.hr, DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(missing.value.vt(), VT_EMPTY);
  // The test stream answers this method in the next test; TestChild does not derive from that
  // class, so here it is unknown.
  EXPECT_EQ(CallMethod(record.Get(), L"3282cae7-4e34-4482-82a5-51c31e5afa6b", {}).hr, DISP_E_MEMBERNOTFOUND);
}

TEST_F(RecordTest, TestStreamKeepsItsPressureAndConnectedStream) {
  ComPtr<IVdbTop> top = Create();
  ComPtr<IVdbRecord> stream = Lookup(top.Get(), L"05019012-6EA9-44BD-97FE-BF69232C3E87");  // derived class
  ComPtr<IVdbRecord> other = Lookup(top.Get(), kTestStreamClass);
  // Nothing has been set yet, so the answer is empty. Writing 0.0 next shows that a stored zero is
  // kept apart from no value.
  EXPECT_EQ(CallMethod(stream.Get(), L"3282cae7-4e34-4482-82a5-51c31e5afa6b", {}).value.vt(), VT_EMPTY);
  const Var pressure = Var::Real(0.0);
  ASSERT_EQ(CallMethod(stream.Get(), L"192915a8-a480-4225-8437-ae072d69f302", {&pressure}).hr, S_OK);
  CallResult read = CallMethod(stream.Get(), L"3282cae7-4e34-4482-82a5-51c31e5afa6b", {});
  ASSERT_EQ(read.value.vt(), VT_R8);
  EXPECT_EQ(read.value.get().dblVal, 0.0);

  const Var connected = Var::Record(other.Get());
  ASSERT_EQ(CallMethod(stream.Get(), L"8b4989ce-1437-4e0d-8c62-7c6b58e17382", {&connected}).hr, S_OK);
  CallResult back = CallMethod(stream.Get(), L"bbe77761-0bc9-4696-883a-6e37b20f2033", {});
  ASSERT_EQ(back.value.vt(), VT_DISPATCH);
  // The VARIANT carries an IDispatch pointer, so the record is converted to that interface before
  // the addresses are compared.
  EXPECT_EQ(back.value.get().pdispVal, static_cast<IDispatch*>(other.Get()));
  EXPECT_EQ(CallMethod(stream.Get(), L"24cf9e5f-5a19-4e30-89f6-18ff6156fab5", {}).value.text(), Identifier(stream.Get()));
}

TEST_F(RecordTest, ManagerIsMadeOnlyWhileRegistered) {
  // Creation must fail while the class is unregistered and must leave the pointer null.
  UnregisterEngine();
  ComPtr<IVdbManager> manager;
  EXPECT_TRUE(FAILED(CoCreateInstance(CLSID_VdbManager(), nullptr, CLSCTX_INPROC_SERVER, IidOf<IVdbManager>(),
                                      reinterpret_cast<void**>(manager.Receive()))));
  EXPECT_FALSE(manager);
  RegisterEngine();
  // Registering twice in a row must do no harm. The manager made afterwards has exactly one
  // reference, the caller's.
  RegisterEngine();
  EXPECT_EQ(CoCreateInstance(CLSID_VdbManager(), nullptr, CLSCTX_INPROC_SERVER, IidOf<IVdbManager>(),
                             reinterpret_cast<void**>(manager.Receive())),
            S_OK);
  EXPECT_EQ(RefCount(manager.Get()), 1u);
}

// Tables handed over at load are registered, in the order they came, before
// anything else reads or writes the registry.
TEST(SchemaTest, TablesHandedOverAreRegisteredInOrderBeforeTheRegistryIsUsed) {
  static constexpr char kShared[] = "7d3c0d1e-0000-4000-8000-000000000011";
  static constexpr char kOther[] = "7d3c0d1e-0000-4000-8000-000000000012";
  static constexpr VariableSpec first_variables[] = {{"First", "7d3c0d1e-0000-4000-8000-0000000000b1", "r"}};
  static constexpr VariableSpec second_variables[] = {{"Second", "7d3c0d1e-0000-4000-8000-0000000000b2", "i"}};
  static constexpr RecordClassSpec first[] = {{"HandedFirst", kShared, "", first_variables},
                                              {"HandedOther", kOther, "", {}}};
  static constexpr RecordClassSpec second[] = {{"HandedSecond", kShared, "", second_variables}};
  // kShared appears in both tables, so the order of these two calls decides which entry is left.
  Schema::RegisterBeforeFirstUse(first, "first");
  Schema::RegisterBeforeFirstUse(second, "second");
  const RecordClass* shared = Schema::Find(KeyFromLiteral(kShared));
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->name, L"HandedSecond");
  // The later entry replaces the earlier one whole: one variable, Second, and not First and Second
  // merged. HandedOther has a GUID of its own and stays.
  ASSERT_EQ(shared->variables.size(), 1u);
  EXPECT_EQ(shared->variables[0].id, L"Second");
  EXPECT_NE(Schema::FindByName(L"HandedOther"), nullptr);

  // A class registered after a table is handed over replaces the table's.
  static constexpr RecordClassSpec third[] = {{"HandedThird", kOther, "", {}}};
  Schema::RegisterBeforeFirstUse(third, "third");
  // Register has to take in the waiting table before its own class. Were the table applied later,
  // HandedThird would overwrite RegisteredFourth.
  ASSERT_TRUE(Schema::Register({"RegisteredFourth", kOther, "", {}}).ok());
  EXPECT_EQ(Schema::Find(KeyFromLiteral(kOther))->name, L"RegisteredFourth");
}

TEST(SchemaDeathTest, AMalformedTableHandedOverStopsTheProcessNamingItsFamily) {
  static constexpr RecordClassSpec broken[] = {{"Broken", "not-a-guid", "", {}}};
  // The statement runs in a child process, so the broken table never reaches this process's
  // registry. Find is there only to make the registry read its tables; the key it asks for does
  // not matter.
  EXPECT_DEATH(
      {
        Schema::RegisterBeforeFirstUse(broken, "broken");
        static_cast<void>(Schema::Find(KeyFromLiteral("7d3c0d1e-0000-4000-8000-000000000013")));
      },
      "broken record class table: record class \"Broken\": malformed class GUID \"not-a-guid\"");
}

}  // namespace
}  // namespace pl::vdb::testing
