/*
 * Keeps named entries in one object file: the slot names of a parent object point to numbered
 * objects, whose Description slot holds the entry's name. A lookup by name goes from the slot list
 * to the descriptions; the class keeps no copy of the list. Adding writes the object first and the
 * parent's slot after it, and deleting takes them away in the same order. SaveData and GetData
 * carry whole editor grids over these single-entry steps, opening each entry as a configuration of
 * its own.
 */
#include "project/config/streams_config.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/lists/text_compare.h"
#include "project/config/config_hooks.h"
#include "project/core/cpl_gui_lib.h"
#include "project/core/linked_grid.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/core/simulator_type.h"
#include "project/core/text_tests.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_files.h"
#include "project/objecttree/sim_case.h"

namespace {

using pl::core::LinkedGrid;
using pl::facade::ObjectFileUse;

constexpr unsigned long kRawMaterialsClass = 1805;
constexpr unsigned long kProductsClass = 1905;
constexpr unsigned long kUtilitiesClass = 2005;
constexpr unsigned long kSimulatorUtilitiesClass = 2006;
constexpr std::size_t kNameBufferSize = 512;
constexpr const char* kDescription = "Description";
constexpr const char* kSimulatorSource = "Simulator Source";

using pl::core::IsEmptyText;

using pl::core::IsSpacesOrTabs;

// Refuses a long text instead of cutting it, since a cut object name could address another object,
// and then leaves the buffer as it was. With the terminating null, 511 characters fit and 512 are
// refused. The size behind the pointer cannot be checked here, so the caller must provide 512
// bytes.
bool CopyOutName(const std::string& text, char* out) {
  if (out == nullptr || text.size() >= kNameBufferSize) return false;
  text.copy(out, text.size());
  out[text.size()] = '\0';
  return true;
}

bool IsStreamClass(unsigned long id) {
  return id == kRawMaterialsClass || id == kProductsClass || id == kUtilitiesClass || id == kSimulatorUtilitiesClass;
}

// "Flowmar" or "Trelix": an entry that came from a simulator.
bool IsSimulatorSource(CplProjectConfig& entry) {
  // The comparison below is exact in case, unlike the filter in GetEntries, so an entry marked
  // FLOWMAR does not count. A missing or numeric value does not count either.
  CplSlot value;
  if (entry.GetValue(kSimulatorSource, value) == 0 || value.IsNumber() != 0) return false;
  CplString text;
  if (value.GetValue(text) == 0) return false;
  return text.str() == "Flowmar" || text.str() == "Trelix";
}

// The simulator source of new entries, by the simulator of the project in
// the current directory; empty for other simulators.
const char* NewEntrySource() {
  // These texts must stay equal to those IsSimulatorSource accepts; otherwise entries saved
  // through the 2006 view would not belong to it.
  switch (pl::facade::ProjectSimulatorType()) {
    case PL_SIMULATOR_A:
      return "Flowmar";
    case PL_SIMULATOR_B:
      return "Trelix";
    default:
      return "";
  }
}

}  // namespace

CplProjectStreamsConfig::CplProjectStreamsConfig(CplProject& project, unsigned long class_id, int validate)
    : CplProjectConfig(project, class_id, nullptr, validate) {
  Init();
  if (project.IsValid() == 0) return;
  // The simulator's utilities are a view of the utilities file.
  if (class_id == kSimulatorUtilitiesClass) SetFn("UTILITY");
  // A virtual call in a constructor runs this class's version, so an override in a derived class
  // has no effect here.
  if (char name[kNameBufferSize] = {}; getDefaultObjectName(name) != 0) SetObjectName(name);
  Validate(validate);
}

CplProjectStreamsConfig::CplProjectStreamsConfig(unsigned long user_instance, const char* file, unsigned long class_id,
                                                 int validate, const char* basis_path)
    : CplProjectConfig(user_instance, class_id, nullptr, nullptr) {
  Init();
  // Replaces only the CplBaseObject part, which ties this object to the file; the base constructor
  // above was given none. It has to come before the name is set below, since the temporary is
  // built without an object name.
  CplBaseObject::operator=(CplBaseObject(user_instance, file, nullptr, class_id));
  SetBasisPath(basis_path);
  if (char name[kNameBufferSize] = {}; getDefaultObjectName(name) != 0) SetObjectName(name);
  Validate(validate);
}

CplProjectStreamsConfig::~CplProjectStreamsConfig() = default;

int CplProjectStreamsConfig::getDefaultObjectName(char* name) {
  if (name == nullptr || !IsStreamClass(ClassId())) return 0;
  return CopyOutName(kParentObject, name) ? 1 : 0;
}

// Nothing and an empty list differ for the callers: nothing makes AddEntry and GetEntries fail,
// while an empty list is a parent object without entries.
std::optional<std::vector<std::string>> CplProjectStreamsConfig::EntryObjects() {
  CStrList slots;
  if (GetSlots(slots, 0, 0) == 0) return std::nullopt;
  std::vector<std::string> objects;
  for (const std::string& slot : slots.Texts()) {
    if (!slot.empty()) objects.push_back(slot);
  }
  return objects;
}

std::optional<std::string> CplProjectStreamsConfig::EntryAttribute(const std::string& object, const char* attribute) {
  if (IsValid() == 0 || object.empty() || IsEmptyText(attribute)) return std::nullopt;
  const ObjectFileUse use(FnWithPath(), ObjectFileUse::Mode::kRead);
  if (!use.ok()) return std::nullopt;
  auto text = pl::core::ReadText(FnWithPath(), object, attribute);
  if (!text.ok()) return std::nullopt;
  return *text;
}

int CplProjectStreamsConfig::getEntryAttributeFromObject(const char* object, const char* attribute, char* value) {
  if (IsEmptyText(object) || value == nullptr) return 0;
  const auto read = EntryAttribute(object, attribute);
  return read && CopyOutName(*read, value) ? 1 : 0;
}

int CplProjectStreamsConfig::getEntryNameFromObject(const char* object, char* name) {
  return getEntryAttributeFromObject(object, kDescription, name);
}

int CplProjectStreamsConfig::GetEntries(CStrList& names, const char* attribute, const char* value) {
  const auto objects = EntryObjects();
  if (!objects) return 0;
  for (const std::string& object : *objects) {
    // A null or empty attribute lets each entry pass. Otherwise an entry lacking it is left out,
    // and so is one whose text equals the value: for sources none, FLOWMAR and Trelix, the filter
    // Flowmar leaves only the third.
    if (!IsEmptyText(attribute)) {
      const auto found = EntryAttribute(object, attribute);
      if (!found) continue;
      if (value != nullptr && pl::lists::CompareNoCase(*found, value) == 0) continue;
    }
    if (const auto name = EntryAttribute(object, kDescription)) names.Append(name->c_str());
  }
  return 1;
}

int CplProjectStreamsConfig::IsEntry(const char* name) {
  CStrList names;
  if (IsEmptyText(name) || GetEntries(names) == 0) return 0;
  return names.IsMember(name);
}

int CplProjectStreamsConfig::getEntryObject(const char* name, char* object) {
  const auto objects = EntryObjects();
  if (!objects || IsEmptyText(name)) return 0;
  for (const std::string& entry : *objects) {
    const auto description = EntryAttribute(entry, kDescription);
    // The first match in parent order decides; if its object name cannot be copied out, later
    // entries are not tried.
    if (description && pl::lists::CompareNoCase(*description, name) == 0) return CopyOutName(entry, object) ? 1 : 0;
  }
  return 0;
}

std::optional<std::string> CplProjectStreamsConfig::NewEntryObject() {
  const auto objects = EntryObjects();
  if (!objects) return "1";
  CStrList taken;
  for (const std::string& object : *objects) taken.Append(object.c_str());
  // Counting upward fills the gaps left by deletions first: with 1, 2 and 4 taken the result is 3.
  // With 1 to 1000 all taken the loop ends without a number.
  for (unsigned long number = 1; number <= kMaxEntries; ++number) {
    const std::string object = std::to_string(number);
    if (taken.IsMember(object.c_str()) == 0) return object;
  }
  return std::nullopt;
}

int CplProjectStreamsConfig::getNewEntryObject(char* object) {
  if (object == nullptr) return 0;
  const auto found = NewEntryObject();
  return found && CopyOutName(*found, object) ? 1 : 0;
}

int CplProjectStreamsConfig::AddEntry(const char* name) {
  if (!pl::core::IsUsableEntryName(name)) return 0;
  std::optional<std::string> object;
  {
    // The entries read and the entry written are one change against other
    // processes adding at the same time. A name the configuration would
    // find as an entry's already, whatever its case, is refused.
    const ObjectFileUse change(FnWithPath(), ObjectFileUse::Mode::kChange);
    char existing[kNameBufferSize] = {};
    // The EntryObjects test is needed besides the name search: getEntryObject also gives 0 when
    // the parent cannot be read, and NewEntryObject would then answer 1, which may be an existing
    // object.
    if (!change.ok() || !EntryObjects() || getEntryObject(name, existing) != 0) return 0;
    object = NewEntryObject();
    if (!object) return 0;
    if (!pl::core::CreateObject(FnWithPath(), *object).ok()) return 0;
    if (!pl::core::PutText(FnWithPath(), *object, kDescription, name).ok()) return 0;
  }
  OnAddEntry(object->c_str(), name);
  return 1;
}

// Lists the object in the parent through a slot named by its number. EntryObjects reads only slot
// names, so an entry without this slot would not be found.
int CplProjectStreamsConfig::OnAddEntry(const char* object, const char* name) {
  if (IsEmptyText(object) || IsEmptyText(name)) return 0;
  const ObjectFileUse use(FnWithPath(), ObjectFileUse::Mode::kWrite);
  return use.ok() && pl::core::PutText(FnWithPath(), ObjectName(), object, "").ok() ? 1 : 0;
}

int CplProjectStreamsConfig::DeleteEntry(const char* name) {
  char object[kNameBufferSize] = {};
  if (IsEmptyText(name) || getEntryObject(name, object) == 0) return 0;
  int deleted = 0;
  {
    const ObjectFileUse use(FnWithPath(), ObjectFileUse::Mode::kWrite);
    deleted = use.ok() && pl::core::DeleteObject(FnWithPath(), object).ok() ? 1 : 0;
  }
  OnDeleteEntry(object, name);
  return deleted;
}

int CplProjectStreamsConfig::OnDeleteEntry(const char* object, const char* name) {
  if (IsEmptyText(object) || IsEmptyText(name)) return 0;
  const ObjectFileUse use(FnWithPath(), ObjectFileUse::Mode::kWrite);
  return use.ok() && pl::core::DeleteSlot(FnWithPath(), ObjectName(), object).ok() ? 1 : 0;
}

CplProjectConfig* CplProjectStreamsConfig::InstantiateEntry(const char* name) {
  char object[kNameBufferSize] = {};
  if (getEntryObject(name, object) == 0) return nullptr;
  return new CplProjectConfig(UserInstance(), ClassId(), FnWithPath().c_str(), object, ProjectName(), nullptr, 0,
                              nullptr);
}

int CplProjectStreamsConfig::Commit() {
  if (ProjectName() == nullptr) {
    const ObjectFileUse use(FnWithPath(), ObjectFileUse::Mode::kWrite);
    return 1;
  }
  const std::unique_ptr<CplProject> project(
      pl::objecttree::InstantiateProject(UserInstance(), ProjectName(), ScenarioName()));
  const std::unique_ptr<CplSimCase> sim_case(
      pl::objecttree::InstantiateSimCase(UserInstance(), ProjectName(), ScenarioName(), nullptr));
  const std::string file = FnWithPath();
  switch (ClassId()) {
    case kRawMaterialsClass:
      return pl::config::ProcessRawMaterials(project.get(), file.c_str(), sim_case.get());
    case kProductsClass:
      return pl::config::ProcessProducts(project.get(), file.c_str(), sim_case.get());
    case kUtilitiesClass:
      return pl::config::ProcessUtilities(project.get(), file.c_str(), sim_case.get());
    default:
      return 0;
  }
}

bool CplProjectStreamsConfig::Takes(CplProjectConfig& entry) const {
  return ClassId() != kSimulatorUtilitiesClass || IsSimulatorSource(entry);
}

// Works in three stages: collect the new entries, sort the stored ones into doomed and kept, then
// delete and add. The refusals lie in the first two. A result of 0 can also follow a completed
// save, since a count of 0 removes the replaceable entries and returns 0.
int CplProjectStreamsConfig::SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& units,
                                      CStrList* entry_names) {
  if (IsValid() == 0) return 0;
  // The new entries, checked whole before any stored entry goes.
  LinkedGrid grid(names, values, units);
  if (count > grid.Columns()) return 0;
  struct NewEntry {
    std::string name;
    LinkedGrid::Column column;
  };
  std::vector<NewEntry> added;
  CStrList added_names;
  for (unsigned long i = 0; i < count; ++i) {
    NewEntry entry;
    if (!grid.Get(i, entry.column)) continue;
    if (entry_names != nullptr) {
      const char* given = entry_names->GetTextAt(i);
      entry.name = given != nullptr ? given : "";
    } else {
      const long row = entry.column.names.GetIndex(kDescription);
      const char* description = row >= 0 ? entry.column.values.GetTextAt(static_cast<unsigned long>(row)) : nullptr;
      entry.name = description != nullptr ? description : "";
    }
    // A blank name drops its column without failing the save, so fewer than count entries may be
    // written.
    if (entry.name.empty() || IsSpacesOrTabs(entry.name)) continue;
    if (added_names.IsMember(entry.name.c_str()) != 0) return 0;
    added_names.Append(entry.name.c_str());
    added.push_back(std::move(entry));
  }

  CStrList stored;
  const bool listed = GetEntries(stored) != 0;
  std::vector<std::string> doomed;
  unsigned long kept = 0;
  for (const std::string& name : stored.Texts()) {
    if (name.empty() || IsSpacesOrTabs(name)) continue;
    const std::unique_ptr<CplProjectConfig> entry(InstantiateEntry(name.c_str()));
    // An entry that cannot be opened is kept, not deleted. For 2006, so is a utility without a
    // simulator source.
    if (entry && entry->IsValid() != 0 && Takes(*entry)) {
      doomed.push_back(name);
    } else {
      ++kept;
      if (added_names.IsMember(name.c_str()) != 0) return 0;  // would clash with a kept entry
    }
  }
  // Doomed entries do not count, because their numbers come free. With 300 kept, 700 new entries
  // make 1000 and pass, while 701 are refused.
  if (listed && kept + added.size() > kMaxEntries) return 0;

  // The freed numbers are reused below: after an entry in object 1 goes, the first new entry can
  // become object 1 again.
  for (const std::string& name : doomed) DeleteEntry(name.c_str());
  const char* source = NewEntrySource();
  for (NewEntry& entry : added) {
    if (AddEntry(entry.name.c_str()) == 0) continue;
    const std::unique_ptr<CplProjectConfig> item(InstantiateEntry(entry.name.c_str()));
    if (!item || item->IsValid() == 0) continue;
    // One element goes to each of the three lists, so that a row number still means the same slot
    // in all of them.
    entry.column.names.Append(kSimulatorSource);
    entry.column.values.Append(source);
    entry.column.third.Append("");
    item->UnLoadAllSlots(entry.column.names, entry.column.values, entry.column.third, 0, 0);
    item->Commit();
  }
  Commit();
  return count != 0 ? 1 : 0;
}

int CplProjectStreamsConfig::GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units,
                                     CStrList* entry_names) {
  // Returns before count is set, so the caller's count keeps its old value here; when the
  // configuration is not valid it becomes 0.
  if (ClassId() == kSimulatorUtilitiesClass && ProjectName() == nullptr) return 0;
  count = 0;
  if (IsValid() == 0) return 0;
  CStrList stored;
  GetEntries(stored);
  for (const std::string& name : stored.Texts()) {
    if (name.empty() || IsSpacesOrTabs(name)) continue;
    const std::unique_ptr<CplProjectConfig> entry(InstantiateEntry(name.c_str()));
    if (!entry || entry->IsValid() == 0 || !Takes(*entry)) continue;
    CStrList entry_slots;
    CStrList entry_values;
    CStrList entry_units;
    if (entry->LoadAllSlots(entry_slots, entry_values, entry_units, 0, 0) == 0) continue;
    // The count is also the column index and grows only after the column was added. A skipped
    // entry therefore leaves no gap, and the names appended below stay in step with the columns.
    if (CplGUILib::AddEntryToGUILists(static_cast<int>(count), entry_slots, entry_values, entry_units, names, values,
                                      units) == 0) {
      continue;
    }
    if (entry_names != nullptr) entry_names->Append(name.c_str());
    ++count;
  }
  return count != 0 ? 1 : 0;
}
