// CplInstallationBulk and CplInstallationBulkSet: a component's installation
// bulk of one class. A single bulk is the slot of its class in the
// component's object of the class's bulk file, its values kept as that
// slot's facets; a bulk set is the component's object in its bulk file, its
// entries named in the slot "__$$__NB_ENTRIES_SLOTS_" (a text list) and each
// entry a slot of the object, its values kept as facets.
//
// Neither keeps dialog tables or the component's card deck
// (updateCompNBCards is not offered).
#pragma once

#include "platform/base/generic_object.h"
#include "platform/export.h"
#include "platform/lists/str_list.h"

class CplProjectObject;

class PL_EXPORT CplInstallationBulk : public CplValueSlot {
 public:
  // With `create` not 0 a missing bulk is made; a class that is not a single
  // bulk class gives an invalid bulk.
  CplInstallationBulk(unsigned long class_id, CplProjectObject* component, int create);
};

class PL_EXPORT CplInstallationBulkSet : public CplValueObject {
 public:
  // With `create` not 0 a missing set is made; a class that is not a
  // multiple bulk class gives an invalid set.
  CplInstallationBulkSet(unsigned long class_id, CplProjectObject* component, int create);

  // The entry names in order; 1, or 0 for an invalid set.
  int GetEntries(CStrList& entries);
  // A new object of a listed entry (the caller's), or null.
  CplValueObject* InstantiateEntry(const char* entry);
  // Lists and makes an entry (an entry listed already is kept); 1/0.
  int AddEntry(const char* entry);
};
