// CplProjectObject: the attributes of every slot of an item's template, as
// parallel lists for the user interface.
#include <string>
#include <vector>

#include "platform/lists/str_list.h"
#include "platform/util/joined_texts.h"
#include "project/objecttree/project_object.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace {

constexpr const char* kNull = "<Null>";

// An attribute's text; `missing` when the template has none, and also when
// it is empty unless `empty_counts`.
std::string Attribute(CplTemplate& slot_template, const char* slot, const char* name, bool empty_counts) {
  CplString value;
  if (slot_template.GetSlotAttribute(slot, name, value) == 0) return kNull;
  if (value.str().empty() && !empty_counts) return kNull;
  return value.str();
}

// A description of two lines or more reads as its first two lines joined by a blank.
std::string LongDescription(CplTemplate& slot_template, const char* slot) {
  std::string text = Attribute(slot_template, slot, "Long Desc", false);
  const std::size_t line_break = text.size() >= 2 ? text.find('\n', 1) : std::string::npos;
  if (line_break != std::string::npos) text[line_break] = ' ';
  return text;
}

// The scroll values joined by "|", each with "$$" and its sub-list's values
// joined by "$$"; the descriptions joined by "|", each followed by "$$" and a
// further "$$" per sub-list value of its value. Empty entries are left out.
void ScrollTexts(CplTemplate& slot_template, const char* slot, std::string& values_text,
                 std::string& descriptions_text) {
  CStrList values;
  CStrList descriptions;
  slot_template.GetSlotScrollLists(slot, values, descriptions);
  std::vector<std::string> value_parts;
  std::vector<std::string> description_parts;
  for (unsigned long i = 0; i < values.GetLength(); ++i) {
    CStrList sub_values;
    slot_template.GetSubScrollLists(slot, static_cast<unsigned int>(i), sub_values);
    const std::vector<std::string> subs = sub_values.Texts();
    const std::string value = values.GetTextAt(i);
    if (!value.empty()) value_parts.push_back(subs.empty() ? value : value + "$$" + pl::util::JoinTexts(subs, "$$"));
    const char* description = descriptions.GetTextAt(i);
    if (description != nullptr && *description != '\0') {
      std::string part = std::string(description) + "$$";
      for (std::size_t s = 0; s < subs.size(); ++s) part += "$$";
      description_parts.push_back(part);
    }
  }
  values_text = value_parts.empty() ? kNull : pl::util::JoinTexts(value_parts, "|");
  descriptions_text = description_parts.empty() ? kNull : pl::util::JoinTexts(description_parts, "|");
}

}  // namespace

// Every list gets exactly one entry per slot, whatever line breaks or empty
// texts an attribute holds, so that the lists stay parallel.
int CplProjectObject::GetAttributeInfo(int, int, CStrList& names, CStrList& defaults, CStrList& mins,
                                       CStrList& maxs, CStrList& units, CStrList& long_descs, CStrList& lengths,
                                       CStrList& req_inds, CStrList& slot_types, CStrList& row_nums,
                                       CStrList& scroll_values, CStrList& scroll_descs) {
  CplTemplate* slot_template = nullptr;
  if (CplTemplateList::GetATemplate(this, &slot_template) == 0 || slot_template == nullptr) return 0;
  CStrList slots;
  if (slot_template->GetSlots(slots, 0, 0) == 0) return 0;
  for (const std::string& slot_name : slots.Texts()) {
    if (slot_name.empty() || slot_name == "Title") continue;
    const char* slot = slot_name.c_str();
    std::string values_text;
    std::string descriptions_text;
    ScrollTexts(*slot_template, slot, values_text, descriptions_text);
    names.Append(slot);
    defaults.Append(Attribute(*slot_template, slot, "Default", true).c_str());
    mins.Append(Attribute(*slot_template, slot, "Min", true).c_str());
    maxs.Append(Attribute(*slot_template, slot, "Max", true).c_str());
    units.Append(Attribute(*slot_template, slot, "Units", true).c_str());
    long_descs.Append(LongDescription(*slot_template, slot).c_str());
    scroll_values.Append(values_text.c_str());
    scroll_descs.Append(descriptions_text.c_str());
    lengths.Append(Attribute(*slot_template, slot, "Length", false).c_str());
    req_inds.Append(Attribute(*slot_template, slot, "Req Ind", false).c_str());
    slot_types.Append(Attribute(*slot_template, slot, "Slot Type", false).c_str());
    row_nums.Append(Attribute(*slot_template, slot, "Row Num", false).c_str());
  }
  return 1;
}
