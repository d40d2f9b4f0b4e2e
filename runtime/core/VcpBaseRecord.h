// VcpBaseRecord: the wrapper of one record of the object database, base of
// every record class. A wrapper owns exactly one reference to its record, or
// has no record and is inert. Reads, writes, reference reads and method calls
// drop database failures (the result is VT_EMPTY or null); constructing a
// wrapper and `Delete` let them pass as _com_error. Every database operation
// leaves the floating-point exception flags clear; the constructors do not.
// VARIANTs, BSTRs and records handed out belong to the caller; VARIANTs handed
// in stay the caller's (the call works on a copy).
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/com/variant.h"
#include "platform/export.h"
#include "platform/vdb/VdbComInterfaces.h"
#include "platform/vdb/VdbKeyedRecord.h"
#include "runtime/core/InternedName.h"
#include "runtime/core/NarrowText.h"
#include "runtime/core/SharedBstr.h"

class PL_EXPORT VcpBaseRecord {
 public:
  // Wraps `record` (null: no record) and reads its identifier. With `add_ref`
  // the wrapper takes a reference of its own, else it adopts the caller's;
  // when the identifier read fails that reference is given up again.
  VcpBaseRecord(IVdbRecord* record, bool add_ref);
  // With a top: the record the top's lookup gives for `guid` (a class GUID
  // makes a new record). Without: no record, `guid` kept as the identifier.
  VcpBaseRecord(IVdbTop* top, const char* guid);
  VcpBaseRecord(const VcpBaseRecord& other);
  virtual ~VcpBaseRecord();

  // Wraps the source's record with a reference of its own; returns the source.
  const VcpBaseRecord& operator=(const VcpBaseRecord& other);

  // The record's GUID text (at most 63 characters); empty without a record,
  // and kept after `Delete`.
  char* Guid() { return guid_; }
  const char* Guid() const { return guid_; }
  // The record, without a reference for the caller; null without one.
  IVdbRecord* Record() const { return record_.Get(); }
  // The record identifier as the database gave it (or as given with a null
  // top); null when there is none.
  BSTR Identifier() const { return identifier_.Get(); }
  // Ends the chain through which record classes bind their members.
  void Initialize() {}

  // The property's value; `*text` is set to null first and may receive a
  // text that the caller frees.
  VARIANT GetValue(const char* property, wchar_t** text);
  // The property's value under a qualifier ("Calculated" or "Input").
  VARIANT GetValueCalcInput(const char* property, const char* qualifier);
  // The referenced record with one reference for the caller, or null.
  IVdbRecord* GetReference(const char* property);
  // Writes a copy of `value`; VT_EMPTY clears the property.
  void SetValue(const char* property, const VARIANT& value);
  // As GetValue and SetValue, for a property named by its interned GUID text,
  // and without a text output. The engine's records are reached by the GUID
  // itself; a value that owns nothing is sent without a copy.
  VARIANT GetValue(const pl::runtime::InternedName& property);
  void SetValue(const pl::runtime::InternedName& property, const VARIANT& value);
  // Calls a method with copies of `count` arguments; the result is the caller's.
  VARIANT CallMethod(const char* method, int count, const VARIANT* arguments);
  // Calls the method that a path names, with copies of path and arguments.
  VARIANT CallMethodPath(int path_count, const VARIANT* path, int count, const VARIANT* arguments);
  // Deletes the record from the database and gives up the reference to it.
  // Raises _com_error on failure, keeping the record.
  void Delete();

  // A reference added to or released from `record`; the count after it (0 for null).
  static int AddRefRecord(IVdbRecord* record);
  static int ReleaseRecord(IVdbRecord* record);
  // The reference count of `object`, left as found; 0 for null.
  static int CurrentRefCount(IDispatch* object);
  // Clears a VARIANT as VariantClear does.
  static void MyVariantClear(VARIANT* value);

  // A T on `record` that adopts the reference the caller holds; null gives a
  // T without record.
  template <typename T>
  static T WrapRecord(IVdbRecord* record) {
    return T(record, false);
  }

 private:
  void ReadIdentifier();
  // Sets keyed_ for the record now held.
  void FindKeyedRecord();
  // Sends a copy of `value` through IVdbRecord.
  void SendValue(BSTR property, const VARIANT& value);

  pl::runtime::SharedBstr identifier_;
  char guid_[pl::runtime::kGuidFieldSize] = {};
  pl::com::ComPtr<IVdbRecord> record_;
  // The engine's short way into record_, or null when the record does not
  // offer it. It is an interface of the same object, so it needs no reference
  // of its own (and takes none, leaving the record's count as callers see it).
  IVdbKeyedRecord* keyed_ = nullptr;
};
