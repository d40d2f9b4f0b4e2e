// Parallel lists of slot names and values: reserved and blank entries, and
// writing a whole list into an object.
#include "platform/lists/str_list.h"
#include "project/core/object_file_slots.h"
#include "project/core/slot_pairs.h"
#include "project/facade/cpl_ovr_lib.h"

namespace {

// Null and empty count alike as not given.
bool Given(const char* text) { return text != nullptr && *text != '\0'; }

}  // namespace

int CplOVRLib::IsReservedEntry(const char* name) { return pl::core::IsReservedEntry(name); }

int CplOVRLib::IsBlankValue(const char* value) { return pl::core::IsBlankValue(value); }

// Both pointers must really point to CStrList objects; the cast from void* checks nothing, so
// another type would compile and then fail at run time.
int CplOVRLib::ClearReservedEntries(void* names_list, void* values_list) {
  return pl::core::ClearReservedEntries(static_cast<CStrList*>(names_list), static_cast<CStrList*>(values_list));
}

int CplOVRLib::ClearBlankEntries(void* names_list, void* values_list) {
  return pl::core::ClearBlankEntries(static_cast<CStrList*>(names_list), static_cast<CStrList*>(values_list));
}

int CplOVRLib::GetBlankSlots(void* names_list, void* values_list, CStrList* blank) {
  return pl::core::GetBlankSlots(static_cast<CStrList*>(names_list), static_cast<CStrList*>(values_list), blank);
}

// Answers 0 on each path, for refused arguments as well as for a finished write, so a caller
// cannot learn from it whether anything was stored.
int CplOVRLib::AddSlots(const char* file, const char* object, void* names_list, void* values_list) {
  if (!Given(file) || !Given(object) || names_list == nullptr || values_list == nullptr) return 0;
  const auto& names = *static_cast<CStrList*>(names_list);
  const auto& values = *static_cast<CStrList*>(values_list);
  pl::IgnoreFailure(pl::core::OpenFileForWriting(file), "a file that is not open fails each write alone");
  // The length of values sets the count, and names are taken at the same index. With three names
  // and two values, the third name is not used.
  for (unsigned long i = 0; i < values.GetLength(); ++i) {
    const char* name = names.GetTextAt(i);
    const char* value = values.GetTextAt(i);
    // A pair with a null on either side is skipped, and the loop goes on with the next one.
    if (name != nullptr && value != nullptr) {
      pl::IgnoreFailure(pl::core::PutText(file, object, name, value), "the answer is 0 whatever was written");
    }
  }
  pl::IgnoreFailure(pl::core::CloseFile(file), "the answer is 0 whatever was kept");
  return 0;
}
