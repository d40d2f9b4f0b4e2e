// The static value conversions of VcpVariableBase.
#include <cstring>
#include <string>

#include "platform/com/text.h"
#include "runtime/core/VString.h"
#include "runtime/core/VcpBaseRecord.h"
#include "runtime/core/VcpNoId.h"
#include "runtime/core/VcpVariableBase.h"

namespace {

// What a read gives when the type does not match; IntegerResult and RealResult return the same
// numbers. A stored value equal to one of them cannot be told from a mismatch.
constexpr int kMissingInteger = 99999999;
constexpr double kMissingReal = 1e38;

}  // namespace

// Like the other overloads, this initialises the target without freeing it, so the target must not
// own anything yet.
void VcpVariableBase::ValueToVariant(int value, VARIANT& target) {
  VariantInit(&target);
  target.vt = VT_I4;
  target.lVal = value;
}

void VcpVariableBase::ValueToVariant(double value, VARIANT& target) {
  VariantInit(&target);
  target.vt = VT_R8;
  target.dblVal = value;
}

void VcpVariableBase::ValueToVariant(const char* value, VARIANT& target) {
  VariantInit(&target);
  // Converts before the type is set, so a failed allocation leaves an empty VARIANT behind. A null
  // pointer becomes a BSTR of length 0.
  BSTR text = pl::runtime::NarrowToBstr(value).Release();
  target.vt = VT_BSTR;
  target.bstrVal = text;
}

void VcpVariableBase::ValueToVariant(bool value, VARIANT& target) {
  VariantInit(&target);
  target.vt = VT_BOOL;
  target.boolVal = value ? 1 : 0;
}

void VcpVariableBase::ValueToVariant(const VcpBaseRecord& value, VARIANT& target) {
  VariantInit(&target);
  IVdbRecord* record = value.Record();
  // Clearing the VARIANT releases the record, so the VARIANT needs a reference of its own. A
  // wrapper without a record gives VT_DISPATCH with a null pointer.
  VcpBaseRecord::AddRefRecord(record);
  target.vt = VT_DISPATCH;
  target.pdispVal = record;
}

// Unlike a null char pointer, the null string stays null here: a VT_BSTR with no BSTR.
void VcpVariableBase::ValueToVariant(const VString& value, VARIANT& target) {
  VariantInit(&target);
  BSTR text = nullptr;
  if (BSTR source = value.WValue(); source != nullptr) {
    // The VString's BSTR may be shared with other strings, while the VARIANT frees the one it
    // holds, hence the copy.
    text = SysAllocStringLen(source, SysStringLen(source));
    if (text == nullptr) _com_issue_error(E_OUTOFMEMORY);
  }
  target.vt = VT_BSTR;
  target.bstrVal = text;
}

void VcpVariableBase::ValueToVariant(const VcpNoId&, VARIANT& target) { VariantInit(&target); }

void VcpVariableBase::RecordToVariant(void* record, VARIANT& value) {
  if (record == nullptr) {
    VariantInit(&value);
    value.vt = VT_DISPATCH;
    return;
  }
  // `record` must point to a VcpBaseRecord, not to the IVdbRecord inside one.
  ValueToVariant(*static_cast<const VcpBaseRecord*>(record), value);
}

int VcpVariableBase::VariantToValue(const VARIANT& value, int& target) {
  // Only VT_I4 counts: a VT_I2 of 7 gives 99999999 here, although IntegerResult would return 7.
  target = value.vt == VT_I4 ? static_cast<int>(value.lVal) : kMissingInteger;
  return target;
}

double VcpVariableBase::VariantToValue(const VARIANT& value, double& target) {
  target = value.vt == VT_R8 ? value.dblVal : kMissingReal;
  return target;
}

bool VcpVariableBase::VariantToValue(const VARIANT& value, bool& target) {
  // Any non-zero boolVal is true, so both -1 and 1 are, but a VT_I4 of 1 is false here.
  target = value.vt == VT_BOOL && value.boolVal != 0;
  return target;
}

VString VcpVariableBase::VariantToValue(const VARIANT& value, VString& target) {
  target = &value;
  return target;
}

char* VcpVariableBase::VariantToValue(const VARIANT& value, char* buffer, int size) {
  if (buffer == nullptr || size < 1) return buffer;
  std::string text;
  if (value.vt == VT_BSTR) text = pl::runtime::BstrToNarrow(value.bstrVal);
  pl::runtime::CopyBounded(buffer, static_cast<std::size_t>(size), std::string_view(text));
  return buffer;
}

IVdbRecord* VcpVariableBase::VariantToValue(const VARIANT& value, IVdbRecord*& target) {
  target = nullptr;
  IUnknown* held = nullptr;
  if (value.vt == VT_DISPATCH) held = value.pdispVal;
  if (value.vt == VT_UNKNOWN) held = value.punkVal;
  // QueryInterface adds a reference that passes to the caller, who must release or adopt it, as
  // RecordResult does.
  if (held != nullptr && FAILED(held->QueryInterface(IidOf<IVdbRecord>(), reinterpret_cast<void**>(&target)))) {
    target = nullptr;
  }
  return target;
}

// The wrapper only selects this overload and is not changed; the caller gets the reference.
// VT_UNKNOWN is refused here, unlike in the overload above.
IVdbRecord* VcpVariableBase::VariantToValue(const VARIANT& value, VcpBaseRecord&) {
  if (value.vt != VT_DISPATCH) return nullptr;
  IVdbRecord* record = nullptr;
  return VariantToValue(value, record);
}

VcpNoId& VcpVariableBase::VariantToValue(const VARIANT&, VcpNoId& target) { return target; }
