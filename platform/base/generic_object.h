// Concrete value objects: CplGenericObject (a named object of an object
// file), CplGenericObjectInMemory (one held in memory only), CplValueSlot
// (the values kept inside one slot of an object: its facets, read and
// written as slots) and CplGenericSlot (a value slot opened by name).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/value_object.h"
#include "platform/export.h"

class PL_EXPORT CplGenericObject : public CplValueObject {
 public:
  // The object `object` of `file`. With `create` not 0 a missing object is
  // made (and the file when there is none), with `parents` (one name a line,
  // may be null) as its parent names. A valid object keeps its file open,
  // for writing when `write` is 1, until it is destroyed (when it opened it).
  CplGenericObject(unsigned long user_instance, const char* file, const char* object, int create = 0,
                   const char* parents = nullptr, int write = 0);

  int Create() override;

 private:
  std::string m_parents;
};

class PL_EXPORT CplGenericObjectInMemory : public CplValueObject {
 public:
  // An empty object in memory; `file` is only remembered.
  CplGenericObjectInMemory(unsigned long user_instance, const char* file);
};

class PL_EXPORT CplValueSlot : public CplValueObject {
 public:
  // The slot `slot` of `object` in `file`; with `validate` not 0 a missing
  // object or slot is made.
  CplValueSlot(unsigned long user_instance, const char* file, const char* object, const char* slot,
               int validate = 0);

  const char* SlotName() const { return m_slotName.c_str(); }

  int Create() override;
  int Exists() override;

 protected:
  pl::Result<pl::objstore::SlotValue> ReadSlot(std::string_view slot) override;
  pl::Status WriteSlot(std::string_view slot, const pl::objstore::SlotValue& value) override;
  pl::Status RemoveSlot(std::string_view slot) override;
  pl::Result<std::vector<pl::objstore::NamedSlot>> ReadSlots() override;
  // The values of a slot carry no facets of their own.
  pl::Result<std::vector<pl::objstore::Facet>> ReadFacets(std::string_view slot) override;
  pl::Status WriteFacet(std::string_view slot, const pl::objstore::Facet& facet) override;
  pl::Status RemoveFacet(std::string_view slot, std::string_view facet) override;
  pl::Result<std::vector<std::string>> ReadSlotsWithFacets() override;
  bool CarriesFacets() const override { return InMemory(); }

 private:
  std::string m_slotName;
};

class PL_EXPORT CplGenericSlot : public CplValueSlot {
 public:
  CplGenericSlot(unsigned long user_instance, const char* file, const char* object, const char* slot,
                 int validate = 0, int /*flag*/ = 0)
      : CplValueSlot(user_instance, file, object, slot, validate) {}

  // Removes the slot with every value kept in it (the object stays); 1 when
  // the slot was there.
  int Delete() override;
};
