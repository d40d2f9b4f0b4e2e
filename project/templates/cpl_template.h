// CplTemplate: the template of an object class: its slots and their
// attributes (units, card positions, scroll lists).
//
// NOTE: a declaration-level stand-in until templates are built: no template
// is found (IsValid is 0) and no slot has units or attributes, except those
// given with SetSlotAttribute (which makes the template valid). Attributes
// read: "Units" (base units), "Project Units" (units in the project),
// "Currency Unit" and "Scroll List".
#pragma once

#include <map>
#include <string>

#include "platform/base/base.h"
#include "platform/export.h"
#include "platform/lists/cpl_string.h"

class CplValueObject;

class PL_EXPORT CplTemplate : public CplBase {
 public:
  // The template of an object by its class identifier.
  CplTemplate(CplValueObject* object, int flag);
  // The template stored under a template object name.
  CplTemplate(CplString name, int ip_flag, int flag);

  // The template object's name ("" for the template of an object).
  const char* Name() const { return m_name.c_str(); }

  // The slot's display unit in the project of the bound object; non-zero
  // when a unit was given.
  int GetSlotUnits(const char* slot, CplString& units);
  // The slot's stored "Units"; non-zero when a unit was given.
  int GetSlotBaseUnits(const char* slot, CplString& units);
  int HasSlot(const char* slot);
  // The text of a slot attribute; 1 when present.
  int GetSlotAttribute(const char* slot, const char* attribute, CplString& value);
  // 1 when "Currency Unit" is a non-zero number.
  int HasCurrencyUnit(const char* slot);
  // Pile-size scroll lists: 1067 (flag 1), 1068 (flag 0).
  int IsPileSizeField(const char* slot, int& flag);
  // Wire-size scroll lists: 670, 262, 1008, 1009 (flag 1); 958, 957, 1010, 1011 (flag 0).
  int IsWireSizeField(const char* slot, int& flag);

  // Stand-in only: gives a slot an attribute.
  void SetSlotAttribute(const char* slot, const char* attribute, const char* value);

 private:
  std::string m_name;
  std::map<std::string, std::map<std::string, std::string>> m_attributes;
};
