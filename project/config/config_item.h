// CplProjectConfigItem: a configuration item, one named group of values kept
// inside a single slot of a configuration object (an entry of an item set, a
// unit group of the units specifications, a contractor set of "Conset Info",
// a power-distribution or process-control item, ...).
//
// The item holds a slot holder, a CplGenericSlot over (file, object, slot),
// and forwards every value and facet operation to it: the item's values are
// the facets of its slot. Without a valid slot holder a forwarded operation
// answers 0 and touches no file. The store primitives of the value object
// reach the same facets, so a caller that reads the item as a plain
// CplValueObject (the card writer) sees the same values.
//
// Only a valid item has a slot holder; a step that fails during construction
// leaves the item invalid for good. Set-group classes (2370-2373) are always
// constructed with the validate flag 0. An item's cards lie in the slot named
// by its slot name followed by "__$$__CFG_CARDS_", beside its own slot.
//
// Items are short-lived: built for one operation and deleted.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/facet.h"
#include "platform/base/generic_object.h"
#include "platform/base/slot.h"
#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/config/config_object.h"
#include "project/core/entry_write.h"
#include "project/objecttree/owned_text.h"

class CplAreaConfigItemSet;
class CplProjectConfigItemSet;

class PL_EXPORT CplProjectConfigItem : public CplProjectConfig {
 public:
  // The item of a class under a configuration object: user instance, paths,
  // file, project and scenario of the configuration; the object is the
  // class's default object name, else the configuration's. Nothing more is
  // done for an invalid configuration.
  CplProjectConfigItem(unsigned long class_id, CplProjectConfig* config, const char* slot_name, int validate);
  // The item by names: a null or empty `file` takes the class's configuration
  // file, a null or empty `object` the class's default object name.
  CplProjectConfigItem(unsigned long user_instance, unsigned long class_id, const char* file, const char* object_name,
                       const char* slot_name, const char* project, const char* scenario, int validate,
                       const char* basis_path);
  // The entry of an item set over that slot of the set's object, with the
  // set's entry class (else the set's own class). An entry's name is taken
  // to its entry slot as well. Nothing more is done for an invalid set.
  CplProjectConfigItem(CplProjectConfigItemSet* set, const char* slot_name, int validate);
  // The entry of an area item set (2362 gives 2360, 2363 gives 2361).
  CplProjectConfigItem(CplAreaConfigItemSet* set, const char* slot_name, int validate);
  ~CplProjectConfigItem() override;

  // Makes the object and the item's slot in the file (and the file when
  // there is none); then Exists.
  int Create() override;
  // 1 when the object lists the item's slot, or the part of it that
  // GetSplitSlotName(slot, 1) gives. A missing object is made, not reported.
  int Exists() override;
  // Removes the links and dependent entries of the item's class (contract
  // set, power distribution, process control), then the slot holder's
  // values; 0 without file, object or a valid slot holder.
  int Delete() override;
  // The unit steps of the units groups, the default descriptions of
  // transmission lines and main substations, the item's cards (their result
  // not used); then the slot holder's Commit (0 without one).
  int Commit() override;

  // Forwarded to the slot holder (0 without a valid one).
  using CplProjectConfig::GetValue;
  int GetValue(const char* name, CplSlot& value) override;
  int GetValue(const char* name, char* text) override;
  int GetValue(const char* name, double& number, char* units) override;
  using CplProjectConfig::SetValue;
  int SetValue(const char* name, CStrList& list, int flag) override;
  int SetValue(const char* name, CplSlot& value, int flag) override;
  int SetValue(const char* name, const char* text, int flag) override;
  int SetValue(const char* name, double number, const char* units, int flag) override;
  using CplProjectConfig::DeleteAttribute;
  int DeleteAttribute(CStrList& names) override;
  int DeleteAttribute(const char* name) override;
  virtual int GetFacet(const char* name, const char* facet, int& value);
  virtual int GetFacet(const char* name, const char* facet, CStrList& value);
  virtual int GetFacet(const char* name, const char* facet, CplFacet& value);
  virtual int GetFacet(const char* name, const char* facet, char* text);
  virtual int GetFacet(const char* name, const char* facet, double& number, char* units);
  virtual int SetFacet(const char* name, const char* facet, int value, int facet_type, int flag);
  virtual int SetFacet(const char* name, const char* facet, CStrList& value, int flag);
  virtual int SetFacet(const char* name, const char* facet, CplFacet& value, int flag);
  virtual int SetFacet(const char* name, const char* facet, const char* text, int flag);
  virtual int SetFacet(const char* name, const char* facet, double number, const char* units, int flag);

  // Only project component classes (1705, 9001, 9501) convert; every other
  // item stores the value as given. 0 for a null name or one that begins
  // with a line feed, and for an invalid value that has units.
  int SetValueWithConversion(const char* name, CplSlot& value) override;
  // 0 when `units` is null or begins with a line feed; else the CplSlot form.
  int SetValueWithConversion(const char* name, double number, const char* units) override;

  // The editors' exchange. SaveData of a units class (2229, 2232-2250)
  // first drops the rows whose value is empty from the caller's three lists
  // (in every mode); mode 1 then writes the rows, any other mode answers 0.
  // The extra list is not used.
  int SaveData(unsigned long mode, CStrList& names, CStrList& values, CStrList& units, CStrList* unused) override;
  // Loads the item's values; `loaded` 1 when that succeeded. An item
  // without values answers 1 with `loaded` 0.
  int GetData(unsigned long& loaded, CStrList& names, CStrList& values, CStrList& units, CStrList* unused) override;

  // The slot that holds the item (null when unset).
  virtual const char* SlotName() const { return m_slotName.Get(); }
  // The item's value names, read whole; forwarded with a further 0.
  virtual int GetSlots(CStrList& names, int flag = 0);
  virtual int LoadAllSlots(CStrList& names, CStrList& values, CStrList& units, int flag, int slot_type);
  virtual int LoadAllSlots(CStrList& names, CStrList& values, int flag, int slot_type);
  // Forwarded with a further 0.
  virtual int UnLoadAllSlots(CStrList& names, CStrList& values, CStrList& units, int flag);
  virtual int UnLoadAllSlots(CStrList& names, CStrList& values, int flag);
  virtual int HasFacets(const char* name);

  CplGenericSlot* SlotObject() const { return m_slotObject.get(); }

  // Where the item's links are kept in its link file: the object that holds
  // them (its object name, followed by a blank and its slot name for the
  // classes whose items share one object) and the slot of a link type (the
  // type in decimal); 1.
  int getLinkObjectName(CplString& name);
  int getLinkSlotName(unsigned long type, CplString& name);

  // The item's deck, read whole; 1 when it is neither empty nor blank.
  int GetCards(CplString& out);
  // The deck the last Commit through this item stored whole in its card
  // slot, as GetCards would read it back; none when that commit stored no
  // deck, stored it in pieces, or there was none.
  const std::optional<std::string>& CommittedCards() const { return m_committedCards; }
  // Item-set, area item-set and text-file set classes and the entry classes
  // of the item sets: the card slot of the item (the slot name followed by
  // "__$$__CFG_CARDS_"); any other class the installation-bulk card slot of
  // the class (empty for none). 1.
  int GetCardSlot(CplString& out);
  // The template's description of a user-defined unit slot: display name,
  // the unit it is defined in, its conversion slot and unit type; 0 without
  // a template or for any other slot.
  int GetUOMSlotInfo(CplString slot, CplString& display_name, CplString& base_unit, CplString& conversion_slot,
                     CplString& unit_type_id);

 protected:
  // For the item sets: an item not yet named (Init's state).
  CplProjectConfigItem(unsigned long user_instance, unsigned long class_id, const char* project, const char* scenario);

  // No slot name, no slot holder.
  void Init();
  // The default slot name of the item's class (the units groups) into
  // `name` (at least 64 bytes); 0 for a null buffer or a class without one.
  virtual int getDefaultSlotName(char* name);
  // A copy of `slot` (none for null).
  virtual void SetSlotName(const char* slot) { m_slotName.Set(slot); }
  // Opens the slot holder over the item's slot with `validate`; without a
  // valid one the item is invalid and holds none.
  void OpenSlotObject(int validate);
  // Builds the item's cards from its template and stores them in its card
  // slot; 0 without a template or cards.
  int writeC();

  // An item's values are the facets of its slot (no slot: the object's own).
  pl::Result<pl::objstore::SlotValue> ReadSlot(std::string_view slot) override;
  pl::Status WriteSlot(std::string_view slot, pl::objstore::SlotValue value) override;
  pl::Status RemoveSlot(std::string_view slot) override;
  pl::Result<std::vector<pl::objstore::NamedSlot>> ReadSlots() override;
  pl::Result<std::vector<std::string>> ReadSlotNames() override;
  bool ReadsHeldSlots() const override { return !HoldsEntryValues() && CplProjectConfig::ReadsHeldSlots(); }

  // Links and relations of the item, in its link and relation files under
  // its link object name, and the typed information a link carries into the
  // linked objects. Every list is read whole, however long.
  int sL(unsigned long type, CplObject& other, int replace, int commit_here, int commit_there) override;
  TList<CplObjectInfoNode>* gL() override;
  TList<CplObjectInfoNode>* gL(unsigned long type, unsigned long class_id) override;
  int dL(unsigned long type, const char* name, unsigned long class_id, const char* file, const char* slot,
         int with_info) override;
  int sR(unsigned long type, CplObject& other, int replace) override;
  TList<CplObjectInfoNode>* gR() override;
  TList<CplObjectInfoNode>* gR(unsigned long type, unsigned long class_id) override;
  int dR(unsigned long type, const char* name, unsigned long class_id, const char* slot) override;

 private:
  friend class CplProjectConfigItemSet;
  // The entry `name` of the set over `slot`, which the set has just written:
  // the slot is not looked for again (but an entry named as the slot is
  // still taken to its own slot, as the constructor by slot name does).
  CplProjectConfigItem(CplProjectConfigItemSet& set, const std::string& slot, const std::string& name,
                       CplValueSlot::KnownToExist known);
  // The set's user instance, file, object, entry class and basis path.
  void NameAsEntryOf(const CplProjectConfigItemSet& set);

  bool HoldsEntryValues() const;
  // The entry of an item set the item was opened over, as the set listed it
  // then; none for any other item.
  std::optional<pl::core::ListedEntry> ListedAs() const;
  // `write()`; for such an entry only while its set still lists it, and
  // looked at once for all its writes (0 when it is gone).
  int AsListedEntry(const std::function<int()>& write);
  // Commit's steps before the values are committed: the unit steps, the
  // default descriptions, the cards.
  void CompleteForCommit();
  // The slot holder when it is there and valid, else null.
  CplGenericSlot* Holder() const;
  // Names the item: the given slot when neither null nor empty, else the
  // class's default; then validates and opens the slot holder.
  void NameAndValidate(const char* slot_name, int validate);

  // Deletes the entries the contract set's slots name from their sets; 0
  // when any slot or deletion failed.
  int DeleteConset();
  // The slot name followed by "__$$__CFG_CARDS_"; 1.
  int GetCardSlotName(CplString& out);
  // Deletes this item's link of `type` to the contract set its
  // "CsContractorSetNumber" names, when there is one.
  void DeleteContractSetLink(unsigned long type);
  void DeleteUnitSubstationLink();
  // Stores "Line %d" / "Main Sub %d" when the description is missing.
  void CompleteDescription();

  // The unit cross references of an input units group; 0 without a
  // template, with a template without slots, or (2233) without the
  // cross-reference object.
  int CreateUnitCrossReferences();
  // The internal unit identifier of a unit type (1-48); 0 with `internal_id`
  // empty for any other.
  int GetInternalUnitID(CplString unit_type, CplString& internal_id);
  // Keeps the length fields of "Special Units" and "Length and Area" equal.
  void CopyLengthFields();
  void MoveLengthFields();

  int SetLinkObjectInfo(unsigned long type, CplObject& other, int commit_here, int commit_there);
  int DeleteLinkObjectInfo(unsigned long type, CplObject& other);
  int SetConsetLinkObjectInfo(CplObject& other, int commit_here, int commit_there);
  int SetAreaLinkObjectInfo(CplObject& other, int commit_here, int commit_there);
  int SetPowerLinkObjectInfo(CplObject& other, int commit_here, int commit_there);
  int SetControlLinkObjectInfo(CplObject& other, int commit_here, int commit_there);
  int SetContractLinkObjectInfo(CplObject& other, int commit_here, int commit_there);
  int SetEWFLinkObjectInfo(CplObject& other, int commit_here, int commit_there);
  int SetCWFLinkObjectInfo(CplObject& other, int commit_here, int commit_there);
  int SetPanelLinkObjectInfo(CplObject& other, int commit_here, int commit_there);
  int DeleteConsetLinkObjectInfo(CplObject& other);
  int DeleteAreaLinkObjectInfo(CplObject& other);
  int DeletePowerLinkObjectInfo(CplObject& other);
  int DeleteControlLinkObjectInfo(CplObject& other);
  int DeleteContractLinkObjectInfo(CplObject& other);
  int DeleteEWFLinkObjectInfo(CplObject& other);
  int DeleteCWFLinkObjectInfo(CplObject& other);
  int DeletePanelLinkObjectInfo(CplObject& other);

  pl::objecttree::OwnedText m_slotName;
  std::unique_ptr<CplGenericSlot> m_slotObject;
  // The holder of the item's slot that Exists found it with, taken over by
  // the OpenSlotObject that follows rather than looked for again.
  std::unique_ptr<CplGenericSlot> m_foundSlot;
  std::optional<std::string> m_committedCards;
  // The name the item's set listed it under when it was opened over an
  // entry of the set, and the set's slot that lists it; none for any other
  // item.
  std::optional<std::string> m_listedName;
  std::string m_listSlot;
};
