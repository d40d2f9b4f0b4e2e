/*
 * Supplies the steps that link operations share: reading, writing and removing a slot's text,
 * committing an item set, and changing a contract group's description entry. The last goes from
 * the group's number to the names listed for the description set, opens that set from the group
 * and passes the single named entry to the caller's function. That function's answer decides
 * whether anything is committed.
 */
#include "project/config/link_object_info.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/base/slot.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/config/config_item.h"
#include "project/config/config_item_link_rows.h"
#include "project/config/config_item_set.h"
#include "project/core/class_tests.h"
#include "project/core/config_classes.h"

namespace pl::config::link_info {
namespace {

bool IsFilled(const CplString& text) { return text.IsEmpty() == 0 && text.IsBlank() == 0; }

// The lines of a text, empty ones left out.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  // The added line break flushes the last line. "A\r\nB" gives "A" and "B", since the empty piece
  // between \r and \n is dropped.
  for (const char c : text + "\n") {
    if (c != '\n' && c != '\r') {
      line += c;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    line.clear();
  }
  return lines;
}

// The names a group's entry lists under the class `class_id`, one a line.
std::optional<std::string> GroupEntryNames(CplProjectConfigItem& group, unsigned long class_id) {
  // The group's slot name is its number in text: "12" asks for group entry 12.
  const unsigned int number = static_cast<unsigned int>(std::strtoul(group.SlotName(), nullptr, 10));
  CStrList class_ids;
  CStrList names;
  if (group.GetGroupEntry(number, class_ids, names) == 0) return std::nullopt;
  const std::string wanted = std::to_string(class_id);
  // The two lists are parallel, with position i of one belonging to position i of the other, so
  // the loop stops at the end of the shorter.
  for (unsigned long i = 0; i < class_ids.GetLength() && i < names.GetLength(); ++i) {
    if (wanted == class_ids.GetTextAt(i)) return std::string(names.GetTextAt(i));
  }
  return std::nullopt;
}

}  // namespace

bool IsProcessControl(unsigned long class_id) { return pl::classes::IsProcessControlClass(class_id) != 0; }
bool IsPowerDistribution(unsigned long class_id) { return pl::classes::IsPowerDistClass(class_id) != 0; }

std::optional<std::string> FilledText(CplObject& object, const char* slot) {
  CplSlot value;
  CplString text;
  if (object.GetValue(slot, value) == 0 || value.GetValue(text) == 0 || !IsFilled(text)) return std::nullopt;
  return text.str();
}

std::optional<std::string> FilledSlotName(CplObject& object) {
  const CplString slot(ItemSlotName(object).c_str());
  if (!IsFilled(slot)) return std::nullopt;
  return slot.str();
}

bool Write(CplObject& object, const char* slot, const std::string& text) {
  return object.SetValue(slot, text.c_str(), 0) != 0;
}

bool Remove(CplObject& object, const char* slot) { return object.DeleteAttribute(slot) != 0; }

void CommitSet(unsigned long set_class, CplObject& from) {
  // An object that is not a CplProjectConfig has no set to open, and the call then does nothing.
  auto* config = dynamic_cast<CplProjectConfig*>(&from);
  if (config == nullptr) return;
  CplProjectConfigItemSet set(set_class, config, nullptr, 0);
  // A failed commit leaves the written values; the set's deck follows them
  // with its next commit.
  if (set.IsValid() != 0) set.Commit();
}

void CommitSetOfEntries(unsigned long entry_class, CplObject& from) {
  unsigned long set_class = 0;
  // An entry class without a known set is passed over silently.
  if (pl::config::GetProjConfSetClassFromEntryClass(entry_class, set_class) != 0) CommitSet(set_class, from);
}

int ChangeContractDescription(CplProjectConfigItem& group,
                              const std::function<bool(CplProjectConfigItem& entry)>& change,
                              DescriptionCommit commit) {
  const auto listed = GroupEntryNames(group, kContractDescriptionSet);
  // Blank text must be turned away here, because Lines drops empty lines but would keep one of
  // spaces as a name.
  if (!listed || !IsFilled(CplString(listed->c_str()))) return 0;
  const std::vector<std::string> names = Lines(*listed);
  // "A\nB" names two entries and answers 0, as it would not be clear which one to change.
  if (names.size() != 1) return 0;
  CplProjectConfigItemSet set(kContractDescriptionSet, &group, nullptr, 0);
  if (set.IsValid() == 0) return 0;
  const std::unique_ptr<CplProjectConfigItem> entry(set.InstantiateEntry(names.front().c_str()));
  // `change` runs only on a valid entry. When it answers false nothing is committed, but the
  // result is still 1.
  if (!entry || entry->IsValid() == 0 || !change(*entry)) return 1;
  if (commit == DescriptionCommit::kNothing) return 1;
  // As for every commit here, the changed value stands whether or not the
  // cards could be rebuilt.
  entry->Commit();
  // The entry is committed before its set.
  if (commit == DescriptionCommit::kEntryAndSet) set.Commit();
  return 1;
}

}  // namespace pl::config::link_info
