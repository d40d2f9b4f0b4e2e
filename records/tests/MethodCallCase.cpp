/*
 * Derives call arguments from their position and turns results of unlike types into text, so that
 * one table of strings can check methods of any signature. The overloads of Outcome are chosen by
 * the method's return type.
 */
#include "records/tests/MethodCallCase.h"

#include <cstdio>

#include "runtime/testing/FakeDatabase.h"

namespace pl::records::testing {

VString MethodArguments::Text(int position) { return VString(("text" + std::to_string(position)).c_str()); }

// The caller owns the allocated text and has to clear the VARIANT.
VARIANT MethodArguments::Variant(int position) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BSTR;
  value.bstrVal = SysAllocString(pl::com::NarrowToWide("variant" + std::to_string(position)).c_str());
  return value;
}

IVdbRecord* MethodArguments::NewRecord(int position) {
  IVdbRecord* record = database_.MakeRecord(L"arg" + std::to_wstring(position));
  // Kept as a plain pointer without a reference, so the list does not disturb the reference counts
  // that the tests compare.
  records_.push_back(record);
  return record;
}

std::string Outcome() { return "void"; }

std::string Outcome(VString text) { return text.CValue() == nullptr ? "<null>" : text.CValue(); }

std::string Outcome(int value) { return std::to_string(value); }

std::string Outcome(double value) {
  // "%g" keeps six significant digits at most, so 2.5 gives "2.5" and 1e38 gives "1e+38", well
  // within the buffer.
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string Outcome(bool value) { return value ? "true" : "false"; }

std::string Outcome(const VcpBaseRecord& record) {
  if (record.Record() == nullptr) return "<none>";
  // The count includes the reference held by the proxy itself.
  return std::string(record.Guid()) + " with " + std::to_string(VcpBaseRecord::CurrentRefCount(record.Record())) +
         " references";
}

std::string Outcome(VARIANT value) {
  std::string described = pl::runtime::testing::Describe(value);
  // The parameter is a bitwise copy that shares the caller's text, so the caller must not clear
  // its own VARIANT afterwards.
  VariantClear(&value);
  return described;
}

}  // namespace pl::records::testing
