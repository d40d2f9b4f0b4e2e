// CplTemplate: the template of an object class, bundling up to three
// template objects (main, extension and user) of one template object name
// and unit system. It describes the class's slots and their attributes
// (units, limits, defaults, requirement, card layout, scroll lists) and
// works the project-dependent ones out for the value object it is bound to.
//
// Attribute lookups ask the main, then the extension, then the user object;
// the last that has the attribute wins. The template keeps the identity
// (file, directory, object name, unit system) of one of its objects, so
// notes and lists are read through its own template-object base.
//
// Templates are mostly obtained from the process-wide CplTemplateList, which
// owns them and rebinds them at each handout.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/base/template_object.h"
#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"

class CplValueObject;

class PL_EXPORT CplTemplate : public CplTemplateObject {
 public:
  // The ten texts a slot's entry of the card map holds, in this order.
  enum CardInfo {
    kReqInd,
    kWriteToCard,
    kSlotType,
    kCardNumber,
    kCardPos,
    kDataLength,
    kRightJustify,
    kUnitId,
    kUnits,
    kBaseUnits,
    kCardInfoCount
  };
  using SlotCardInfo = std::map<std::string, std::array<CplString, kCardInfoCount>>;

  // An empty, invalid template.
  CplTemplate();
  // The template of a value object: the template objects of the name and
  // unit system GetIDIOMObjName gives, opened by the object's class; bound to
  // the object. `option` goes to the template objects unchanged.
  CplTemplate(CplValueObject* object, int option);
  // A template around its own copy of the given template object (the given
  // object stays the caller's).
  CplTemplate(CplTemplateObject* object, int option);
  CplTemplate(CplTemplateExtObject* object, int option);
  CplTemplate(CplTemplateUserObject* object, int option);
  // The template of a template object name: its extension and user objects.
  CplTemplate(CplString name, int ip_flag, int option);
  // The template of a template-database class identifier and name: the
  // objects that open; valid when any of them does.
  CplTemplate(unsigned long class_id, const char* name, int ip_flag, int option);
  ~CplTemplate() override;
  CplTemplate(const CplTemplate&) = delete;
  CplTemplate& operator=(const CplTemplate&) = delete;

  // Makes the template's object in its file; 0 when the file can be neither
  // opened for writing nor made.
  int Create() override;
  // Whether the template's object exists in its file and its slot reads.
  int Exists() override;

  // The template object name and unit system (ip flag: not 0 for
  // inch-pound) of a value object; 1 with both set, else 0 with both
  // untouched.
  static int GetIDIOMObjName(CplValueObject* object, CplString& name, int& ip_flag);

  // The "Title" slot's "Title" (the user's over the extension's over the
  // main's); 1 when `title` is not empty afterwards.
  int GetTitle(CplString& title);
  // The "Title" slot's attribute names, order and write flags, one a line,
  // gathered over the three objects; each name's number is its type. 1 when
  // there are names and as many types.
  int GetAttrOrderInfo(CStrList& names, CStrList& order, CStrList& write_flags);
  // The "Title" slot's non-zero "Help Id"; 0 with `help_id` untouched.
  int GetTemplateHelpId(long& help_id);
  // A new template (the caller's) of the items of the bound object: the
  // same objects again ("LIB Entry" for unit-cost library items), bound to
  // the same object; valid when its main object opens. Null when unbound.
  CplTemplate* GetItemTemplate();
  // The bound object's project and scenario names; null when unbound,
  // invalid, or of a class without them.
  const char* GetProjectName();
  const char* GetScenarioName();

  // Empties the last units and base-units lookups; 1.
  int ClearLastVar();
  // Fills the card map and the required-slot lists from the template's
  // slots (a second call appends to the lists again, the map keeps its
  // first entries); 1.
  int Addtomap();
  const SlotCardInfo& GetSlotCardInfo() const { return m_mapSlotCardInfo; }
  CStrList& GetReqSlots() { return m_lstReqSlots; }
  CStrList& GetReqGroup4() { return m_lstReqGroup4; }
  CStrList& GetReqGroup5() { return m_lstReqGroup5; }
  CStrList& GetReqGroup6() { return m_lstReqGroup6; }

  // What a card reader worked out from this template's card attributes,
  // kept with the template; emptied when the user template object is
  // replaced.
  std::shared_ptr<void>& CardReaderCache() { return m_cardReaderCache; }
  // The same for the card writers (their field layouts); emptied as well
  // when the card map is filled.
  std::shared_ptr<void>& CardWriterCache() { return m_cardWriterCache; }

  CplValueObject* GetValObject() const { return m_pValObject; }
  // Binds the template (null unbinds); the last lookups stay. 1.
  int SetValObject(CplValueObject* object);
  CplTemplateObject* GetTplObject() const { return m_pTplObject.get(); }
  CplTemplateExtObject* GetExtTplObject() const { return m_pExtTplObject.get(); }
  // The user template object; with `user` not 0 and none yet, one is made.
  CplTemplateUserObject* GetUserTplObject(int user);
  // Replaces the user template object by a newly made one; 1.
  int SetUserTplObject();

  // Slot attributes.
  // The hidden indicator: "Hidden" as stored, else "1" when "Hide Flag" or
  // "Country Hide Flag" (for the project's country) applies.
  int GetSlotHidden(const char* slot, CplString& value);
  int IsSlotHidden(const char* slot);
  // "Req Ind", or "0" when "Not Required Flag" applies; 0 without "Req Ind".
  int GetSlotReq(const char* slot, CplString& value);
  // "Long Desc" or the slot's notes, overridden by applying "Prod Dep Notes"
  // (a number names a notes text); 0 with `value` emptied when none.
  int GetSlotLongDesc(const char* slot, CplString& value);
  // 0 when "Write To Card" reads as 0.
  int WriteSlotIntoCards(const char* slot);
  int HasSlot(const char* slot);
  // The slot names of the three objects, main first.
  int GetSlots(CStrList& slots, int a, int b);
  // The list GetSlots(list, 0, 0) gives, kept with the template while its
  // objects stand for the same templates and the list is unchanged, for
  // readers that take the slots of many items by one template. The caller
  // may not change it.
  CStrList& SlotList();

  // Any attribute: "Units", "Base Units", "Min", "Max", "Default", "Req
  // Ind", "Hidden" and "Long Desc" (case ignored) worked out for the bound
  // object, any other the stored text.
  int GetSlotAttribute(const char* slot, const char* attribute, CplString& value);
  // The same into a buffer of `size` bytes; 0 (buffer untouched) when the
  // text and its terminating zero do not fit.
  int GetSlotAttribute(const char* slot, const char* attribute, char* value, std::size_t size);
  // The same into a buffer of kTemplateTextBufferSize bytes.
  int GetSlotAttribute(const char* slot, const char* attribute, char* value);
  // The stored unit, with the project currency in currency units; 1 when
  // not empty.
  int GetSlotBaseUnits(const char* slot, CplString& units);
  // The unit the project shows the slot in; 1 when the base unit was found.
  int GetSlotUnits(const char* slot, CplString& units);
  // The limits and default in the display unit.
  int GetSlotMin(const char* slot, CplString& value);
  int GetSlotMax(const char* slot, CplString& value);
  int GetSlotDefault(const char* slot, CplString& value);
  // 1 when "Currency Unit" reads as a non-zero number.
  int HasCurrencyUnit(const char* slot);
  // A user-defined unit slot's display name, unit name, conversion slot and
  // unit type; 1 when the unit name and the conversion slot were found.
  int GetUOMSlotInfo(CplString slot, CplString& display_name, CplString& unit_name, CplString& conversion_slot,
                     CplString& unit_type_id);
  // Every slot with the blob of its attributes, the project-dependent ones
  // filled in; 0 when the template has no slot.
  int GetAttribLists(CStrList& slots, CStrList& blobs);

  // Scroll lists. The list number is the applying "Prod Dep Scroll" entry,
  // else "Scroll Pointer"; the AWG/KCML wire-size lists (670, 262, 1008,
  // 1009) become their square-millimetre twins (958, 957, 1010, 1011) when
  // the project's units cross reference says "MM2" in slot "86", or, without
  // "AWG/KCML" or "MM2" there, when its country is other than "US" and "ME".
  // 1 when the number is at least 1.
  int GetSlotScrollPtr(const char* slot, long& number);
  // Pile-size lists: 1067 (flag 1), 1068 (flag 0).
  int IsPileSizeField(const char* slot, int& flag);
  // Wire-size lists: 670, 262, 1008, 1009 (flag 1); 958, 957, 1010, 1011
  // (flag 0).
  int IsWireSizeField(const char* slot, int& flag);
  // The slot's scroll codes and texts, as the main template's list files
  // give them; 1/0, both lists emptied on 0.
  int GetSlotScrollLists(const char* slot, CStrList& values, CStrList& descriptions);
  // The sub-list of the slot's scroll code at `index`; 1/0.
  int GetSubScrollLists(const char* slot, unsigned int index, CStrList& values);
  // The slot's codes with each code that has a sub-list replaced by the
  // sub-list's entries, each text once; 1 when a sub-list was read (the list
  // is filled either way). The first form reads the codes, the second takes
  // them (its texts are not used).
  int GetSlotCompleteScrollList(const char* slot, CStrList& list);
  int GetSlotCompleteScrollList(const char* slot, CStrList& codes, CStrList& texts, CStrList& list);

  // Multi-value objects, by the bound object's class; 0 when unbound.
  // Whether the object holds several entries (2207 and 2307 only for the
  // product "Tradix").
  int IsMultipleValue();
  // The most entries the class holds; 0 (and 1) for a class without one.
  int GetMaxNumMultiValueItems(int& maximum);
  // 1 when the object, counted with the objects that share its limit (2318
  // with 2319; 2321, 2322 and 2323 with each other and 2320), holds its
  // maximum or more; a maximum of 99999 is no limit.
  int HasMaxNumItems();
  // Laid out by columns.
  int IsHorizontal();
  // Entries kept in their order (2222).
  int IsOrderDependant();

 protected:
  static int SplitProdFlagAndEntry(CplString text, CplString& flag, CplString& entry);
  // The number of entries of the bound object; 0 (and 1) when it has no
  // entry list this template can count.
  int GetNumMultiValueItems(int& count);
  // 1 when the project's "Country Base" is among the country bits.
  int IsCountryFlagSet(unsigned long flags);
  int GetSlotUnitsInFlatFile(const char* slot, CplString& units);
  void Init();

 private:
  // The plain lookup: the last of the three objects that has the attribute.
  int gSA(const char* slot, const char* attribute, CplString& value);
  // Takes path, file, object name and unit system (and validity) from `from`.
  void TakeIdentity(CplTemplateObject& from);
  void OpenForValueObject(CplValueObject& object, const CplString& name, int ip_flag, int option);
  // The standard-basis file of the bound object: its own file becomes "STD"
  // when empty or "proj", or by the rules an operation adds.
  struct StdRules {
    bool bulk_file = false;
    bool text_file = false;
    bool bulk_flat_file = false;
  };
  std::string StandardBasisFile(StdRules rules);
  int GetSlotLimit(const char* slot, const char* attribute, CplString& value);
  // The limit or default `attribute`, its stored text in `value`, in the
  // display unit.
  int ToDisplayUnit(const char* slot, const char* attribute, long kind, CplString& value);
  // The same asked of the other unit system's cached template, bound to
  // this template's object for the call; `answered` false when there is
  // none (or this template is itself being asked so).
  int OtherSystemAnswer(const char* slot, const char* attribute, CplString& value, bool& answered);
  long SlotNumber(const char* slot, const char* attribute, long missing);
  bool UsesSquareMillimetreWires();

  CplValueObject* m_pValObject = nullptr;
  std::unique_ptr<CplTemplateObject> m_pTplObject;
  std::unique_ptr<CplTemplateExtObject> m_pExtTplObject;
  std::unique_ptr<CplTemplateUserObject> m_pUserTplObject;
  CplString m_strUnitsSlot;
  CplString m_strUnits;
  CplString m_strBaseUnitsSlot;
  CplString m_strBaseUnits;
  SlotCardInfo m_mapSlotCardInfo;
  std::shared_ptr<void> m_cardReaderCache;
  std::shared_ptr<void> m_cardWriterCache;
  CStrList m_lstReqSlots;
  CStrList m_lstReqGroup5;
  CStrList m_lstReqGroup4;
  CStrList m_lstReqGroup6;
  // SlotList's list, the EntryStamp of each object it was made from (0 for
  // none), and its own stamp then.
  CStrList m_slotList;
  std::array<std::uint64_t, 3> m_slotListSources{};
  std::uint64_t m_slotListStamp = 0;
  int m_option = 0;
  // Set while a limit or default is asked of the other unit system's
  // template, which then converts rather than ask back.
  bool m_askingOtherSystem = false;
};
