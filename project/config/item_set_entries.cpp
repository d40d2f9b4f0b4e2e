// The entries of an item set: construction, listing, the lowest free entry
// number, adding, finding, instantiating and deleting entries, deleting the
// set, and its index reference data.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/slot.h"
#include "platform/lists/cpl_string.h"
#include "project/config/accounts_hooks.h"
#include "project/config/base_data.h"
#include "project/config/config_item_set.h"
#include "project/config/config_naming.h"
#include "project/config/entry_index.h"
#include "project/core/class_tests.h"
#include "project/core/config_classes.h"
#include "project/core/deferred_commits.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/core/object_version.h"
#include "project/core/text_tests.h"
#include "project/core/whole_change.h"
#include "project/decks/object_cards.h"
#include "project/objecttree/object_files.h"

namespace {

using pl::facade::ObjectFileUse;
using pl::objecttree::IsEmpty;

constexpr int kLastEntryNumber = 99999;

using pl::config::EntryIndex;
using pl::config::SetEntry;

// The entries the entries slot lists, in its order. Only the facets named as
// entries list entries: the contract set keeps its "Last Contract Number"
// beside them in the same slot.
EntryIndex ReadEntries(CplGenericSlot* slot_object) {
  std::vector<SetEntry> entries;
  if (slot_object == nullptr || slot_object->IsValid() == 0) {
    return EntryIndex(CplProjectConfigItemSet::kEntryPrefix, 0, std::move(entries));
  }
  CStrList slots;
  CStrList names;
  const int loaded = slot_object->LoadAllSlots(slots, names, 0, 0);
  const std::string_view prefix = CplProjectConfigItemSet::kEntryPrefix;
  for (unsigned long i = 0; i < slots.GetLength(); ++i) {
    const char* slot = slots.GetTextAt(i);
    if (slot == nullptr || std::string_view(slot).substr(0, prefix.size()) != prefix) continue;
    const char* name = names.GetTextAt(i);
    entries.push_back({slot, name != nullptr ? name : ""});
  }
  return EntryIndex(CplProjectConfigItemSet::kEntryPrefix, loaded, std::move(entries));
}

// A slot holder whose entries slot is read from the file as it stands, so
// that one index of it can serve every set over the same object.
bool ReadsTheFile(const CplGenericSlot* slot_object) {
  return slot_object != nullptr && slot_object->IsValid() != 0 && !slot_object->InMemory() &&
         slot_object->IsSlotLoaded() == 0;
}

// The entries of the slot object's set as its open file holds them now: the
// index kept of the object's version, else one read now and kept; null when
// the file or the version cannot be had.
EntryIndex* EntriesAtVersion(CplGenericSlot& slot_object) {
  const std::string file = slot_object.FnWithPath();
  const ObjectFileUse use(file, ObjectFileUse::Mode::kRead);
  if (!use.ok()) return nullptr;
  const std::string object = slot_object.ObjectName();
  const std::optional<pl::core::ObjectAtVersion> now = pl::core::CurrentVersionOf(file, object);
  if (!now) return nullptr;
  if (EntryIndex* kept = pl::config::EntryIndexAtVersion(now->path, object, now->version)) return kept;
  EntryIndex index = ReadEntries(&slot_object);
  if (index.loaded() == 0) return nullptr;
  return pl::config::KeepEntryIndexAtVersion(now->path, object, now->version, std::move(index));
}

// The entries of `set`: the index its object shares while a scope is open
// (read and kept on first use), else the one kept of the object's version,
// else one read now into `read`.
EntryIndex& EntriesOf(const CplProjectConfigItemSet& set, std::optional<EntryIndex>& read) {
  CplGenericSlot* slot_object = set.SlotObject();
  if (pl::config::EntryIndexScopeOpen() && ReadsTheFile(slot_object)) {
    const std::string file = set.FnWithPath();
    if (EntryIndex* kept = pl::config::SharedEntryIndex(file, set.ObjectName())) return *kept;
    EntryIndex index = ReadEntries(slot_object);
    if (index.loaded() != 0) return *pl::config::KeepEntryIndex(file, set.ObjectName(), std::move(index));
    read.emplace(std::move(index));
    return *read;
  }
  if (ReadsTheFile(slot_object)) {
    if (EntryIndex* current = EntriesAtVersion(*slot_object)) return *current;
  }
  read.emplace(ReadEntries(slot_object));
  return *read;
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
  std::optional<EntryIndex> read;
  const EntryIndex& entries = EntriesOf(*this, read);
  for (const SetEntry& entry : entries.InOrder()) names.Append(entry.name.c_str());
  return entries.loaded();
}

int CplProjectConfigItemSet::GetEntrySlotsAndNames(CStrList& slots, CStrList& names) {
  slots.RemoveAll();
  names.RemoveAll();
  std::optional<EntryIndex> read;
  const EntryIndex& entries = EntriesOf(*this, read);
  for (const SetEntry& entry : entries.InOrder()) {
    slots.Append(entry.slot.c_str());
    names.Append(entry.name.c_str());
  }
  return entries.loaded();
}

int CplProjectConfigItemSet::getEntrySlots(CStrList& slots) {
  slots.RemoveAll();
  std::optional<EntryIndex> read;
  const EntryIndex& entries = EntriesOf(*this, read);
  for (const SetEntry& entry : entries.InOrder()) slots.Append(entry.slot.c_str());
  return entries.loaded();
}

int CplProjectConfigItemSet::IsEntry(const char* name) {
  if (IsEmpty(name)) return 0;
  std::optional<EntryIndex> read;
  const EntryIndex& entries = EntriesOf(*this, read);
  return entries.loaded() != 0 && entries.HasName(name) ? 1 : 0;
}

int CplProjectConfigItemSet::getEntrySlot(const char* name, char* out) {
  if (IsEmpty(name) || out == nullptr) return 0;
  std::optional<EntryIndex> read;
  const std::string* slot = EntriesOf(*this, read).SlotOfName(name);
  if (slot == nullptr || slot->size() >= kEntrySlotBufferSize) return 0;
  std::snprintf(out, kEntrySlotBufferSize, "%s", slot->c_str());
  return 1;
}

bool CplProjectConfigItemSet::FindListedEntry(const char* name_or_slot, std::string& slot, std::string& name) {
  if (IsEmpty(name_or_slot)) return false;
  std::optional<EntryIndex> read;
  const EntryIndex& entries = EntriesOf(*this, read);
  const SetEntry* entry = entries.EntryNamed(name_or_slot);
  if (entry == nullptr) entry = entries.EntryInSlot(name_or_slot);
  if (entry == nullptr || entry->slot.size() >= kEntrySlotBufferSize) return false;
  slot = entry->slot;
  name = entry->name;
  return true;
}

std::string CplProjectConfigItemSet::EntrySlotName(const char* name) {
  char slot[kEntrySlotBufferSize] = {};
  return getEntrySlot(name, slot) != 0 ? slot : std::string();
}

int CplProjectConfigItemSet::getNewEntrySlot(char* out) {
  if (out == nullptr) return 0;
  std::optional<EntryIndex> read;
  const std::string slot = EntriesOf(*this, read).LowestFreeSlot(kLastEntryNumber);
  if (slot.empty()) return 0;
  std::snprintf(out, 32, "%s", slot.c_str());
  return 1;
}

int CplProjectConfigItemSet::AddEntry(const char* name) { return AddedEntrySlot(name).empty() ? 0 : 1; }

std::unique_ptr<CplProjectConfigItem> CplProjectConfigItemSet::AddAndOpenEntry(const char* name) {
  const std::string slot = AddedEntrySlot(name);
  if (slot.empty()) return nullptr;
  return std::unique_ptr<CplProjectConfigItem>(
      new CplProjectConfigItem(*this, slot, name, CplValueSlot::KnownToExist{}));
}

std::string CplProjectConfigItemSet::AddedEntrySlot(const char* name) {
  if (!pl::core::IsUsableEntryName(name) || SlotObject() == nullptr) return {};
  // The names and numbers read here and the entry written (its name, its
  // slot and its defaults) are one change: another process adding at the
  // same time waits rather than taking the same number, and a process killed
  // half way leaves no name without its entry.
  pl::core::WholeChange change(SlotObject()->FnWithPath());
  if (!change.ok()) return {};
  std::optional<EntryIndex> read;
  EntryIndex& entries = EntriesOf(*this, read);
  // Entries are found without regard to case, so a name differing only in
  // case would stand for the entry of that name.
  if (entries.NameTaken(name)) return {};
  const std::string slot = entries.LowestFreeSlot(kLastEntryNumber);
  if (slot.empty()) return {};
  EntryIndex* shared = pl::config::EntryIndexToWrite(FnWithPath(), ObjectName());
  CplValueObject object = pl::config::PlainObject(*this);
  if (SlotObject()->SetValue(slot.c_str(), name, 0) == 0 || pl::core::CommitUnlessDeferred(*SlotObject()) == 0 ||
      object.SetValue(slot.c_str(), "", 0) == 0) {
    return {};
  }
  if (shared != nullptr) shared->Add({slot, name});
  // A new entry starts with its class's defaults; an entry without them is
  // still an entry.
  SetDefaultValues(name);
  if (!change.Keep().ok()) {
    pl::config::ForgetEntryIndexes(ObjectName());
    return {};
  }
  return slot;
}

int CplProjectConfigItemSet::DeleteEntry(const char* name) {
  if (IsEmpty(name) || SlotObject() == nullptr) return 0;
  // The entry goes whole or not at all: its links, its name, its slot and
  // its cards are one change.
  pl::core::WholeChange change(SlotObject()->FnWithPath());
  if (!change.ok() || IsEntry(name) == 0) return 0;
  const int deleted = DeleteListedEntry(name);
  if (deleted == 0 || !change.Keep().ok()) {
    pl::config::ForgetEntryIndexes(ObjectName());
    return 0;
  }
  return deleted;
}

int CplProjectConfigItemSet::DeleteListedEntry(const char* name) {
  if (const std::unique_ptr<CplProjectConfigItem> item(InstantiateEntry(name)); item && item->IsValid() != 0) {
    // The entry's slot goes below in any case; its links go with the item.
    item->Delete();
  }
  char slot[kEntrySlotBufferSize] = {};
  if (getEntrySlot(name, slot) == 0 || SlotObject() == nullptr) return 0;
  EntryIndex* shared = pl::config::EntryIndexToWrite(FnWithPath(), ObjectName());
  if (SlotObject()->DeleteAttribute(slot) == 0 || pl::core::CommitUnlessDeferred(*SlotObject()) == 0) return 0;
  if (shared != nullptr) shared->Remove(slot);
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
  const pl::config::EntryIndexScope entries_read_once;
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
  pl::config::ForgetEntryIndexes(ObjectName());
  if (CplProjectConfig::Delete() == 0) return 0;
  if (SlotObject() != nullptr) SlotObject()->SetValid(0);
  return 1;
}

void CplProjectConfigItemSet::SetEntryName(const char* name) {
  if (name != nullptr) m_entryName.Set(name);
}

int CplProjectConfigItemSet::LoadIndexData() {
  if (m_data != nullptr) return 0;
  m_data = pl::config::MakeIndexData(this, ' ');
  return m_data != nullptr ? m_data->LoadInfo(nullptr) : 0;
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
