// Test support: a visitor of a record object's members, each handed over with
// the property GUID the schema data gives it (the generated VisitMembers
// functions call it, a class's inherited members first). Depending on its mode
// it checks that every member is bound to the object under that GUID, writes a
// value distinct for every member, reads those values back (through the member
// and straight from the record under the data's GUID), or checks that every
// member reads its missing value.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/vdb/VdbComInterfaces.h"
#include "runtime/arrays/VcpArray.h"
#include "runtime/core/VcpBaseRecord.h"
#include "runtime/core/VcpVariableBase.h"
#include "runtime/properties/VcpBool.h"
#include "runtime/properties/VcpCalcInputReal.h"
#include "runtime/properties/VcpInteger.h"
#include "runtime/properties/VcpReal.h"
#include "runtime/properties/VcpReference.h"
#include "runtime/properties/VcpString.h"

namespace pl::records::testing {

// What a binding holds: its property GUID text and its owner.
struct BindingOf : VcpVariableBase {
  static std::string GuidOf(const VcpVariableBase& binding) { return (binding.*&BindingOf::PropertyGuid)(); }
  static const VcpBaseRecord* OwnerOf(const VcpVariableBase& binding) { return (binding.*&BindingOf::Owner)(); }
};

// The records written into the reference members of one object, by member
// index, so that a later pass (on the same or another object) can read them back.
using WrittenReferences = std::map<int, pl::com::ComPtr<IVdbRecord>>;

class MemberVisitor {
 public:
  enum class Mode { kCheckBindings, kWrite, kReadBack, kReadMissing };

  // `owner` is the object whose members are visited. kWrite makes the records
  // that reference members are set to in `top` and notes them in `references`;
  // kReadBack expects them there.
  MemberVisitor(Mode mode, VcpBaseRecord& owner, IVdbTop* top = nullptr, WrittenReferences* references = nullptr)
      : mode_(mode), owner_(owner), top_(top), references_(references) {}

  void operator()(VcpReal& member, const char* guid);
  void operator()(VcpInteger& member, const char* guid);
  void operator()(VcpString& member, const char* guid);
  void operator()(VcpBool& member, const char* guid);
  void operator()(VcpCalcInputReal& member, const char* guid);

  template <typename T>
  void operator()(VcpReference<T>& member, const char* guid) {
    const int index = Begin(member, guid);
    if (mode_ == Mode::kWrite) {
      const pl::com::ComPtr<IVdbRecord> target = NewRecord();
      member = T(target.Get(), true);
      (*references_)[index] = target;
    } else if (mode_ != Mode::kCheckBindings) {
      const T read = member;
      CheckReference(index, guid, read.Record());
    }
  }

  // Arrays are checked as bindings only: their operations belong to the array layer.
  template <typename K, typename V>
  void operator()(VcpArray<K, V>& member, const char* guid) {
    Begin(member, guid);
  }

  int visited() const { return index_; }

 private:
  // Checks the binding; gives the member's index in the visit.
  int Begin(const VcpVariableBase& member, const char* guid);
  std::string Where(const char* guid) const;
  pl::com::ComPtr<IVdbRecord> NewRecord();
  // Checks a reference member's read: the record written (and the one the
  // record holds under `guid`), or none for kReadMissing.
  void CheckReference(int index, const char* guid, IVdbRecord* read);
  // The owner's record's value and reference under `guid`, read without the member.
  std::string RawValue(const char* guid);
  pl::com::ComPtr<IVdbRecord> RawReference(const char* guid);

  Mode mode_;
  VcpBaseRecord& owner_;
  IVdbTop* top_;
  WrittenReferences* references_;
  int index_ = 0;
};

}  // namespace pl::records::testing
