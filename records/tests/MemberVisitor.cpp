/*
 * Carries each visited member through the same path: Begin checks its binding and hands out the
 * next index, then the overload for its type acts on the mode. The expected value is computed from
 * that index alone, so a write pass and a later read pass agree only if each starts with a fresh
 * visitor and visits the members in the same order. Reference members cannot be computed this way
 * and go through the shared map instead. Read-back looks twice, through the member and through the
 * owner under the data's GUID, because a wrongly bound member could still read back its own write.
 */
#include "records/tests/MemberVisitor.h"

#include <cmath>

#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "runtime/core/VString.h"
#include "runtime/records/VcpBase.h"
#include "runtime/testing/FakeDatabase.h"

namespace pl::records::testing {
namespace {

using pl::runtime::testing::Describe;

// Values distinct for every member index, so that two members bound to one
// property cannot both read back what was written to them.
double RealFor(int index) { return 1000.5 + index; }
int IntegerFor(int index) { return 7000 + index; }
std::string TextFor(int index) { return "text " + std::to_string(index); }
// A flag has only two values, so it goes by parity: index 4 gives true, index 5 false.
bool FlagFor(int index) { return index % 2 == 0; }

std::string Described(const pl::runtime::testing::StoredVariant& value) { return Describe(value.Get()); }

// Marks a null text as "<null>", which keeps a missing value apart from an empty one and avoids
// building a string from a null pointer. The characters are copied out before the local text is
// destroyed.
std::string TextOf(VcpString& member) {
  VString text = member;
  const char* narrow = text.CValue();
  return narrow == nullptr ? "<null>" : narrow;
}

}  // namespace

// Returns the index before raising it: the first member gets 0, and after the last one visited()
// equals the number of members. Failed checks do not stop the visit, so later members keep their
// numbers.
int MemberVisitor::Begin(const VcpVariableBase& member, const char* guid) {
  EXPECT_EQ(BindingOf::GuidOf(member), guid) << "member " << index_ << " is bound to another property";
  EXPECT_EQ(BindingOf::OwnerOf(member), &owner_) << Where(guid) << " is bound to another object";
  return index_++;
}

std::string MemberVisitor::Where(const char* guid) const {
  return "member " + std::to_string(index_) + " (" + guid + ")";
}

// Needs the top given to the constructor. The local object goes at the return, so the result must
// hold a reference of its own, which is why the pointer is not adopted.
pl::com::ComPtr<IVdbRecord> MemberVisitor::NewRecord() {
  VcpBase made(top_);
  EXPECT_NE(made.Record(), nullptr) << "the top made no record";
  return pl::com::ComPtr<IVdbRecord>(made.Record());
}

std::string MemberVisitor::RawValue(const char* guid) {
  wchar_t* text = nullptr;
  pl::com::ScopedVariant value;
  *value.Get() = owner_.GetValue(guid, &text);
  // GetValue also hands out a text through its second argument. Adopting it frees it on both
  // return paths.
  const pl::com::UniqueBstr freed = pl::com::UniqueBstr::Adopt(text);
  // The engine may keep a flag in either true form; only its truth counts here.
  if (value->vt == VT_BOOL) return value->boolVal != 0 ? "BOOL:1" : "BOOL:0";
  return Describe(*value.Get());
}

// The reference that GetReference returns belongs to the caller. Adopt takes it over without
// adding another, and the returned pointer releases it.
pl::com::ComPtr<IVdbRecord> MemberVisitor::RawReference(const char* guid) {
  return pl::com::ComPtr<IVdbRecord>::Adopt(owner_.GetReference(guid));
}

void MemberVisitor::CheckReference(int index, const char* guid, IVdbRecord* read) {
  if (mode_ == Mode::kReadMissing) {
    EXPECT_EQ(read, nullptr) << Where(guid);
    // Leaves before the map is used, since a kReadMissing visitor may be made without one.
    return;
  }
  // at() throws for an index without an entry, so kReadBack needs the map that a kWrite pass in
  // the same order has filled.
  IVdbRecord* expected = references_->at(index).Get();
  EXPECT_EQ(read, expected) << Where(guid);
  EXPECT_EQ(RawReference(guid).Get(), expected) << Where(guid);
}

void MemberVisitor::operator()(VcpReal& member, const char* guid) {
  const int index = Begin(member, guid);
  switch (mode_) {
    case Mode::kCheckBindings:
      break;
    case Mode::kWrite:
      member = RealFor(index);
      break;
    case Mode::kReadBack:
      // Exact comparison is fine: values such as 1003.5 for index 3 have an exact double form.
      EXPECT_EQ(static_cast<double>(member), RealFor(index)) << Where(guid);
      EXPECT_EQ(RawValue(guid), Described(pl::runtime::testing::R8(RealFor(index)))) << Where(guid);
      break;
    case Mode::kReadMissing:
      EXPECT_EQ(static_cast<double>(member), 1e38) << Where(guid);
      break;
  }
}

void MemberVisitor::operator()(VcpInteger& member, const char* guid) {
  const int index = Begin(member, guid);
  switch (mode_) {
    case Mode::kCheckBindings:
      break;
    case Mode::kWrite:
      member = IntegerFor(index);
      break;
    case Mode::kReadBack:
      EXPECT_EQ(static_cast<int>(member), IntegerFor(index)) << Where(guid);
      EXPECT_EQ(RawValue(guid), Described(pl::runtime::testing::I4(IntegerFor(index)))) << Where(guid);
      break;
    case Mode::kReadMissing:
      // The missing integer is 99999999 rather than 0, so a stored zero stays distinguishable from
      // no value.
      EXPECT_EQ(static_cast<int>(member), 99999999) << Where(guid);
      break;
  }
}

void MemberVisitor::operator()(VcpString& member, const char* guid) {
  const int index = Begin(member, guid);
  switch (mode_) {
    case Mode::kCheckBindings:
      break;
    case Mode::kWrite:
      // The temporary string lives only to the end of this statement, so the member cannot keep
      // the pointer.
      member = TextFor(index).c_str();
      break;
    case Mode::kReadBack:
      EXPECT_EQ(TextOf(member), TextFor(index)) << Where(guid);
      EXPECT_EQ(RawValue(guid), "BSTR:" + TextFor(index)) << Where(guid);
      break;
    case Mode::kReadMissing:
      EXPECT_EQ(TextOf(member), "<null>") << Where(guid);
      break;
  }
}

void MemberVisitor::operator()(VcpBool& member, const char* guid) {
  const int index = Begin(member, guid);
  switch (mode_) {
    case Mode::kCheckBindings:
      break;
    case Mode::kWrite:
      member = FlagFor(index);
      break;
    case Mode::kReadBack:
      EXPECT_EQ(static_cast<bool>(member), FlagFor(index)) << Where(guid);
      // RawValue reduces either true form to "BOOL:1", so the expected side is built from 1 and
      // not from VARIANT_TRUE.
      EXPECT_EQ(RawValue(guid), Described(pl::runtime::testing::Bool(FlagFor(index) ? 1 : 0))) << Where(guid);
      break;
    case Mode::kReadMissing:
      // A missing flag reads the same as a stored false.
      EXPECT_FALSE(static_cast<bool>(member)) << Where(guid);
      break;
  }
}

void MemberVisitor::operator()(VcpCalcInputReal& member, const char* guid) {
  // The three views share one property and count as one member.
  EXPECT_EQ(BindingOf::GuidOf(member.calculated), guid) << Where(guid);
  EXPECT_EQ(BindingOf::OwnerOf(member.calculated), &owner_) << Where(guid);
  EXPECT_EQ(BindingOf::GuidOf(member.input), guid) << Where(guid);
  EXPECT_EQ(BindingOf::OwnerOf(member.input), &owner_) << Where(guid);
  const int index = Begin(member.value, guid);
  switch (mode_) {
    case Mode::kCheckBindings:
      break;
    case Mode::kWrite:
      member.value = RealFor(index);
      // The opposite sign tells the views apart: for index 3 the plain value is 1003.5 and the
      // input -1003.5. As the input is written last, one that landed in the plain slot would spoil
      // the value read back.
      member.input = -RealFor(index);
      break;
    case Mode::kReadBack:
      EXPECT_EQ(static_cast<double>(member.value), RealFor(index)) << Where(guid);
      EXPECT_EQ(static_cast<double>(member.input), -RealFor(index)) << Where(guid);
      // Read without a qualifier, so this must be the plain value and not the negated input.
      EXPECT_EQ(RawValue(guid), Described(pl::runtime::testing::R8(RealFor(index)))) << Where(guid);
      break;
    case Mode::kReadMissing:
      EXPECT_EQ(static_cast<double>(member.value), 1e38) << Where(guid);
      EXPECT_EQ(static_cast<double>(member.calculated), 1e38) << Where(guid);
      EXPECT_EQ(static_cast<double>(member.input), 1e38) << Where(guid);
      break;
  }
}

}  // namespace pl::records::testing
