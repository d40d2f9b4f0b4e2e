// CplInstallationBulkSet: construction and the entries.
#include "project/bulks/installation_bulk_set.h"

#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include "project/bulks/internal/filed_entries.h"
#include "project/core/bulk_slot_names.h"
#include "project/core/entry_names.h"
#include "project/core/install_bulk_classes.h"
#include "project/core/object_file_use.h"
#include "project/core/text_tests.h"
#include "project/objecttree/project_object.h"

namespace {

using pl::bulks::kFileCardsSuffix;
using pl::bulks::kFileEntryPrefix;
using pl::facade::ObjectFileUse;

// Callers may name either the class of the single bulks or that of their set; TakeClass later
// brings both to the set class.
bool IsSetKind(unsigned long class_id) {
  return pl::bulks::IsMultipleInstallBulkClass(class_id) != 0 || pl::bulks::IsInstallBulkSetClass(class_id) != 0;
}

}  // namespace

CplInstallationBulkSet::CplInstallationBulkSet() = default;

CplInstallationBulkSet::CplInstallationBulkSet(unsigned long class_id, CplProjectObject& component, int validate)
    : CplInstallationBulkSet(class_id, &component, validate) {}

CplInstallationBulkSet::CplInstallationBulkSet(unsigned long class_id, CplProjectObject* component, int validate) {
  // Returning before anything is set leaves the object as the default constructor would.
  if (component == nullptr || component->IsValid() == 0 || !IsSetKind(class_id)) return;
  m_userInstance = component->UserInstance();
  SetObjectName(component->ObjectName());
  TakeClass(class_id);
  CplString file;
  // The file is looked up by the class the caller passed, not by the set class that TakeClass may
  // have put in its place.
  pl::bulks::GetInstallBulkFile(class_id, file);
  SetFn(file.Text());
  SetProjectName(component->ProjectName());
  SetScenarioName(component->ScenarioName());
  SetCompFn(component->FnWithPath().c_str());
  SetPath(component->Path());
  // Class, slot, file and path have to be in place by now, since they tell the load what to read.
  // The entry list is remembered only afterwards, because the snapshot is taken from the pairs the
  // load brought in.
  ValidateAndLoad(validate);
  RememberFiledEntries();
}

CplInstallationBulkSet::CplInstallationBulkSet(unsigned long user_instance, unsigned long class_id, const char* object,
                                               const char* file, const char* project, const char* scenario,
                                               int validate, const char* path) {
  if (!IsSetKind(class_id) || object == nullptr || *object == '\0') return;
  m_userInstance = user_instance;
  SetObjectName(object);
  TakeClass(class_id);
  CplString kind_file;
  // The kind's file is looked up only when the caller names none; a file name that is given, even
  // an empty one, is used as it is.
  if (file == nullptr) pl::bulks::GetInstallBulkFile(class_id, kind_file);
  SetFn(file != nullptr ? file : kind_file.Text());
  SetProjectName(project);
  SetScenarioName(scenario);
  if (path != nullptr) SetPath(path);
  ValidateAndLoad(validate);
  RememberFiledEntries();
}

CplInstallationBulkSet::~CplInstallationBulkSet() = default;

// Stores the set class when the lookup yields one, so 7135 becomes 7315, and otherwise the class
// as given. The slot name is still looked up by the class that was passed.
void CplInstallationBulkSet::TakeClass(unsigned long class_id) {
  unsigned long set_class = 0;
  SetClassId(pl::bulks::GetInstallBulkEntryClass(class_id, set_class) != 0 ? set_class : class_id);
  CplString slot;
  pl::bulks::GetInstallBulkSlot(class_id, slot);
  SetSlotName(slot.Text());
}

// ---- entries -------------------------------------------------------------------

void CplInstallationBulkSet::RememberFiledEntries() { m_filedEntries = pl::bulks::EntryPairsOf(*this); }

// Call this before changing the held list, and RememberFiledEntries once the list is written, so
// that the snapshot compared against is what the file last held.
void CplInstallationBulkSet::TakeFiledEntries() { pl::bulks::TakeFiledEntries(*this, m_filedEntries); }

int CplInstallationBulkSet::getEntrySlots(CStrList& slots) {
  CStrList names;
  return LoadAllSlots(slots, names, 0, 0);
}

int CplInstallationBulkSet::GetEntries(CStrList& entries) {
  CStrList slots;
  return LoadAllSlots(slots, entries, 0, 0);
}

int CplInstallationBulkSet::IsEntry(const char* name) {
  CStrList entries;
  return name != nullptr && GetEntries(entries) != 0 && entries.IsMember(name) != 0 ? 1 : 0;
}

// Takes the lowest free number, so gaps left by deleted entries are filled first: with 1 and 3 in
// use the answer is 2. The slot text is left alone when all numbers up to the kind's maximum are
// taken.
int CplInstallationBulkSet::getNewEntrySlot(std::string& slot) {
  int highest = 0;
  pl::bulks::GetInstallBulkMaxEntries(ClassId(), highest);
  CStrList slots;
  // An answer of 0 is read as a set without entries, which makes number 1 free without a search.
  if (getEntrySlots(slots) == 0) {
    slot = std::string(kFileEntryPrefix) + "1";
    return 1;
  }
  const std::vector<std::string> taken_list = slots.Texts();
  const std::set<std::string> taken(taken_list.begin(), taken_list.end());
  for (int n = 1; n <= highest; ++n) {
    const std::string candidate = kFileEntryPrefix + std::to_string(n);
    if (taken.count(candidate) == 0) {
      slot = candidate;
      return 1;
    }
  }
  return 0;
}

// Nothing is reserved: until an entry is added under it, a second call gives the same name. The
// copy includes the terminating null, so the 15 characters of the prefix and five digits need 21
// bytes.
int CplInstallationBulkSet::CreateNewEntrySlot(char* buffer) {
  std::string slot;
  if (buffer == nullptr || getNewEntrySlot(slot) == 0) return 0;
  // Entry slot names are the prefix and at most five digits.
  std::memcpy(buffer, slot.c_str(), slot.size() + 1);
  return 1;
}

// Slots and names are loaded as parallel lists, so the position at which the name is found also
// picks its slot. The slot text is written only on success.
int CplInstallationBulkSet::getEntrySlot(const char* name, std::string& slot) {
  CStrList slots;
  CStrList names;
  if (name == nullptr || *name == '\0' || LoadAllSlots(slots, names, 0, 0) == 0) return 0;
  const auto found = pl::core::FindEntry(
      names.GetLength(), [&](std::size_t i) { return std::string_view(names.GetTextAt(i)); }, name);
  if (!found) return 0;
  slot = slots.GetTextAt(*found);
  return 1;
}

// Also false when the pairs cannot be loaded, as there is then no name to clash with.
bool CplInstallationBulkSet::NameTaken(const char* name) {
  CStrList names;
  return GetEntries(names) != 0 &&
         pl::core::EntryNameTaken(
             names.GetLength(), [&](std::size_t i) { return std::string_view(names.GetTextAt(i)); }, name);
}

// The reverse of getEntrySlot. A pair with an empty name is passed over, so its slot counts as
// having no entry.
int CplInstallationBulkSet::getEntryName(const char* slot, std::string& name) {
  CStrList slots;
  CStrList names;
  if (slot == nullptr || *slot == '\0' || LoadAllSlots(slots, names, 0, 0) == 0) return 0;
  for (unsigned long i = 0; i < slots.GetLength(); ++i) {
    const char* entry = names.GetTextAt(i);
    if (entry == nullptr || *entry == '\0' || CplString(slots.GetTextAt(i)).Compare(slot, 1) != 0) continue;
    name = entry;
    return 1;
  }
  return 0;
}

int CplInstallationBulkSet::AddEntry(const char* name) {
  if (IsValid() == 0 || !pl::core::IsUsableEntryName(name)) return 0;
  // The list read here and the entry written are one change: another process
  // adding at the same time waits rather than taking the same number.
  const ObjectFileUse change(FnWithPath(), ObjectFileUse::Mode::kChange);
  if (!change.ok()) return 0;
  // The held list is brought in step with the file first, so the name check and the search for a
  // free number below also see entries that another process has added since this set was loaded.
  TakeFiledEntries();
  // A name an entry has already, whatever its case, is refused as the name
  // itself is.
  std::string slot;
  if (NameTaken(name) || getNewEntrySlot(slot) == 0) return 0;
  // The pair from entry slot to name goes into the held list, and unloadSlot writes that list out.
  // The snapshot is renewed only once both have worked.
  if (SetValue(slot.c_str(), name, 0) == 0 || unloadSlot() == 0) return 0;
  RememberFiledEntries();
  // The entry's own value slot is made last, with empty text; its values come with a later save.
  return sSV(slot.c_str(), "", 0);
}

CplInstallationBulk* CplInstallationBulkSet::InstantiateEntry(const char* name) {
  std::string slot;
  if (getEntrySlot(name, slot) == 0) return nullptr;
  return new CplInstallationBulk(slot.c_str(), *this, 0);
}

int CplInstallationBulkSet::DeleteEntry(const char* name) {
  if (name == nullptr || *name == '\0') return 0;
  const ObjectFileUse change(FnWithPath(), ObjectFileUse::Mode::kChange);
  if (!change.ok()) return 0;
  // As in AddEntry, the file's present list is taken over first, so that writing it back does not
  // drop entries added by others.
  TakeFiledEntries();
  std::string slot;
  if (IsEntry(name) == 0 || getEntrySlot(name, slot) == 0) return 0;
  // The pair goes before the entry's slots, so the list no longer names the entry while its
  // contents are being removed.
  DeleteAttribute(slot.c_str());
  unloadSlot();
  RememberFiledEntries();
  // The entry's own slots: its value slot, its card slot and its values'
  // facet slots, by their exact names; the slots of entry 10 are not those
  // of entry 1.
  CStrList doomed;
  doomed.Append(slot.c_str());
  doomed.Append((slot + kFileCardsSuffix).c_str());
  CStrList all;
  gS(all);
  // Facet slots are the one group whose full names are not known here, so they are found by the
  // prefix that FacetSlotPrefix makes for this entry's slot.
  const std::string facet_prefix = FacetSlotPrefix(slot);
  for (const std::string& other : all.Texts()) {
    if (other.rfind(facet_prefix, 0) == 0 && doomed.IsMember(other.c_str()) == 0) doomed.Append(other.c_str());
  }
  // Only names that gS listed are passed on, since an entry that was never committed may have no
  // card slot, and one without facets has no facet slots.
  CStrList present;
  for (const std::string& doomed_slot : doomed.Texts()) {
    if (all.IsMember(doomed_slot.c_str()) != 0) present.Append(doomed_slot.c_str());
  }
  return dS(present);
}

// The joined cards go first, so they are removed even when the entries cannot be listed and the
// answer is 0.
int CplInstallationBulkSet::DeleteAllEntries() {
  CplString card_slot;
  GetCardSlot(card_slot);
  dS(card_slot.Text());
  CStrList entries;
  if (GetEntries(entries) == 0) return 0;
  // Texts gives a separate copy of the names, so the loop is not disturbed as the list shrinks.
  // Each DeleteEntry opens and ends its own change of the file, so the whole run is not one
  // change.
  for (const std::string& entry : entries.Texts()) DeleteEntry(entry.c_str());
  return 1;
}
