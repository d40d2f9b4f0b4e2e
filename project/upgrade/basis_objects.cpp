/*
 * Binds the objects of one standard-basis file and offers the small steps its updates are built
 * from: walking a set's entries, moving a value between slots and reading a slot as text. Nothing
 * here commits, so a caller that changes values has to do that itself.
 */
#include "project/upgrade/basis_objects.h"

#include "platform/base/slot.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/config/project_config.h"

namespace pl::upgrade {

std::unique_ptr<CplProjectConfig> BindConfig(const BasisFile& basis, unsigned long class_id, int create) {
  return std::make_unique<CplProjectConfig>(basis.user_instance, class_id, basis.file, nullptr, basis.project,
                                            basis.scenario, create, nullptr);
}

std::unique_ptr<CplProjectConfigItemSet> BindSet(const BasisFile& basis, unsigned long class_id, int create) {
  return std::make_unique<CplProjectConfigItemSet>(basis.user_instance, class_id, basis.file, nullptr, nullptr,
                                                   basis.project, basis.scenario, create, nullptr);
}

void ForEachEntry(CplProjectConfigItemSet& set, BlankNames blank_names,
                  const std::function<void(CplProjectConfigItem&)>& visit) {
  CStrList names;
  set.GetEntries(names);
  for (const std::string& name : names.Texts()) {
    if (blank_names == BlankNames::kSkip && IsBlankText(name.c_str())) continue;
    const std::unique_ptr<CplProjectConfigItem> entry(set.InstantiateEntry(name.c_str()));
    // Unlike the walk in BasisLinks, an entry that cannot be had is passed over without being
    // reported.
    if (entry != nullptr && entry->IsValid() != 0) visit(*entry);
  }
}

bool MoveValue(CplValueObject& source, const char* from, CplValueObject& target, const char* to) {
  CplSlot value;
  // The old slot is deleted only after the write succeeded, so a failed move loses nothing. Within
  // one object the two names must differ, or the value just written would be deleted.
  if (source.GetValue(from, value) == 0 || target.SetValue(to, value, 0) == 0) return false;
  source.DeleteAttribute(from);
  return true;
}

bool MoveValue(CplValueObject& object, const char* from, const char* to) { return MoveValue(object, from, object, to); }

std::optional<std::string> SlotText(CplValueObject& object, const char* slot) {
  CplSlot value;
  CplString text;
  // A slot holding an empty text gives an empty string, which callers can tell from no value.
  if (object.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return std::nullopt;
  return text.str();
}

bool IsBlankText(const char* text) { return text == nullptr || CplString(text).IsBlank() != 0; }

}  // namespace pl::upgrade
