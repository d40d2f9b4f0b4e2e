// CplTemplate: the template of an object class: its slots and their
// attributes (units, card positions, scroll lists).
//
// Template files are not read: a template by object or by name is never
// found (IsValid is 0), and a template has slots, units and attributes only
// as given with AddSlot, SetSlotAttribute or SetScrollList (which make it
// valid).
// Attributes read: "Units" (base units), "Project Units" (units in the
// project), "Currency Unit" and "Scroll List". A template object by class
// and name is a copy of the template that the current list holds for the
// class (the name is not looked up).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/base.h"
#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"

class CplValueObject;

class PL_EXPORT CplTemplate : public CplBase {
 public:
  // The template of an object by its class identifier.
  CplTemplate(CplValueObject* object, int flag);
  // The template stored under a template object name.
  CplTemplate(CplString name, int ip_flag, int flag);
  // The template object of a class and name (sub-entries, configuration items).
  CplTemplate(unsigned long class_id, const char* object_name, int ip_flag, int flag);

  // Binds the template to the object whose values drive it (not owned); 1.
  int SetValObject(CplValueObject* object);
  CplValueObject* GetValObject() const { return m_valObject; }
  // 1 when the template is the inch-pound one.
  int IsIP() const { return m_ip; }
  // The slot names in template order, appended to `names`; 1, or 0 when the
  // template describes no slot.
  int GetSlots(CStrList& names, int, int);
  // For every slot its name and a blob of its attributes (pairs of name and
  // "_$T$_C" text value); 0 when the template describes no slot.
  int GetAttribLists(CStrList& names, CStrList& attributes);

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

  // The slot's scroll values and their descriptions; 1/0, both lists
  // emptied on 0.
  int GetSlotScrollLists(const char* slot, CStrList& values, CStrList& descriptions);
  // The sub-list of the slot's scroll value at `index`; 1/0.
  int GetSubScrollLists(const char* slot, unsigned int index, CStrList& values);

  // How a template gets its slots, as no template file is read: adds a slot
  // (after the others) and gives a slot an attribute.
  void AddSlot(const char* slot);
  void SetSlotAttribute(const char* slot, const char* attribute, const char* value);
  // Gives a slot its scroll list, each value with its description and sub-list.
  struct ScrollEntry {
    std::string value;
    std::string description;
    std::vector<std::string> sub_values;
  };
  void SetScrollList(const char* slot, std::vector<ScrollEntry> entries);

 private:
  std::string m_name;
  int m_ip = 0;
  CplValueObject* m_valObject = nullptr;
  std::vector<std::string> m_slots;
  std::map<std::string, std::map<std::string, std::string>> m_attributes;
  std::map<std::string, std::vector<ScrollEntry>> m_scrollLists;
};
