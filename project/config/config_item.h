// CplProjectConfigItem: a configuration item, the values kept as the facets
// of one slot of a configuration object (an entry of an item set, a
// contractor set of "Conset Info", ...). The item reads and writes them
// through its slot object, a CplGenericSlot over (file, object, slot); its
// value access (GetValue, SetValue, LoadAllSlots, UnLoadAllSlots) is that of
// the slot's facets. An item without a slot name is the object itself.
//
// An item's cards lie in the slot named by its slot name followed by
// "__$$__CFG_CARDS_".
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "project/config/config_object.h"
#include "project/objecttree/owned_text.h"

class CplAreaConfigItemSet;
class CplProjectConfigItemSet;

class PL_EXPORT CplProjectConfigItem : public CplProjectConfig {
 public:
  // The item of a class over `slot_name` of `object_name` (the class's
  // default when empty) in `file` (the class's configuration file when null).
  CplProjectConfigItem(unsigned long user_instance, unsigned long class_id, const char* file,
                       const char* object_name, const char* slot_name, const char* project, const char* scenario,
                       int create, const char* basis_path);
  // The item of a class under a configuration object: in its file, named by
  // the class's default object name (else the configuration's).
  CplProjectConfigItem(unsigned long class_id, CplProjectConfig* config, const char* slot_name, int validate);
  // The entry of an item set over its entry slot (an entry's name is taken
  // to its slot as well), with the set's entry class.
  CplProjectConfigItem(CplProjectConfigItemSet* set, const char* slot_name, int validate);
  // The entry of an area item set over that slot of the set's object.
  CplProjectConfigItem(CplAreaConfigItemSet* set, const char* slot_name, int validate);
  ~CplProjectConfigItem() override;

  int Create() override;
  int Exists() override;
  // Removes the item's relations as its class requires, then its slot; 0
  // when file, object or slot object is missing or invalid.
  int Delete() override;
  // Completes derived values, stores the item's cards in its card slot and
  // commits the slot object.
  int Commit() override;

  // The slot that holds the item, which names its entry.
  virtual const char* SlotName() const { return m_slotName.Get(); }
  CplGenericSlot* SlotObject() const { return m_slotObject.get(); }

  // The item's deck; 1 when it is neither empty nor blank.
  int GetCards(CplString& out);
  // The slot of the item's cards; 1.
  int GetCardSlot(CplString& out);

 protected:
  // For the item sets: an item not yet named.
  CplProjectConfigItem(unsigned long user_instance, unsigned long class_id, const char* project,
                       const char* scenario);
  // Opens the slot object over the item's slot with `validate`; without a
  // valid one the item is invalid.
  void OpenSlotObject(int validate);
  void SetSlotName(const char* slot) { m_slotName.Set(slot); }

  // An item's values are the facets of its slot.
  pl::Result<pl::objstore::SlotValue> ReadSlot(std::string_view slot) override;
  pl::Status WriteSlot(std::string_view slot, const pl::objstore::SlotValue& value) override;
  pl::Status RemoveSlot(std::string_view slot) override;
  pl::Result<std::vector<pl::objstore::NamedSlot>> ReadSlots() override;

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
  bool HoldsEntryValues() const;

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
  int getLinkObjectName(CplString& name);
  int getLinkSlotName(unsigned long type, CplString& name);

  pl::objecttree::OwnedText m_slotName;
  std::unique_ptr<CplGenericSlot> m_slotObject;
};
