// The multi-entry GUI lists of CplGUILib: adding and taking entries as
// columns of rows joined by the list marker, and the linked form that
// dialogs save from.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "project/core/cpl_gui_lib.h"
#include "project/core/text_tests.h"

namespace {

using pl::core::IsBlankText;
using pl::core::TextAt;

// Separates the entries inside one row. Joining and splitting below both depend on it, so an entry
// text that contained the marker would be read back as two entries.
constexpr std::string_view kListMarker = "__$_LIST_$___";

// The output lists of the last AddEntryToGUILists, on which the protected
// operations work.
struct CurrentGUILists {
  // The three pointers refer to lists owned by the caller of AddEntryToGUILists; they are null
  // until its first call, and those lists must still exist when the protected operations run.
  CStrList* slots = nullptr;
  CStrList* values = nullptr;
  CStrList* facets = nullptr;
};

// One static instance is shared by all callers, so each AddEntryToGUILists call redirects the
// protected operations to its own output lists.
CurrentGUILists& Current() {
  static CurrentGUILists lists;
  return lists;
}

// A stored column is at least one blank, because an empty row means "no entries yet" to
// SplitAtMarker and ModifySlotLists. An empty first entry would otherwise not be counted as a
// column.
std::string OrBlank(std::string text) { return text.empty() ? " " : text; }

// An empty row yields no entries, but an empty part beside a marker is kept: "a", marker, nothing
// gives {"a", ""}. Entry positions therefore survive the split.
std::vector<std::string> SplitAtMarker(const std::string& row) {
  std::vector<std::string> entries;
  if (row.empty()) return entries;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = row.find(kListMarker, start);
    if (at == std::string::npos) {
      entries.push_back(row.substr(start));
      return entries;
    }
    entries.push_back(row.substr(start, at - start));
    start = at + kListMarker.size();
  }
}

// `count` blanks joined by the marker.
std::string BlankEntries(int count) {
  // A count of 2 gives " ", marker, " "; a count of 0 gives an empty text, which tells the callers
  // that no marker is needed before the first entry.
  std::string row;
  for (int i = 0; i < count; ++i) {
    if (i > 0) row += kListMarker;
    row += ' ';
  }
  return row;
}

std::string Joined(const CStrList& list) { return list.GetTextList('\n'); }

// List items carry an integer as their data, so the linked grid stores its nested lists as
// pointers converted to 64 bits. This and DataOf must stay exact inverses.
CStrList* ListOf(std::uint64_t data) { return reinterpret_cast<CStrList*>(static_cast<std::uintptr_t>(data)); }
std::uint64_t DataOf(CStrList* list) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(list)); }

// The result holds at least one item even for an empty row, because the linked grid hangs the
// facet list on the data of item 0. The caller owns the list.
CStrList* NewEntryList(const std::string& row) {
  auto* list = new CStrList;
  for (const std::string& entry : SplitAtMarker(row)) list->Append(entry.c_str());
  if (list->GetLength() == 0) list->Append("");
  return list;
}

}  // namespace

// Works in two passes: first every existing row gets a column for this entry, real or blank, then
// the slots not yet known become new rows. Entries should be added in the order 0, 1, 2, since a
// filled row grows by exactly one column per call whatever `entry` says.
int CplGUILib::AddEntryToGUILists(int entry, CStrList entry_slots, CStrList entry_values, CStrList entry_facets,
                                  CStrList& slots, CStrList& values, CStrList& facets) {
  Current() = {&slots, &values, &facets};
  const unsigned long rows = slots.GetLength();
  for (unsigned long row = 0; row < rows; ++row) {
    const std::string slot = TextAt(slots, row);
    const long at = entry_slots.GetIndex(slot.c_str());
    if (at >= 0) {
      ModifySlotLists(entry, slot.c_str(), OrBlank(TextAt(entry_values, at)).c_str(),
                      OrBlank(TextAt(entry_facets, at)).c_str());
    } else {
      // Without this blank the row would fall one column behind, and the next entry's text would
      // land in this entry's place.
      AddBlankToLists(entry, slot.c_str());
    }
  }
  for (unsigned long i = 0; i < entry_slots.GetLength(); ++i) {
    const std::string slot = TextAt(entry_slots, i);
    // `slots` grows during this loop, so a slot named twice in the entry is added for its first
    // occurrence and skipped for the second.
    if (slots.GetIndex(slot.c_str()) >= 0) continue;
    AddSlotLists(entry, slot.c_str(), TextAt(entry_values, i).c_str(), TextAt(entry_facets, i).c_str());
  }
  return 1;
}

// Appends one column to the row of `slot` in the current value and facet lists. Returns 0 when no
// lists are current, the slot is null or it has no row.
int CplGUILib::ModifySlotLists(int entry, const char* slot, const char* value, const char* facet) {
  const CurrentGUILists& lists = Current();
  if (lists.slots == nullptr || slot == nullptr) return 0;
  const long row = lists.slots->GetIndex(slot);
  if (row < 0) return 0;
  // A row grows in place by its new entry: rows as long as the entries of
  // a whole code of accounts are not copied for each entry added.
  const auto extend = [entry](CStrList& list, unsigned long at, const char* text) {
    while (list.GetLength() <= at) list.Append("");
    const char* row = list.GetTextAt(at);
    // A row with text is taken to hold the earlier entries already, so only the marker and the new
    // text are added. An empty row is first padded: "x" for entry 2 becomes " ", marker, " ",
    // marker, "x", and for entry 0 just "x".
    std::string added = row != nullptr && *row != '\0' ? std::string() : BlankEntries(entry);
    if (!added.empty() || (row != nullptr && *row != '\0')) added += kListMarker;
    added += OrBlank(text != nullptr ? text : "");
    if (list.AppendToTextAt(at, added) == 0) list.SetAt(at, added.c_str());
  };
  extend(*lists.values, static_cast<unsigned long>(row), value);
  extend(*lists.facets, static_cast<unsigned long>(row), facet);
  return 1;
}

// Appends one item to each of the three lists, which keeps a row at the same index in all of them.
// The columns of earlier entries are filled with blanks, as in ModifySlotLists.
int CplGUILib::AddSlotLists(int entry, const char* slot, const char* value, const char* facet) {
  const CurrentGUILists& lists = Current();
  if (lists.slots == nullptr || slot == nullptr) return 0;
  const auto row = [entry](const char* text) {
    std::string joined = BlankEntries(entry);
    if (!joined.empty()) joined += kListMarker;
    return joined + OrBlank(text != nullptr ? text : "");
  };
  lists.slots->Append(slot);
  lists.values->Append(row(value).c_str());
  lists.facets->Append(row(facet).c_str());
  return 1;
}

// Passes a blank for both texts, so the row gains a column that later reads as empty content.
int CplGUILib::AddBlankToLists(int entry, const char* slot) { return ModifySlotLists(entry, slot, " ", " "); }

int CplGUILib::GetValueFromListsString(int entry, CplString row, CplString& out) {
  const std::vector<std::string> entries = SplitAtMarker(row.str());
  std::string value;
  // An index out of range, negative ones included, falls back to the last entry: 5 in a row of
  // three reads index 2. An empty row leaves the value empty, and the result is then 0.
  if (!entries.empty()) value = entries[entry >= 0 && static_cast<std::size_t>(entry) < entries.size() ? entry : entries.size() - 1];
  out = value.c_str();
  return value.empty() ? 0 : 1;
}

int CplGUILib::GetEntryFromGUILists(int entry, CStrList slots, CStrList values, CStrList facets,
                                    CStrList& entry_values, CStrList& entry_facets) {
  entry_values.RemoveAll();
  entry_facets.RemoveAll();
  const std::string first = TextAt(values, 0);
  // The first value row decides for the whole table. If it is empty, or has no marker while entry
  // 0 is asked for, the lists are copied unsplit below.
  if (!first.empty() && (first.find(kListMarker) != std::string::npos || entry != 0)) {
    for (unsigned long row = 0; row < slots.GetLength(); ++row) {
      CplString value;
      CplString facet;
      GetValueFromListsString(entry, CplString(TextAt(values, row).c_str()), value);
      GetValueFromListsString(entry, CplString(TextAt(facets, row).c_str()), facet);
      // Empty texts are stored as a blank, and each slot adds one item to both lists, so the
      // results line up with `slots`.
      entry_values.Append(OrBlank(value.str()).c_str());
      entry_facets.Append(OrBlank(facet.str()).c_str());
    }
    return 1;
  }
  entry_values = values;
  entry_facets = facets;
  return 1;
}

// Both values and facets must hold some non-blank text, but the marker is looked for in the values
// alone.
int CplGUILib::AreListsMultiple(CStrList /*slots*/, CStrList values, CStrList facets) {
  const std::string joined_values = Joined(values);
  const std::string joined_facets = Joined(facets);
  if (IsBlankText(joined_values.c_str()) || IsBlankText(joined_facets.c_str())) return 0;
  return joined_values.find(kListMarker) != std::string::npos ? 1 : 0;
}

// Returns 0, not 1, for lists without a marker. Otherwise the width of the first value row stands
// for the table, which fits rows built by AddEntryToGUILists with entries in order.
int CplGUILib::GetNumInternalLists(CStrList slots, CStrList values, CStrList facets) {
  if (AreListsMultiple(slots, values, facets) == 0) return 0;
  return static_cast<int>(SplitAtMarker(TextAt(values, 0)).size());
}

// Builds a three-level structure: the outer list has one item per slot, its data points to the
// list of values, and item 0 of that list points to the list of facets. The caller owns the result
// and releases it with DeleteLinkedGUIList; `*linked` must be null on entry.
int CplGUILib::CreateLinkedGUILists(CStrList& slots, CStrList& values, CStrList& facets, CStrList** linked) {
  if (linked == nullptr || *linked != nullptr) return 0;
  auto* outer = new CStrList;
  for (unsigned long row = 0; row < slots.GetLength(); ++row) {
    CStrList* entry_values = NewEntryList(TextAt(values, row));
    CStrList* entry_facets = NewEntryList(TextAt(facets, row));
    entry_values->SetData(0, DataOf(entry_facets));
    outer->Append(TextAt(slots, row).c_str(), DataOf(entry_values));
  }
  *linked = outer;
  return 1;
}

int CplGUILib::DeleteLinkedGUIList(CStrList* linked) {
  if (linked == nullptr) return 0;
  for (unsigned long row = 0; row < linked->GetLength(); ++row) {
    CStrList* entry_values = ListOf(linked->GetAt(row)->GetData());
    if (entry_values == nullptr) continue;
    // The facet list can be reached only through item 0 of the value list, so it has to go before
    // the value list does.
    if (entry_values->GetLength() > 0) delete ListOf(entry_values->GetAt(0)->GetData());
    delete entry_values;
  }
  delete linked;
  return 1;
}

namespace pl::core {

// The width is that of the longest value list; facet lists are not measured. Rows with 2 values
// and 1 value give 2 columns.
unsigned long LinkedGridColumns(const CStrList* linked) {
  unsigned long columns = 0;
  if (linked == nullptr) return columns;
  for (unsigned long row = 0; row < linked->GetLength(); ++row) {
    const CStrList* entry_values = ListOf(linked->GetAt(row)->GetData());
    if (entry_values != nullptr && entry_values->GetLength() > columns) columns = entry_values->GetLength();
  }
  return columns;
}

}  // namespace pl::core

int CplGUILib::GetEntryFromLinkedGUIList(int entry, CStrList* linked, CStrList& slots, CStrList& values,
                                         CStrList& facets) {
  if (linked == nullptr || linked->GetLength() == 0) return 0;
  // A column past the grid's last is no entry: a caller counting columns
  // from elsewhere stops there rather than reading empty entries for ever.
  if (entry < 0 || static_cast<unsigned long>(entry) >= pl::core::LinkedGridColumns(linked)) return 0;
  // The outputs are cleared only after the checks above, so a refused call leaves the caller's
  // previous entry in place.
  slots.RemoveAll();
  values.RemoveAll();
  facets.RemoveAll();
  for (unsigned long row = 0; row < linked->GetLength(); ++row) {
    CStrList* entry_values = ListOf(linked->GetAt(row)->GetData());
    if (entry_values == nullptr || entry_values->GetLength() == 0) continue;
    CStrList* entry_facets = ListOf(entry_values->GetAt(0)->GetData());
    if (entry_facets == nullptr) continue;
    // A row narrower than the grid yields an empty text here and still adds its slot, so the three
    // outputs stay aligned. Blank values are turned into empty ones below, while facets are passed
    // on as stored.
    const std::string value = entry >= 0 ? TextAt(*entry_values, static_cast<unsigned long>(entry)) : "";
    slots.Append(TextAt(*linked, row).c_str());
    values.Append(IsBlankText(value.c_str()) ? "" : value.c_str());
    facets.Append(entry >= 0 ? TextAt(*entry_facets, static_cast<unsigned long>(entry)).c_str() : "");
  }
  return 1;
}

int CplGUILib::CombineListsToTabbedScroll(CplString& out, CStrList& names, CStrList& values) {
  if (names.GetLength() == 0 || values.GetLength() == 0) return 0;
  // Lists of unequal length cannot be paired, so `out` receives the names alone, one per line.
  if (names.GetLength() != values.GetLength()) return names.GetTextList(out, '\n');
  std::string text;
  for (unsigned long row = 0; row < names.GetLength(); ++row) {
    const std::string name = TextAt(names, row);
    if (name.empty()) continue;
    text += name + "\t     " + TextAt(values, row) + "\n";
  }
  // Drops the line feed after the last row. When every name was empty there is nothing to drop,
  // and `out` becomes empty.
  if (!text.empty()) text.pop_back();
  out = text.c_str();
  return 1;
}
