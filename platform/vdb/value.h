// The values the engine stores: nothing, a real, an integer, a flag, a text
// or a record. A stored record is held by a RecordRef, which owns exactly one
// reference to it, so that a record's count shows honestly how often the
// data share refers to it.
#pragma once

#include <string>
#include <variant>

#include "platform/vdb/VdbComInterfaces.h"

namespace pl::vdb {

class DataShare;
class RecordObject;

// One counted reference to a record of the engine.
class RecordRef {
 public:
  RecordRef() = default;
  // Takes a reference of its own (none for null).
  explicit RecordRef(RecordObject* record);
  RecordRef(const RecordRef& other);
  RecordRef(RecordRef&& other) noexcept;
  RecordRef& operator=(RecordRef other) noexcept;
  ~RecordRef();

  RecordObject* get() const { return record_; }
  RecordObject* operator->() const { return record_; }
  explicit operator bool() const { return record_ != nullptr; }
  friend bool operator==(const RecordRef& a, const RecordRef& b) { return a.record_ == b.record_; }

 private:
  RecordObject* record_ = nullptr;
};

struct Value {
  std::variant<std::monostate, double, LONG, bool, std::wstring, RecordRef> data;

  bool empty() const { return std::holds_alternative<std::monostate>(data); }
  friend bool operator==(const Value&, const Value&) = default;
};

// Reads a value a caller hands in: VT_EMPTY/VT_NULL, VT_I2, VT_I4, VT_R8,
// VT_BOOL (non-zero is true), VT_BSTR (null is ""), VT_DISPATCH/VT_UNKNOWN
// holding a record of `share` or null. Anything else fails with a description.
HRESULT ValueFromVariant(const VARIANT& variant, const DataShare& share, Value* value);

// Fills an out VARIANT: records as VT_DISPATCH with a reference for the
// caller (a deleted record reads as null), flags as VT_BOOL.
HRESULT ValueToVariant(const Value& value, VARIANT* variant);

// "VT_R8" and the like, for descriptions.
std::wstring VariantTypeName(VARTYPE type);

}  // namespace pl::vdb
