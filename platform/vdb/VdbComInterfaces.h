// The interfaces of the object database (the data share): the contract
// between the record layer and the database engine. Operations keep the
// order in which the record layer's callers expect them; reserved slots are
// never called. Out values belong to the caller; input arrays and variants
// stay the caller's. Failures are negative HRESULTs with a description left
// through pl::com::SetErrorDescription.
#pragma once

#include <cstdint>

#include "platform/com/com.h"

struct IVdbRecord;
struct IVdbTop;
struct IVdbChange;
struct IVdbNotification;
struct IVdbNotificationHolder;

// The kinds of change a notification reports.
enum VdbChangeType : LONG {
  VdbChangeValue = 1,      // a scalar value was written or cleared
  VdbChangeReference = 2,  // a reference was written or cleared
  VdbChangeArray = 3,      // an array property changed; the location names the entry (-1: whole array)
  VdbChangeDeleted = 4,    // the record was deleted
};

// Flags of IVdbManager::Open.
enum VdbOpenFlags : SHORT {
  VdbOpenExisting = 0,
  VdbOpenCreate = 1,  // create an empty data share when the file does not exist
};

// Answers the top of a data-share file.
struct IVdbManager : IDispatch {
  virtual HRESULT Open(BSTR path, SHORT flags, IVdbTop** top) = 0;

 protected:
  ~IVdbManager() = default;
};

// One open data share.
struct IVdbTop : IDispatch {
  // A class GUID gives a new record of that class, a record GUID that record,
  // anything else S_OK and null. GUID text in either case.
  virtual HRESULT Lookup(BSTR guid, IVdbRecord** record) = 0;
  virtual HRESULT GetTopRecord(IVdbRecord** record) = 0;
  // Writes the data share to its file atomically.
  virtual HRESULT Save() = 0;

 protected:
  ~IVdbTop() = default;
};

struct IVdbRecord : IDispatch {
  // `property_and_qualifier`: [property GUID, "Calculated" or "Input"] as VT_BSTR.
  virtual HRESULT GetQualifiedValue(SAFEARRAY* property_and_qualifier, VARIANT* value) = 0;
  virtual HRESULT Reserved1() = 0;
  virtual HRESULT SetQualifiedValue(SAFEARRAY* property_and_qualifier, VARIANT value) = 0;
  // VT_EMPTY (or VT_NULL) when the property is unset; `text` may stay null.
  virtual HRESULT GetValue(BSTR property, BSTR* text, VARIANT* value) = 0;
  virtual HRESULT GetReference(BSTR property, IVdbRecord** record) = 0;
  // VT_EMPTY clears; VT_DISPATCH writes a reference (null: none).
  virtual HRESULT SetValue(BSTR property, VARIANT value) = 0;
  virtual HRESULT CallMethod(BSTR method, SAFEARRAY* arguments, VARIANT* result) = 0;
  // `path`: [array property GUID, method GUID] as VT_BSTR.
  virtual HRESULT CallMethodPath(SAFEARRAY* path, SAFEARRAY* arguments, VARIANT* result) = 0;
  virtual HRESULT GetIdentifier(BSTR* guid) = 0;

 protected:
  ~IVdbRecord() = default;
};

// A change callback receives the holder of the pending notifications.
using VdbNotifyCallback = void (*)(IVdbNotificationHolder* holder);

// Offered by a top through QueryInterface.
struct IVdbNotifyRequest : IDispatch {
  virtual HRESULT Hold() = 0;
  virtual HRESULT ReleaseHold() = 0;
  // `callback` is the address of a VdbNotifyCallback.
  virtual HRESULT Register(std::intptr_t callback, BSTR* registration) = 0;
  virtual HRESULT Unregister(BSTR registration) = 0;
  virtual HRESULT AddWatch(BSTR registration, IVdbRecord* record, VARIANT tag,
                           VARIANT_BOOL* added) = 0;

 protected:
  ~IVdbNotifyRequest() = default;
};

struct IVdbNotificationHolder : IDispatch {
  virtual HRESULT GetCount(LONG* count) = 0;
  virtual HRESULT Reserved1() = 0;
  // A one-dimensional array of VT_UNKNOWN elements, each offering IVdbNotification.
  virtual HRESULT GetList(SAFEARRAY** list) = 0;

 protected:
  ~IVdbNotificationHolder() = default;
};

struct IVdbNotification : IDispatch {
  virtual HRESULT Reserved1() = 0;
  virtual HRESULT GetRecord(IVdbRecord** record) = 0;
  virtual HRESULT GetChange(IVdbChange** change) = 0;
  virtual HRESULT GetTag(VARIANT* tag) = 0;

 protected:
  ~IVdbNotification() = default;
};

struct IVdbChange : IDispatch {
  virtual HRESULT GetVariableName(BSTR* name) = 0;
  virtual HRESULT GetVariableGuid(GUID* guid) = 0;
  virtual HRESULT GetChangeType(VdbChangeType* type) = 0;
  virtual HRESULT GetLocation(LONG* location) = 0;
  virtual HRESULT GetDescription(BSTR* description) = 0;

 protected:
  ~IVdbChange() = default;
};

PL_COM_INTERFACE(IVdbManager, IDispatch, "26D2C0AB-6E92-4107-A3BD-2C02BDA11DF4");
PL_COM_INTERFACE(IVdbTop, IDispatch, "352AC731-7054-4237-B3E6-D7E548C78CF6");
PL_COM_INTERFACE(IVdbRecord, IDispatch, "6F17D581-AB69-45F6-BEC6-C5F08E5C1671");
PL_COM_INTERFACE(IVdbNotifyRequest, IDispatch, "B2C2D41B-EDE8-4CCE-8DD6-A264FC7920D4");
PL_COM_INTERFACE(IVdbNotificationHolder, IDispatch, "9EDE5AD9-6817-421B-82B5-38D9BE2A946D");
PL_COM_INTERFACE(IVdbNotification, IDispatch, "06AB5B30-B04D-4277-A397-5BC860E70A8E");
PL_COM_INTERFACE(IVdbChange, IDispatch, "96E54640-1BAD-4823-BB9D-F1F83A50D8EA");

// The class of the database manager, made by CoCreateInstance once the engine is registered.
inline const CLSID& CLSID_VdbManager() {
  static const CLSID id = pl::com::GuidFromLiteral("6864483F-B4C1-4633-B223-887806A85624");
  return id;
}
