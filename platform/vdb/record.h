// RecordObject: one record of a data share, handed out as IVdbRecord. It
// keeps its GUID, its class, an optional type text set apart from the class,
// and a compact bag of properties keyed by property GUID: scalar values,
// references (each holding one reference to its record), arrays of
// (key, value) entries and the calculated and input views of reals. A record
// may also carry variables of its own beyond its class's (the results a
// program stores with one record), answered by location after the class's.
// A record lives in its data share until deleted; once deleted, or once its
// data share is closed, it holds nothing and only its identifier answers.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/vdb/VdbComInterfaces.h"
#include "platform/vdb/VdbKeyedRecord.h"
#include "platform/vdb/array_entries.h"
#include "platform/vdb/key128.h"
#include "platform/vdb/value.h"

namespace pl::vdb {

enum class Qualifier : std::uint8_t { kCalculated = 1, kInput = 2 };

class RecordObject final
    : public pl::com::ComObject<pl::com::DispatchWithoutTypeInfo<IVdbRecord>, IVdbKeyedRecord> {
 public:
  struct Property {
    Key128 key;
    Value value;                            // a scalar or a reference
    std::unique_ptr<ArrayEntries> entries;  // set for an array property
  };
  struct QualifiedValue {
    Key128 key;
    Qualifier qualifier;
    double value;
  };

  // A variable of this record alone: its name, its one-letter type code
  // ("i", "r", "c") and its value.
  struct ExtraVariable {
    std::wstring id;
    std::wstring type_code;
    Value value;
  };

  RecordObject(DataShare* share, Key128 id, Key128 class_id);

  // IVdbRecord
  HRESULT GetQualifiedValue(SAFEARRAY* property_and_qualifier, VARIANT* value) override;
  HRESULT Reserved1() override;
  HRESULT SetQualifiedValue(SAFEARRAY* property_and_qualifier, VARIANT value) override;
  HRESULT GetValue(BSTR property, BSTR* text, VARIANT* value) override;
  HRESULT GetReference(BSTR property, IVdbRecord** record) override;
  HRESULT SetValue(BSTR property, VARIANT value) override;
  HRESULT CallMethod(BSTR method, SAFEARRAY* arguments, VARIANT* result) override;
  HRESULT CallMethodPath(SAFEARRAY* path, SAFEARRAY* arguments, VARIANT* result) override;
  HRESULT GetIdentifier(BSTR* guid) override;

  // IVdbKeyedRecord
  HRESULT GetValueByGuid(REFGUID property, VARIANT* value) override;
  HRESULT SetValueByGuid(REFGUID property, const VARIANT& value) override;

  IVdbRecord* AsInterface() { return this; }
  // The engine's record behind an interface pointer; null for any other object.
  static RecordObject* FromInterface(IUnknown* object);

  Key128 id() const { return id_; }
  Key128 class_id() const { return class_id_; }
  DataShare* share() const { return share_; }
  bool live() const { return share_ != nullptr && !deleted_; }
  // S_OK for a live record, else a failure saying why.
  HRESULT CheckLive() const;
  // The text ObjectType answers: the type text when one was set, else the class name.
  std::wstring ObjectType() const;
  const std::optional<std::wstring>& type_text() const { return type_text_; }
  void SetTypeText(std::optional<std::wstring> text);

  // The property bag, for the engine's methods and the file format.
  const std::vector<Property>& properties() const { return properties_; }
  const std::vector<QualifiedValue>& qualified_values() const { return qualified_; }
  const Property* FindProperty(Key128 key) const;
  Property& PropertySlot(Key128 key);  // made empty when absent
  // Room for `count` properties in all, so that adding up to them allocates
  // nothing more.
  void ReserveProperties(std::size_t count) { properties_.reserve(count); }
  // Writes a scalar or reference; an empty value removes the property.
  void StoreValue(Key128 key, Value value);
  void RemoveProperty(Key128 key);
  std::optional<double> Qualified(Key128 key, Qualifier qualifier) const;
  void StoreQualified(Key128 key, Qualifier qualifier, std::optional<double> value);
  // The record's own variables in the order they were added.
  const std::vector<ExtraVariable>& extra_variables() const { return extra_variables_; }
  void AddExtraVariable(ExtraVariable variable) { extra_variables_.push_back(std::move(variable)); }

  // Marks the data share changed and tells the watchers of this record.
  void Changed(Key128 property, VdbChangeType type, LONG location, std::wstring_view description);

  // Drops every property and own variable (returning the references they held).
  void ClearData();
  // Called by the data share: the record is deleted, or the share closes.
  void MarkDeleted();
  void Detach();

 private:
  ~RecordObject() override = default;

  // The bodies of GetValue and SetValue once the property is known.
  // REQUIRES: the record is live; `value` of ReadValue is empty.
  HRESULT ReadValue(Key128 key, VARIANT* value) const;
  HRESULT WriteValue(Key128 key, const VARIANT& value);

  DataShare* share_;
  bool deleted_ = false;
  Key128 id_;
  Key128 class_id_;
  std::optional<std::wstring> type_text_;
  std::vector<Property> properties_;  // sorted by key
  std::vector<QualifiedValue> qualified_;
  std::vector<ExtraVariable> extra_variables_;
};

}  // namespace pl::vdb
