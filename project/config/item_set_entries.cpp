// The entries of an item set: construction, listing, the lowest free entry
// number, adding, finding, instantiating and deleting entries, deleting the
// set, and its index reference data.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/slot.h"
#include "platform/lists/cpl_string.h"
#include "project/accounts/index_data.h"
#include "project/config/config_classes.h"
#include "project/config/config_item_set.h"
#include "project/config/config_naming.h"
#include "project/core/class_tests.h"
#include "project/core/object_file_slots.h"
#include "project/decks/object_cards.h"
#include "project/objecttree/object_files.h"

namespace {

using pl::objecttree::IsEmpty;

constexpr int kLastEntryNumber = 99999;

// The names and values of the entries slot: entry slot names and entry names.
struct EntriesSlot {
  CStrList slots;
  CStrList names;
  int loaded = 0;
};

// Only the facets named as entries list entries: the contract set keeps its
// "Last Contract Number" beside them in the same slot.
EntriesSlot LoadEntriesSlot(CplGenericSlot* slot_object) {
  EntriesSlot entries;
  if (slot_object == nullptr || slot_object->IsValid() == 0) return entries;
  CStrList slots;
  CStrList names;
  entries.loaded = slot_object->LoadAllSlots(slots, names, 0, 0);
  const std::string_view prefix = CplProjectConfigItemSet::kEntryPrefix;
  for (unsigned long i = 0; i < slots.GetLength(); ++i) {
    const char* slot = slots.GetTextAt(i);
    if (slot == nullptr || std::string_view(slot).substr(0, prefix.size()) != prefix) continue;
    entries.slots.Append(slot);
    entries.names.Append(names.GetTextAt(i));
  }
  return entries;
}

std::string CardSlotOf(const std::string& slot) { return slot + CplProjectConfigItemSet::kCardsSuffix; }

}  // namespace

std::map<double, std::list<std::string>> CplProjectConfigItemSet::m_nwrmap;
std::string CplProjectConfigItemSet::m_nwrmapFile;

CplProjectConfigItemSet::CplProjectConfigItemSet() : CplProjectConfigItem(0, 0, nullptr, nullptr) { Init(); }

CplProjectConfigItemSet::CplProjectConfigItemSet(unsigned long class_id, CplProjectConfig* config,
                                                 const char* /*unused*/, int validate)
    : CplProjectConfigItem(config != nullptr ? config->UserInstance() : 0, class_id,
                           config != nullptr ? config->ProjectName() : nullptr,
                           config != nullptr ? config->ScenarioName() : nullptr) {
  Init();
  if (pl::classes::IsProjectConfigItemSetClass(class_id) == 0 || config == nullptr || config->IsValid() == 0) return;
  const std::string name = pl::config::DefaultObjectName(class_id);
  CplBaseObject::operator=(CplBaseObject(config->UserInstance(), config->FnWithPath().c_str(),
                                         name.empty() ? config->ObjectName() : name.c_str(), class_id));
  SetBasisPath(config->BasisPath());
  CplString slot;
  pl::config::GetProjConfItemSlot(class_id, slot);
  SetSlotName(slot);
  if (Validate(validate) != 0) OpenSlotObject(validate);
}

CplProjectConfigItemSet::CplProjectConfigItemSet(unsigned long user_instance, unsigned long class_id, const char* file,
                                                 const char* object, const char* /*unused*/, const char* project,
                                                 const char* scenario, int validate, const char* basis_path)
    : CplProjectConfigItem(user_instance, class_id, project, scenario) {
  Init();
  if (!IsEmpty(object)) SetObjectName(object);
  SetBasisPath(basis_path);
  if (pl::classes::IsProjectConfigItemSetClass(class_id) == 0) return;
  const std::string named = pl::config::FileOf(class_id, file, nullptr, project, scenario);
  if (named.empty()) return;
  CplBaseObject::operator=(CplBaseObject(user_instance, named.c_str(), ObjectName(), class_id));
  if (*Path() == '\0') SetPath(basis_path);
  CplString slot;
  pl::config::GetProjConfItemSlot(class_id, slot);
  SetSlotName(slot);
  if (Validate(validate) != 0) OpenSlotObject(validate);
}

CplProjectConfigItemSet::~CplProjectConfigItemSet() = default;

void CplProjectConfigItemSet::Init() {
  m_consetNum = 0;
  m_cwfNum = 0;
  m_blankEntry = 0;
  m_entryNumber = 1;
  m_entryFlag = 0;
  m_entryName.Clear();
}

int CplProjectConfigItemSet::GetEntries(CStrList& names) {
  names.RemoveAll();
  EntriesSlot entries = LoadEntriesSlot(SlotObject());
  names = entries.names;
  return entries.loaded;
}

int CplProjectConfigItemSet::getEntrySlots(CStrList& slots) {
  slots.RemoveAll();
  EntriesSlot entries = LoadEntriesSlot(SlotObject());
  slots = entries.slots;
  return entries.loaded;
}

int CplProjectConfigItemSet::IsEntry(const char* name) {
  CStrList names;
  if (IsEmpty(name) || GetEntries(names) == 0) return 0;
  return names.IsMember(name) != 0 ? 1 : 0;
}

int CplProjectConfigItemSet::getEntrySlot(const char* name, char* out) {
  if (IsEmpty(name) || out == nullptr) return 0;
  const EntriesSlot entries = LoadEntriesSlot(SlotObject());
  for (unsigned long i = 0; i < entries.names.GetLength(); ++i) {
    const char* entry = entries.names.GetTextAt(i);
    if (IsEmpty(entry) || CplString(entry).Compare(name, 1) != 0) continue;
    const char* slot = entries.slots.GetTextAt(i);
    if (slot == nullptr || std::strlen(slot) >= kEntrySlotBufferSize) return 0;
    std::strcpy(out, slot);
    return 1;
  }
  return 0;
}

std::string CplProjectConfigItemSet::EntrySlotName(const char* name) {
  char slot[kEntrySlotBufferSize] = {};
  return getEntrySlot(name, slot) != 0 ? slot : std::string();
}

int CplProjectConfigItemSet::getNewEntrySlot(char* out) {
  if (out == nullptr) return 0;
  CStrList slots;
  const bool listed = getEntrySlots(slots) != 0;
  for (int number = 1; number <= kLastEntryNumber; ++number) {
    const std::string slot = kEntryPrefix + std::to_string(number);
    if (listed && slots.IsMember(slot.c_str()) != 0) continue;
    std::snprintf(out, 32, "%s", slot.c_str());
    return 1;
  }
  return 0;
}

int CplProjectConfigItemSet::AddEntry(const char* name) {
  if (IsEmpty(name) || IsEntry(name) != 0) return 0;
  char slot[32] = {};
  if (getNewEntrySlot(slot) == 0 || SlotObject() == nullptr) return 0;
  if (SlotObject()->SetValue(slot, name, 0) == 0) return 0;
  if (SlotObject()->Commit() == 0) return 0;
  CplValueObject object = pl::config::PlainObject(*this);
  if (object.SetValue(slot, "", 0) == 0) return 0;
  // A new entry starts with its class's defaults; an entry without them is
  // still an entry.
  SetDefaultValues(name);
  return 1;
}

int CplProjectConfigItemSet::DeleteEntry(const char* name) {
  if (IsEmpty(name) || IsEntry(name) == 0) return 0;
  if (const std::unique_ptr<CplProjectConfigItem> item(InstantiateEntry(name)); item && item->IsValid() != 0) {
    // The entry's slot goes below in any case; its links go with the item.
    item->Delete();
  }
  char slot[kEntrySlotBufferSize] = {};
  if (getEntrySlot(name, slot) == 0 || SlotObject() == nullptr) return 0;
  if (SlotObject()->DeleteAttribute(slot) == 0 || SlotObject()->Commit() == 0) return 0;
  // The item's own deletion has usually taken its slot already; the cards
  // (a long deck also lies in numbered pieces beside its slot) go here.
  CplValueObject object = pl::config::PlainObject(*this);
  pl::config::DeleteSlotWithFacets(object, slot);
  CplSlot left;
  if (object.GetValue(slot, left) != 0) return 0;
  pl::decks::DeleteObjectCardsForSlot(FnWithPath().c_str(), ObjectName(), CardSlotOf(slot).c_str());
  return 1;
}

CplProjectConfigItem* CplProjectConfigItemSet::InstantiateEntry(const char* name) {
  char slot[kEntrySlotBufferSize] = {};
  if (getEntrySlot(name, slot) == 0) return nullptr;
  return new CplProjectConfigItem(this, slot, 0);
}

int CplProjectConfigItemSet::DeleteAllEntries() {
  const std::string file = FnWithPath();
  pl::decks::DeleteObjectCardsForSlot(file.c_str(), ObjectName(), CardSlotOf(kEntriesSlot).c_str());
  CStrList names;
  if (GetEntries(names) == 0) return 0;
  const bool opened_here = !pl::core::IsFileOpen(file) && pl::core::OpenFileForWriting(file).ok();
  for (const std::string& name : names.Texts()) {
    // An entry that cannot be deleted stays; the others go all the same.
    DeleteEntry(name.c_str());
  }
  if (opened_here) pl::IgnoreFailure(pl::core::SaveAndCloseFile(file), "each entry's deletion was stored");
  return 1;
}

int CplProjectConfigItemSet::Delete() {
  if (CplProjectConfig::Delete() == 0) return 0;
  if (SlotObject() != nullptr) SlotObject()->SetValid(0);
  return 1;
}

void CplProjectConfigItemSet::SetEntryName(const char* name) {
  if (name != nullptr) m_entryName.Set(name);
}

int CplProjectConfigItemSet::LoadIndexData() {
  if (m_data != nullptr) return 0;
  m_data = std::make_unique<CplIndexData>(this, ' ');
  return m_data->LoadInfo(nullptr);
}

int CplProjectConfigItemSet::UnLoadIndexData() {
  m_data.reset();
  return 0;
}

int CplProjectConfigItemSet::SaveIndexData() { return m_data != nullptr ? m_data->Commit() : 0; }

void CplProjectConfigItemSet::ClearCWFMap() {
  m_nwrmap.clear();
  m_nwrmapFile.clear();
}
