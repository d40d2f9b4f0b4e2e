/*
 * Finds the update-information file, keeps the sorted build numbers of its update objects in
 * process-wide lists, and reads rename rules out of single update objects. A caller fills a list
 * from an open file, asks it for the numbers that apply to a build, and then loads the rules of
 * each name returned. Filling and selecting share the lists; the rule functions read the file
 * directly.
 */
#include "project/core/update_info.h"

#include "platform/base/odb.h"
#include "platform/base/value_slot.h"
#include "platform/fs/path_text.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/settings/registry.h"

namespace pl::core {
namespace {

bool IsBlank(const char* text) { return text == nullptr || CplString(text).IsBlank() != 0; }

}  // namespace

std::string UpdateInfoPath() {
  char dir[512] = {};
  if (OVRRegGetInstallDir("SourceDir", dir, sizeof dir) == 0 || dir[0] == '\0') return {};
  return pl::fs::Join(dir, kUpdateInfoFile);
}

CSortedIntegerStrList& UpdateObjectNumbers(UpdateObjectList which) {
  // Function-local statics: each list is made once, the first caller making
  // it while any other first caller waits.
  static CSortedIntegerStrList components;
  static CSortedIntegerStrList libraries;
  return which == UpdateObjectList::kComponents ? components : libraries;
}

int FillUpdateObjectNumbers(UpdateObjectList which, CplODB& file) {
  CSortedIntegerStrList& numbers = UpdateObjectNumbers(which);
  // A filled list answers 0 without reading the file, so 0 does not by itself mean failure.
  if (numbers.IsEmpty() == 0) return 0;
  CStrList objects;
  if (file.GetObjects(objects) == 0) return 0;
  for (unsigned long i = 0; i < objects.GetLength(); ++i) {
    const char* name = objects.GetTextAt(i);
    if (!IsBlank(name)) numbers.AddSortedByNumber(name);
  }
  // Also reached when every name was blank; the list is then still empty and the next call reads
  // again.
  return 1;
}

std::vector<std::string> UpdateObjectsFrom(UpdateObjectList which, std::uint32_t build) {
  const CSortedIntegerStrList& numbers = UpdateObjectNumbers(which);
  std::vector<std::string> names;
  for (unsigned long i = 0; i < numbers.GetLength(); ++i) {
    // The unsigned comparison makes build -1 the value 4294967295, above ordinary build numbers;
    // for build 1654 the number 1654 itself still applies.
    if (static_cast<std::uint32_t>(numbers.NumberAt(i)) >= build) names.emplace_back(numbers.GetTextAt(i));
  }
  return names;
}

bool HoldsRuleSlot(CplODB& file, const char* update_object, const char* rule_slot) {
  CplGenericSlot rules(file.UserInstance(), file.DB(), update_object, rule_slot, 0, 0);
  return rules.Exists() != 0;
}

std::vector<RenameRule> LoadRenameRules(CplODB& file, const char* update_object, const char* rule_slot) {
  std::vector<RenameRule> rules;
  CplGenericSlot slot(file.UserInstance(), file.DB(), update_object, rule_slot, 0, 0);
  if (slot.Exists() == 0) return rules;
  CStrList old_names;
  CStrList new_names;
  if (slot.LoadAllSlots(old_names, new_names, 0, 0) == 0) return rules;
  for (unsigned long i = 0; i < old_names.GetLength(); ++i) {
    const char* old_name = old_names.GetTextAt(i);
    const char* new_name = new_names.GetTextAt(i);
    // Old and new names are paired by position, so a blank old name drops its whole pair.
    if (IsBlank(old_name)) continue;
    // A null new name becomes an empty text, because std::string must not be built from null.
    rules.push_back({old_name, new_name != nullptr ? new_name : ""});
  }
  return rules;
}

}  // namespace pl::core
