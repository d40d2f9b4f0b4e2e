// IVdbKeyedRecord: the engine's short way for the record layer's own reads and
// writes of scalar properties, named by an already parsed GUID instead of
// GUID text. The engine's records offer it through QueryInterface on the same
// object as their IVdbRecord, so a pointer to it lives as long as a reference
// to the record is held. Other implementations of IVdbRecord need not offer
// it; callers then use IVdbRecord. Failures are those of IVdbRecord, with a
// description left the same way.
#pragma once

#include "platform/vdb/VdbComInterfaces.h"

struct IVdbKeyedRecord : IUnknown {
  // As IVdbRecord::GetValue with no text wanted.
  virtual HRESULT GetValueByGuid(REFGUID property, VARIANT* value) = 0;
  // As IVdbRecord::SetValue; `value` stays the caller's.
  virtual HRESULT SetValueByGuid(REFGUID property, const VARIANT& value) = 0;

 protected:
  ~IVdbKeyedRecord() = default;
};

PL_COM_INTERFACE(IVdbKeyedRecord, IUnknown, "d6a15ab4-c924-4949-b7e1-ebac51e0bdd3");
