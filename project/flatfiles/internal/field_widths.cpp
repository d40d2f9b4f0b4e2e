#include "project/flatfiles/internal/field_widths.h"

#include <memory>

#include "platform/base/generic_object.h"
#include "platform/lists/str_list.h"
#include "project/config/config_in_memory.h"
#include "project/decks/card_writers.h"
#include "project/decks/field_width_watch.h"
#include "project/templates/cpl_template_list.h"

namespace pl::flatfiles {

std::optional<std::string> ValueTooWideIn(CplProjectConfigItemSetInMemory& set) {
  CplTemplate* slot_template = nullptr;
  if (CplTemplateList::GetATemplate(&set, &slot_template) == 0 || slot_template == nullptr) return std::nullopt;
  CStrList entries;
  set.GetEntries(entries);
  for (const std::string& name : entries.Texts()) {
    const std::unique_ptr<CplProjectConfigItemInMemory> entry(set.InstantiateEntry(name.c_str()));
    if (entry == nullptr) continue;
    // The cards are made again as the entry's commit makes them, on a
    // copy, and dropped: only what the writer met counts.
    CplGenericObjectInMemory copy(entry->UserInstance(), entry->FnWithPath().c_str());
    entry->CopyAllSlotsTo(copy);
    copy.SetClassId(entry->ClassId());
    pl::decks::FieldWidthWatch widths;
    pl::decks::WriteObjectDeck(copy, slot_template);
    if (auto too_wide = widths.Take()) return "entry \"" + name + "\", " + *too_wide;
  }
  return std::nullopt;
}

}  // namespace pl::flatfiles
