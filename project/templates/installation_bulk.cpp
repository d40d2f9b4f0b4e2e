/*
 * Turns a class id and a component into the file, object and slot names that the base-class
 * constructors take. A lookup that fails, a null component or a class of the wrong kind becomes an
 * empty string here, not an error. In a set, one text slot serves as the index of entries:
 * GetEntries reads it, and both InstantiateEntry and AddEntry go through GetEntries first.
 */
#include "project/templates/installation_bulk.h"

#include <string>

#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/project_object.h"

namespace {

constexpr const char* kEntriesSlot = "__$$__NB_ENTRIES_SLOTS_";

// The component's object file of a bulk class, beside the component's own
// files; "" for no component or class.
std::string BulkFile(unsigned long class_id, CplProjectObject* component) {
  CplString file;
  // The null test must come first, since the later operands are skipped once it holds.
  if (component == nullptr || component->IsValid() == 0 || CplOVRLib::GetInstallBulkFile(class_id, file) == 0) {
    return "";
  }
  const std::string dir = component->Path();
  // A path "lib\pump" and file "bulk" give "lib\pump\bulk"; with no path the bare file name is
  // used.
  return dir.empty() ? file.str() : dir + "\\" + file.str();
}

std::string SingleSlot(unsigned long class_id) {
  CplString slot;
  if (CplOVRLib::IsSingleInstallBulkClass(class_id) == 0 || CplOVRLib::GetInstallBulkSlot(class_id, slot) == 0) {
    return "";
  }
  return slot.str();
}

const char* NameOf(CplProjectObject* component) { return component != nullptr ? component->ObjectName() : ""; }

}  // namespace

CplInstallationBulk::CplInstallationBulk(unsigned long class_id, CplProjectObject* component, int create)
    : CplValueSlot(component != nullptr ? component->UserInstance() : 0, BulkFile(class_id, component).c_str(),
                   NameOf(component), SingleSlot(class_id).c_str(), create) {
  SetClassId(class_id);
}

CplInstallationBulkSet::CplInstallationBulkSet(unsigned long class_id, CplProjectObject* component, int create)
    : CplValueObject(component != nullptr ? component->UserInstance() : 0,
                     CplOVRLib::IsMultipleInstallBulkClass(class_id) != 0 ? BulkFile(class_id, component).c_str() : "",
                     NameOf(component), class_id) {
  // An empty file or object name, as from a null component, skips validation, so create has no
  // effect then.
  if (*Fn() != '\0' && *ObjectName() != '\0') Validate(create);
}

int CplInstallationBulkSet::GetEntries(CStrList& entries) {
  if (IsValid() == 0) return 0;
  CplSlot listed;
  // A missing or non-text index adds nothing but still returns 1, so callers can tell an empty set
  // from an invalid one.
  if (GetValue(kEntriesSlot, listed) != 0 && listed.IsText() != 0) entries.AddTextList(listed.Text(), '\n');
  return 1;
}

CplValueObject* CplInstallationBulkSet::InstantiateEntry(const char* entry) {
  CStrList entries;
  if (entry == nullptr || GetEntries(entries) == 0 || entries.IsMember(entry) == 0) return nullptr;
  return new CplGenericSlot(UserInstance(), FnWithPath().c_str(), ObjectName(), entry, 0);
}

int CplInstallationBulkSet::AddEntry(const char* entry) {
  CStrList entries;
  if (entry == nullptr || *entry == '\0' || GetEntries(entries) == 0) return 0;
  if (entries.IsMember(entry) == 0) {
    entries.Append(entry);
    // The whole list is written back: "a" plus new entry "b" is stored as "a\nb".
    if (SetValue(kEntriesSlot, entries.GetTextList('\n').c_str(), 0) == 0) return 0;
  }
  CplGenericSlot made(UserInstance(), FnWithPath().c_str(), ObjectName(), entry, 1);
  return made.IsValid();
}
