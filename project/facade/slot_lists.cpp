// Parallel lists of slot names and values: reserved and blank entries, and
// writing a whole list into an object.
#include <string>

#include "platform/base/slot.h"
#include "platform/lists/list2.h"
#include "platform/lists/text_compare.h"
#include "platform/util/str_helpers.h"
#include "project/core/object_file_slots.h"
#include "project/facade/cpl_ovr_lib.h"

namespace {

bool Given(const char* text) { return text != nullptr && *text != '\0'; }

// Walks the pairs by position once per entry, reading the entry at the
// current position less the pairs already removed.
template <typename Remove>
void RemovePairs(CStrList& names, CStrList& values, unsigned long count, Remove should_remove) {
  unsigned long removed = 0;
  for (unsigned long i = 0; i < count; ++i) {
    const unsigned long at = i - removed;
    const char* name = names.GetTextAt(at);
    if (name == nullptr || !should_remove(at)) continue;
    const std::string copy = name;
    if (list2_delete_slot(&names, &values, copy.c_str()) != 0) ++removed;
  }
}

}  // namespace

int CplOVRLib::IsReservedEntry(const char* name) {
  if (!Given(name)) return 0;
  for (const char* reserved : {"ITEM MODEL", "object name", "Display Name", "DIRECT COSTS", "cards", "nbcards", "type"}) {
    if (pl::lists::CompareNoCase(name, reserved) == 0) return 1;
  }
  return 0;
}

// A value is blank when empty, unreadable, a text of blanks, or a list (a
// text of several lines) whose first entry is blank.
int CplOVRLib::IsBlankValue(const char* value) {
  if (!Given(value)) return 1;
  CplSlot slot;
  slot.SetValue(value, PL_SLOT_TYPE_ANY);
  if (!slot.IsValid()) return 1;
  if (slot.IsText()) {
    const std::string text = slot.Text();
    if (text.find('\n') == std::string::npos) return str_is_blank(text.c_str());
    CplSlot list(value, PL_SLOT_TYPE_LIST);
    const CStrList entries = list.List();
    return entries.GetLength() > 0 && str_is_blank(entries.GetTextAt(0)) != 0 ? 1 : 0;
  }
  if (slot.IsList()) {
    const CStrList entries = slot.List();
    return entries.GetLength() > 0 && str_is_blank(entries.GetTextAt(0)) != 0 ? 1 : 0;
  }
  return 0;
}

int CplOVRLib::ClearReservedEntries(void* names_list, void* values_list) {
  if (names_list == nullptr || values_list == nullptr) return 0;
  auto& names = *static_cast<CStrList*>(names_list);
  auto& values = *static_cast<CStrList*>(values_list);
  RemovePairs(names, values, names.GetLength(), [&](unsigned long at) { return IsReservedEntry(names.GetTextAt(at)); });
  return 1;
}

int CplOVRLib::ClearBlankEntries(void* names_list, void* values_list) {
  if (names_list == nullptr || values_list == nullptr) return 0;
  auto& names = *static_cast<CStrList*>(names_list);
  auto& values = *static_cast<CStrList*>(values_list);
  RemovePairs(names, values, values.GetLength(), [&](unsigned long at) { return IsBlankValue(values.GetTextAt(at)); });
  return 1;
}

int CplOVRLib::GetBlankSlots(void* names_list, void* values_list, CStrList* blank) {
  if (names_list == nullptr || values_list == nullptr || blank == nullptr) return 0;
  const auto& names = *static_cast<CStrList*>(names_list);
  const auto& values = *static_cast<CStrList*>(values_list);
  for (unsigned long i = 0; i < values.GetLength(); ++i) {
    const char* name = names.GetTextAt(i);
    if (name != nullptr && IsBlankValue(values.GetTextAt(i))) blank->Append(name);
  }
  return 1;
}

int CplOVRLib::AddSlots(const char* file, const char* object, void* names_list, void* values_list) {
  if (!Given(file) || !Given(object) || names_list == nullptr || values_list == nullptr) return 0;
  const auto& names = *static_cast<CStrList*>(names_list);
  const auto& values = *static_cast<CStrList*>(values_list);
  pl::IgnoreFailure(pl::core::OpenFileForWriting(file), "a file that is not open fails each write alone");
  for (unsigned long i = 0; i < values.GetLength(); ++i) {
    const char* name = names.GetTextAt(i);
    const char* value = values.GetTextAt(i);
    if (name != nullptr && value != nullptr) {
      pl::IgnoreFailure(pl::core::PutText(file, object, name, value), "the answer is 0 whatever was written");
    }
  }
  pl::IgnoreFailure(pl::core::CloseFile(file), "the answer is 0 whatever was kept");
  return 0;
}
