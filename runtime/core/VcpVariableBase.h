// VcpVariableBase: the binding of one property member to its record: the
// property's GUID text and the wrapper that owns the member. A binding owns
// nothing; its owner must outlive every use of it. A default-constructed
// binding has no owner and acts as a binding on a wrapper without record.
// Copies bind the same property of the same owner. Also holds the
// conversions between object-model values and the VARIANTs of the database.
#pragma once

#include <atomic>

#include "platform/com/variant.h"
#include "platform/export.h"
#include "platform/vdb/VdbComInterfaces.h"
#include "runtime/core/InternedName.h"
#include "runtime/core/NarrowText.h"
#include "runtime/core/OwnedVariant.h"

class VcpBaseRecord;
class VcpNoId;
class VString;

class PL_EXPORT VcpVariableBase {
 public:
  VcpVariableBase() = default;
  VcpVariableBase(VcpBaseRecord* owner, const char* guid);
  VcpVariableBase(const VcpVariableBase& other);
  VcpVariableBase& operator=(const VcpVariableBase& other);
  ~VcpVariableBase() = default;

  // Binds to `owner`'s property `guid` (cut to 63 characters; null gives "").
  void Initialize(VcpBaseRecord* owner, const char* guid);

  // The simulator A access name of the property; the empty string (not the
  // null string) when the database gives no text.
  VString FmAccessName();

  // Value to VARIANT. The target is made empty first without freeing what it
  // held; afterwards it owns its value and the caller clears it.
  static void ValueToVariant(int value, VARIANT& target);
  static void ValueToVariant(double value, VARIANT& target);
  // VT_BSTR; a null text gives the empty text. Raises E_OUTOFMEMORY.
  static void ValueToVariant(const char* value, VARIANT& target);
  // VT_BOOL holding 1 or 0.
  static void ValueToVariant(bool value, VARIANT& target);
  // VT_DISPATCH with the wrapper's record and a reference of its own (null without record).
  static void ValueToVariant(const VcpBaseRecord& value, VARIANT& target);
  static void ValueToVariant(const VString& value, VARIANT& target);
  // VT_EMPTY.
  static void ValueToVariant(const VcpNoId& value, VARIANT& target);
  // As the wrapper form, for a wrapper passed untyped.
  static void RecordToVariant(void* record, VARIANT& value);

  // VARIANT to value: store the value in the second argument and return it.
  // The VARIANT is neither changed nor freed. Another type gives the missing value.
  static int VariantToValue(const VARIANT& value, int& target);
  static double VariantToValue(const VARIANT& value, double& target);
  static bool VariantToValue(const VARIANT& value, bool& target);
  // The text of a VT_BSTR, else the null string.
  static VString VariantToValue(const VARIANT& value, VString& target);
  // The text of a VT_BSTR cut on a character boundary to `size - 1` bytes,
  // else the empty text. Writes nothing when `size` is below 1.
  static char* VariantToValue(const VARIANT& value, char* buffer, int size);
  // The record of a VT_DISPATCH or VT_UNKNOWN value, with a reference for the caller.
  static IVdbRecord* VariantToValue(const VARIANT& value, IVdbRecord*& target);
  // The record of a VT_DISPATCH value only, with a reference for the caller;
  // `target` is not touched.
  static IVdbRecord* VariantToValue(const VARIANT& value, VcpBaseRecord& target);
  static VcpNoId& VariantToValue(const VARIANT& value, VcpNoId& target);

 protected:
  VcpBaseRecord* Owner() const { return owner_; }
  const char* PropertyGuid() const { return guid_; }

  // The property's value through the owner (the caller clears it);
  // VT_EMPTY without an owner.
  VARIANT ReadOwnerValue() const;
  // Writes through the owner; nothing without an owner.
  void WriteOwnerValue(const VARIANT& value) const;
  // The property's value converted to T.
  template <typename T>
  T ReadOwnerValueAs() const {
    const pl::runtime::OwnedVariant value(ReadOwnerValue());
    T converted{};
    return VariantToValue(value.Get(), converted);
  }
  // Writes `value` converted to a VARIANT.
  template <typename T>
  void WriteOwnerValueAs(const T& value) const {
    pl::runtime::OwnedVariant converted;
    ValueToVariant(value, converted.Get());
    WriteOwnerValue(converted.Get());
  }
  // Writes VT_EMPTY.
  void ClearOwnerValue() const;
  // True when the value read is VT_EMPTY or VT_NULL.
  bool OwnerValueIsNull() const;
  // A method of the owner's record; VT_EMPTY without an owner.
  VARIANT CallOwnerMethod(const char* method, int count, const VARIANT* arguments) const;
  // The unit-table row of the property, 99999999 when there is none.
  int PropertyUnitRow() const;

 private:
  // The interned form of guid_, looked up at the first read or write; null
  // while not looked up, and always when guid_ is no GUID text.
  const pl::runtime::InternedName* InternedGuid() const;

  char guid_[pl::runtime::kGuidFieldSize] = {};
  VcpBaseRecord* owner_ = nullptr;
  mutable std::atomic<const pl::runtime::InternedName*> interned_{nullptr};
};
