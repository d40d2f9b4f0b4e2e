/*
 * Finds required inputs without a value and writes "?" into them, working on the object in place.
 * The outright required slots come first; then the marks in groups 4, 5 and 6 are cleared, the
 * filled slots counted, and one group marked if none is complete. Clearing must come before
 * counting, because IsFilled takes a "?" for input. Changes are gathered per step and passed on
 * once through Processed.
 */
#include "project/decks/process_fields.h"

#include <array>

#include "platform/base/value_slot.h"
#include "platform/base/slot.h"
#include "platform/base/value_object.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/templates/cpl_template.h"

namespace {

bool IsBlankText(const char* text) { return text == nullptr || CplString(text).IsBlank() != 0; }

// Whether the object holds an input under the name: a two-entry list whose
// first entry is not blank, any other list, or a text that is not blank.
// "?" counts as filled.
bool IsFilled(CplValueObject& object, const char* name) {
  CplSlot value;
  if (object.GetValue(name, value) == 0 || value.IsValid() == 0) return false;
  if (value.IsList() != 0) {
    const CStrList entries = value.List();
    // In a two-entry list the second entry alone is no input: {"", "FT"} is not filled.
    return entries.GetLength() != 2 || !IsBlankText(entries.GetTextAt(0));
  }
  if (value.IsText() != 0) return !IsBlankText(value.Text());
  return true;
}

// Lets the owner of a bound value slot see the changes.
void Processed(CplValueObject& object) {
  // The check guards the cast, which is valid just for an object that is a CplValueSlot.
  if (object.IsBoundValueSlot() != 0) static_cast<CplValueSlot&>(object).Process();
}

// Leaves filled slots alone, "?" included, so repeated calls change nothing more. The owner is
// told once after the loop, and not at all when no value was set.
void MarkList(CplValueObject& object, const CStrList& names) {
  bool changed = false;
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    const char* name = names.GetTextAt(i);
    if (IsBlankText(name) || IsFilled(object, name)) continue;
    if (object.SetValue(name, "?", 0) != 0) changed = true;
  }
  if (changed) Processed(object);
}

// Clears the "?" an earlier call left in a group's slots.
bool ClearMarks(CplValueObject& object, const CStrList& names) {
  bool changed = false;
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    const char* name = names.GetTextAt(i);
    if (IsBlankText(name)) continue;
    CplSlot value;
    if (object.GetValue(name, value) == 0 || value.IsValid() == 0) continue;
    if (value.IsList() != 0) {
      CStrList entries = value.List();
      // Empties the first entry and keeps the second, so {"?", "FT"} becomes {"", "FT"}.
      if (entries.GetLength() == 2 && CplString(entries.GetTextAt(0)).str().starts_with('?')) {
        entries.SetAt(0, "");
        if (object.SetValue(name, entries, 0) != 0) changed = true;
      }
    } else if (value.IsText() != 0 && CplString(value.Text()).str().starts_with('?')) {
      if (object.SetValue(name, "", 0) != 0) changed = true;
    }
  }
  return changed;
}

// Borrows the name list from the template, which must outlive it.
struct Group {
  const CStrList* names;
  int slots = 0;
  int filled = 0;

  bool Present() const { return slots > 0; }
  bool HasInput() const { return filled > 0; }
  // All filled; or two filled; or one filled of three or more (group 5:
  // only all).
  bool Complete(bool all_only) const {
    // Without this, an absent group would pass the next test with 0 of 0 filled.
    if (!Present()) return false;
    if (filled == slots) return true;
    return !all_only && (filled >= 2 || (filled == 1 && slots >= 3));
  }
};

Group Count(CplValueObject& object, const CStrList& names) {
  Group group{&names};
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    const char* name = names.GetTextAt(i);
    // Blank names do not count as slots, so a list of blank names is an absent group.
    if (IsBlankText(name)) continue;
    ++group.slots;
    if (IsFilled(object, name)) ++group.filled;
  }
  return group;
}

// The one group to mark when none is complete.
const CStrList* GroupToMark(const Group& g4, const Group& g5, const Group& g6) {
  // With several groups present, input decides: group 4 first, then group 6. Without input in
  // either, group 5 is taken if present, else group 4. If all are absent, the last line returns
  // group 5, whose names are blank or none, and nothing is marked.
  const bool has4 = g4.Present(), has5 = g5.Present(), has6 = g6.Present();
  if (has5 && !has4 && !has6) return g5.names;
  if (has4 && !has5 && !has6) return g4.names;
  if (has6 && !has4 && !has5) return g6.names;
  if (has5 && has4 && !has6) return g4.HasInput() ? g4.names : g5.names;
  if (has5 && has6 && !has4) return g6.HasInput() ? g6.names : g5.names;
  if (has4 && has6 && !has5) return g4.HasInput() ? g4.names : g6.HasInput() ? g6.names : g4.names;
  return g4.HasInput() ? g4.names : g6.HasInput() ? g6.names : g5.names;
}

}  // namespace

int ProcessFields(CplValueObject* object, CplTemplate* slot_template) {
  if (object == nullptr || slot_template == nullptr || object->IsValid() == 0 || slot_template->IsValid() == 0) {
    return 0;
  }
  const CStrList& required = slot_template->GetReqSlots();
  for (unsigned long i = 0; i < required.GetLength(); ++i) {
    const char* name = required.GetTextAt(i);
    if (!IsBlankText(name) && !IsFilled(*object, name)) {
      // One empty slot is enough to start; MarkList then covers the whole list, so the search
      // ends.
      MarkList(*object, required);
      break;
    }
  }
  const std::array<const CStrList*, 3> groups = {&slot_template->GetReqGroup4(), &slot_template->GetReqGroup5(),
                                                 &slot_template->GetReqGroup6()};
  if (groups[0]->GetLength() == 0 && groups[1]->GetLength() == 0 && groups[2]->GetLength() == 0) return 1;
  bool cleared = false;
  for (const CStrList* group : groups) {
    if (ClearMarks(*object, *group)) cleared = true;
  }
  // Passed on here because the next line but four may return without marking anything.
  if (cleared) Processed(*object);
  const Group g4 = Count(*object, *groups[0]);
  const Group g5 = Count(*object, *groups[1]);
  const Group g6 = Count(*object, *groups[2]);
  if (g4.Complete(false) || g5.Complete(true) || g6.Complete(false)) return 1;
  MarkList(*object, *GroupToMark(g4, g5, g6));
  return 1;
}
