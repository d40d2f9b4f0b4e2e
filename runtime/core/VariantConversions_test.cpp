/*
 * Checks the static conversions of VcpVariableBase in both directions. Written values are compared
 * as short descriptions such as "I4:7", which show type and content together. Reads are checked
 * for matching types, for the substitutes given otherwise, and for the bounds of text buffers. The
 * record tests count references, since a leaked or missing one would not show in the values.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/core/VString.h"
#include "runtime/core/VcpBaseRecord.h"
#include "runtime/core/VcpNoId.h"
#include "runtime/core/VcpVariableBase.h"
#include "runtime/testing/FakeDatabase.h"

namespace {

using pl::runtime::testing::Describe;
using pl::runtime::testing::FakeDatabase;
using pl::runtime::testing::StoredVariant;
namespace fake = pl::runtime::testing;

// Writes into a fresh VARIANT, which a conversion requires, and describes it before the scoped
// holder frees it.
template <typename T>
std::string Written(const T& value) {
  pl::com::ScopedVariant target;
  VcpVariableBase::ValueToVariant(value, *target.Get());
  return Describe(*target.Get());
}

TEST(VariantConversionTest, WritesEachTypeAsTheDatabaseExpects) {
  EXPECT_EQ(Written(7), "I4:7");
  EXPECT_EQ(Written(2.5), "R8:2.5");
  EXPECT_EQ(Written(true), "BOOL:1");
  EXPECT_EQ(Written(false), "BOOL:0");
  EXPECT_EQ(Written("abc"), "BSTR:abc");
  // A null char pointer gives empty text, whereas the null VString two lines below keeps its null
  // BSTR.
  EXPECT_EQ(Written(static_cast<const char*>(nullptr)), "BSTR:");
  EXPECT_EQ(Written(VString("wide")), "BSTR:wide");
  EXPECT_EQ(Written(VString()), "BSTR:<null>");
  EXPECT_EQ(Written(VcpNoId()), "EMPTY");
  EXPECT_EQ(Written(VcpBaseRecord(nullptr, true)), "DISPATCH:<null>");
}

TEST(VariantConversionTest, ReadsOnlyTheMatchingTypeElseTheMissingValue) {
  struct Case {
    StoredVariant value;
    int as_int;
    double as_double;
    bool as_bool;
  };
  // Each value is read as all three types, so a row has at most one real result and substitutes in
  // the other columns.
  const Case cases[] = {
      {fake::I4(1), 1, 1e38, false},
      {fake::R8(1.5), 99999999, 1.5, false},
      {fake::Bool(-1), 99999999, 1e38, true},
      {fake::Bool(1), 99999999, 1e38, true},
      {fake::Bool(0), 99999999, 1e38, false},
      {fake::Text(L"1"), 99999999, 1e38, false},
      {fake::Empty(), 99999999, 1e38, false},
      {fake::Null(), 99999999, 1e38, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.value.Get()));
    int i = 0;
    double d = 0;
    // Starts as true, so that the rows expecting false prove the target was written.
    bool b = true;
    EXPECT_EQ(VcpVariableBase::VariantToValue(c.value.Get(), i), c.as_int);
    EXPECT_EQ(i, c.as_int);
    EXPECT_EQ(VcpVariableBase::VariantToValue(c.value.Get(), d), c.as_double);
    EXPECT_EQ(VcpVariableBase::VariantToValue(c.value.Get(), b), c.as_bool);
    EXPECT_EQ(b, c.as_bool);
  }
}

TEST(VariantConversionTest, ReadsTextIntoAStringOrABoundedBuffer) {
  const StoredVariant abc = fake::Text(L"abc");
  VString target("old");
  VString result = VcpVariableBase::VariantToValue(abc.Get(), target);
  EXPECT_STREQ(result.CValue(), "abc");
  EXPECT_STREQ(target.CValue(), "abc");
  // The target still holds "abc" here, so this also shows that a mismatch removes the old text.
  VcpVariableBase::VariantToValue(fake::I4(3).Get(), target);
  EXPECT_EQ(target.WValue(), nullptr) << "a non-text value gives the null string";

  struct Case {
    StoredVariant value;
    int size;
    const char* expected;
  };
  // The size includes the terminator: "abc" into 3 bytes leaves room for "ab". In "a€b" the euro
  // sign takes three bytes, so the two bytes available hold only "a".
  const Case cases[] = {
      {fake::Text(L"abc"), 3, "ab"},
      {fake::Text(L"abc"), 10, "abc"},
      {fake::Text(L"abc"), 1, ""},
      {fake::Text(L"a€b"), 3, "a"},  // never half a character
      {fake::NullText(), 5, ""},
      {fake::I4(12), 5, ""},
  };
  for (const Case& c : cases) {
    char buffer[16];
    // The fill keeps leftovers in the buffer from passing for a correct result, above all where
    // empty text is expected.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(VcpVariableBase::VariantToValue(c.value.Get(), buffer, c.size), buffer);
    EXPECT_STREQ(buffer, c.expected) << Describe(c.value.Get()) << " into " << c.size;
  }
}

TEST(VariantConversionTest, BufferReadWithoutRoomWritesNothing) {
  const StoredVariant abc = fake::Text(L"abc");
  char buffer[4] = {'k', 'e', 'e', 'p'};
  for (int size : {0, -1}) {
    // The pointer lies inside the buffer, so a stray write on either side of it would spoil the
    // word.
    EXPECT_EQ(VcpVariableBase::VariantToValue(abc.Get(), buffer + 1, size), buffer + 1);
    EXPECT_EQ(std::string(buffer, 4), "keep");
  }
}

TEST(VariantConversionTest, RecordsComeBackWithAReferenceForTheCaller) {
  FakeDatabase database;
  auto* record = database.MakeRecord(L"rec");
  const StoredVariant as_unknown = fake::Unknown(static_cast<IVdbRecord*>(record));
  const StoredVariant as_dispatch = fake::Dispatch(record);
  // Counted after both VARIANTs took their references, so later differences come from the reads
  // alone.
  const ULONG held = record->References();

  IVdbRecord* out = nullptr;
  VcpBaseRecord wrapper(nullptr, true);
  EXPECT_EQ(VcpVariableBase::VariantToValue(as_unknown.Get(), out), record);
  EXPECT_EQ(out, record);
  VcpBaseRecord::ReleaseRecord(out);
  // The wrapper argument selects the stricter overload, which accepts VT_DISPATCH only.
  EXPECT_EQ(VcpVariableBase::VariantToValue(as_unknown.Get(), wrapper), nullptr) << "VT_UNKNOWN is not a record here";
  IVdbRecord* from_dispatch = VcpVariableBase::VariantToValue(as_dispatch.Get(), wrapper);
  EXPECT_EQ(from_dispatch, record);
  // The first read's reference was released above and the refused read took none, which leaves
  // just the one from VT_DISPATCH.
  EXPECT_EQ(record->References(), held + 1);
  VcpBaseRecord::ReleaseRecord(from_dispatch);
  // The read returns the record and leaves the wrapper without one.
  EXPECT_EQ(wrapper.Record(), nullptr);

  EXPECT_EQ(VcpVariableBase::VariantToValue(fake::Dispatch(nullptr).Get(), out), nullptr);
  EXPECT_EQ(VcpVariableBase::VariantToValue(fake::I4(1).Get(), out), nullptr);
  EXPECT_EQ(record->References(), held);
}

TEST(VariantConversionTest, WritingARecordTakesOneReferenceForTheVariant) {
  FakeDatabase database;
  auto* record = database.MakeRecord(L"rec");
  VcpBaseRecord wrapper(record, true);
  // The wrapper's own reference is already included, because it was made with add_ref true.
  const ULONG before = record->References();
  {
    pl::com::ScopedVariant value;
    VcpVariableBase::ValueToVariant(wrapper, *value.Get());
    EXPECT_EQ(Describe(*value.Get()), "DISPATCH:rec");
    EXPECT_EQ(record->References(), before + 1);
    pl::com::ScopedVariant untyped;
    VcpVariableBase::RecordToVariant(&wrapper, *untyped.Get());
    EXPECT_EQ(record->References(), before + 2);
  }
  // Both VARIANTs have been cleared at the end of the scope, and each gave back exactly one
  // reference.
  EXPECT_EQ(record->References(), before);
}

}  // namespace
