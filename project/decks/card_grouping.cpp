/*
 * Turns deck cards into entries of numbered group objects in an object file. The single-line step
 * compares a line's group and set with those of the line before to decide whether a new group
 * object starts, then passes the line and its template to the field matching. The entry-set step
 * rebuilds a card as one shorter card per filled set and sends each through the single-line step.
 * The M2/M4 step starts no group: it fills the one its counter names. The state of a run lives in
 * the caller's variables, so lines must come in deck order.
 */
#include "project/decks/card_grouping.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/base/odb.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/ui/message_box.h"
#include "project/decks/card_group_rows.h"
#include "project/decks/card_line_matching.h"
#include "project/decks/card_reading.h"
#include "project/decks/match_field.h"
#include "project/decks/number_field_watch.h"
#include "project/decks/run_over_fields.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace {

// The largest first column and width of an entry set the step takes.
constexpr int kLargestEntrySetColumn = 49;

// M2/M4 cards: four unit entries of 18 columns, 19 columns apart, from
// column 4; each is read behind three blanks, so its columns keep their
// card positions for the first entry.
constexpr int kUnitEntries = 4;
constexpr int kUnitEntryFirstColumn = 4;
// One column more than an entry is wide, so the entries take columns 4-21, 23-40, 42-59 and 61-78,
// and columns 22, 41 and 60 belong to none.
constexpr int kUnitEntryStep = 19;
constexpr int kUnitEntryWidth = 18;

// A string_view must not be built from a null pointer, so a null line is read as an empty one.
std::string_view LineOf(const char* line) { return line != nullptr ? std::string_view(line) : std::string_view(); }

// The M2/M4 step rebuilds this name from the counter to reach an object that the single-line step
// created, so both must format it here.
std::string GroupObjectName(const char* group, int counter) {
  return std::string(group) + " [" + std::to_string(counter) + "]";
}

std::string EntryName(const std::string& object, unsigned int entry) {
  // For these objects entry 7 is named "Item 007", for others "Item 7"; from 1000 on the padding
  // changes nothing.
  const bool padded = object == "Power Distribution Unit Substation" || object == "Engineering Workforce Discipline" ||
                      object == "Engineering Workforce Phase";
  char number[16];
  std::snprintf(number, sizeof number, padded ? "%03u" : "%u", entry);
  return object + " Item " + number;
}

// The template of `object` (class 1) with its slots; null when there is none.
CplTemplate* CardTemplate(const char* object, int ip_flag, CStrList& slots) {
  CplTemplate* found = nullptr;
  if (object == nullptr || *object == '\0') return nullptr;
  if (CplTemplateList::GetATemplate(1, object, ip_flag, &found) == 0 || found == nullptr) return nullptr;
  // When the slots can't be had the list is emptied but the template is still returned, so a
  // caller may get a template with no slots.
  if (found->GetSlots(slots, 0, 0) == 0) slots.RemoveAll();
  return found;
}

// Whether an entry set holds anything: a character that is not a blank, a
// terminator or a new line.
bool HoldsEntry(std::string_view entry_set) {
  for (const char c : entry_set) {
    if (c != ' ' && c != '\0' && c != '\n') return true;
  }
  return false;
}

// `width` columns of `line` from `column` (from 1), blanks past its end.
std::string Columns(std::string_view line, int column, int width) {
  std::string taken;
  // `width` must not be negative: the cast would turn it into a huge size and reserve would throw.
  // Zero gives an empty string.
  taken.reserve(static_cast<std::size_t>(width));
  for (int i = 0; i < width; ++i) taken.push_back(pl::decks::CardColumn(line, column + i));
  return taken;
}

// Notes a value of an M2/M4 card in a column no unit entry takes: after
// the card's code, before its first entry, or between two entries.
void NoteValueOutsideUnitEntries(std::string_view card) {
  if (!pl::decks::IsNotingFields()) return;
  constexpr std::size_t kCodeEnd = 2;
  constexpr auto kFirst = static_cast<std::size_t>(kUnitEntryFirstColumn);
  constexpr auto kLast =
      static_cast<std::size_t>(kUnitEntryFirstColumn + (kUnitEntries - 1) * kUnitEntryStep + kUnitEntryWidth - 1);
  const auto in_entry = [](std::size_t column) {
    // The lower bound is tested first because the subtraction is unsigned and would wrap for
    // columns 1 to 3.
    return column >= kFirst && column <= kLast && (column - kFirst) % kUnitEntryStep < kUnitEntryWidth;
  };
  const auto stray = pl::decks::FirstStrayValue(card, kFirst, kLast, false, in_entry, kCodeEnd);
  if (!stray) return;
  if (!stray->runs_in) {
    pl::decks::NoteCardFault(card, pl::decks::BetweenFieldsText(card, *stray));
    return;
  }
  // A value that runs in reaches an entry column, which is what ends this loop: one that begins in
  // column 22 stops it at 23.
  std::size_t into = stray->from;
  while (!in_entry(into)) ++into;
  pl::decks::NoteCardFault(card, pl::decks::BeginsBeforeText(card, *stray, into));
}

// Each entry set is read apart, as a card of its own: a value that runs
// over the last field of one set into the first of the next is seen on the
// whole card only.
void NoteValueRunningOverASet(std::string_view card, const char* object, int ip_flag, int card_number, int sets,
                              int start, int width) {
  if (!pl::decks::IsNotingFields()) return;
  CStrList slots;
  CplTemplate* card_template = CardTemplate(object, ip_flag, slots);
  if (card_template == nullptr) return;
  const pl::decks::CardFields fields = pl::decks::FieldsOnCard(*card_template, slots, "Card Number", card_number);
  // With `start` 10 and `width` 20, a value across columns 29 and 30 is split between the first
  // two sets, and neither piece shows both halves.
  pl::decks::NoteValueRunningIntoNextSet(card, *fields, sets, static_cast<std::size_t>(start),
                                         static_cast<std::size_t>(width));
}

}  // namespace

int GenericLineProcessAndGroup(int& group_counter, const char* group, CplString& last_group, const char* object,
                               int numbered, int set, int& last_set, unsigned int& entry_counter, const char* line,
                               CplODB* file, int ip_flag, int skip_leading_blanks, int card_number) {
  const std::string group_name = group != nullptr ? group : "";
  bool new_group = false;
  if (group_name != last_group.str()) {
    new_group = true;
    last_group = group_name.c_str();
    entry_counter = 0;
  } else if (numbered != 0) {
    // Numbered lines of one set share a group and count up; another set restarts the count, and
    // only a lower set starts a group. Sets 1, 2, 2, 1 give items 1, 1, 2 and then item 1 of a new
    // group.
    if (set != last_set) entry_counter = 0;
    new_group = set < last_set;
  } else {
    // Without numbers a set can occur once per group, so a repeated set starts a new one too: sets
    // 1, 2, 2 put the third line in a second group.
    new_group = set <= last_set;
  }
  // Stored only after the comparisons above, which need the set of the line before.
  last_set = set;

  const std::string_view text = LineOf(line);
  if (new_group) {
    // The counter is replaced, not just raised, by a CD1 card: if its columns give 12, the next
    // group started by another kind of card is 13.
    group_counter = text.starts_with("CD1") ? pl::decks::CardNumber(text, 5, 6) : group_counter + 1;
  }
  const std::string group_object = GroupObjectName(group_name.c_str(), group_counter);
  if (new_group && file != nullptr) file->CreateObject(group_object.c_str());

  CStrList slots;
  CplTemplate* card_template = CardTemplate(object, ip_flag, slots);
  const std::string object_name = object != nullptr ? object : "";
  std::string entry = object_name;
  // Raised before use, so the first entry after a reset is item 1.
  if (numbered != 0) entry = EntryName(object_name, ++entry_counter);
  if (card_template == nullptr) return 1;
  ProcessLineForIdiomMatchGroup(line, file, card_template, slots, card_number, group_object.c_str(), entry.c_str(),
                                skip_leading_blanks);
  return 1;
}

int GenericLineProcessAndGroup_For_Multiple_Entry_Sets_On_One_Line(
    int& group_counter, const char* group, CplString& last_group, const char* object, int numbered, int set,
    int& last_set, unsigned int& entry_counter, const char* line, CplODB* file, int ip_flag, int skip_leading_blanks,
    int card_number, int sets, int start, int width) {
  if (start > kLargestEntrySetColumn || width > kLargestEntrySetColumn) {
    if (file == nullptr) return 0;
    m_printf(
        "ERROR: Insufficient buffer length or invalid start position to process a line.\nLength requested: "
        "%i.\nStart pos: %i.\nIn .GenericLineProcessAndGroup_For_Multiple_Entry_Sets_On_One_Line.",
        width, start);
    return 0;
  }
  // Keeps negative widths away from Columns; a `start` of 1 is allowed and leaves `head` empty.
  if (start < 1 || width < 1) return 1;
  const std::string_view text = LineOf(line);
  const std::string head = Columns(text, 1, start - 1);
  for (int i = 0; i < sets; ++i) {
    // With `start` 10 and `width` 20, the second set is cut from columns 30-49 and put behind
    // columns 1-9, so it stands at column 10 again, where the template expects it.
    const std::string entry_set = Columns(text, start + i * width, width);
    // A blank set uses up no entry number: if only the first and third sets are filled, they
    // become consecutive items.
    if (!HoldsEntry(entry_set)) continue;
    const std::string sub_line = head + entry_set;
    // Ties the piece to its card: from column `start` on, its columns stand i * width further
    // right, so with `start` 10 and `width` 20 column 10 of the third piece is column 50 of the
    // card.
    const pl::decks::CardPiece piece(text, sub_line, static_cast<std::size_t>(start),
                                     static_cast<std::size_t>(i * width));
    GenericLineProcessAndGroup(group_counter, group, last_group, object, numbered, set, last_set, entry_counter,
                               sub_line.c_str(), file, ip_flag, skip_leading_blanks, card_number);
  }
  NoteValueRunningOverASet(text, object, ip_flag, card_number, sets, start, width);
  return 1;
}

int GenericLineProcessAndGroup_ForM24s(int group_counter, const char* group, CplString& object, int& last_set,
                                       const char* line, CplODB* file, int ip_flag) {
  const std::string_view text = LineOf(line);
  // Without the M1/M3 card before it there is no group object to fill.
  if (group_counter == 0) {
    if (file == nullptr) return 1;
    m_printf("WARNING: An M2/M4 card without an M1/M3 card before it is skipped.\n-> %s", std::string(text).c_str());
    return 1;
  }
  NoteValueOutsideUnitEntries(text);
  for (int i = 0; i < kUnitEntries; ++i) {
    const int column = kUnitEntryFirstColumn + i * kUnitEntryStep;
    // Only an entry that begins past the card's end is passed over. A card of 30 characters still
    // gives its second entry, columns 23-40, with blanks from 31 on.
    if (static_cast<std::size_t>(column) > text.size()) continue;
    const std::string sub_line = "   " + Columns(text, column, kUnitEntryWidth);
    const pl::decks::CardPiece piece(text, sub_line, kUnitEntryFirstColumn,
                                     static_cast<std::size_t>(column - kUnitEntryFirstColumn));
    // Columns of the piece, not of the card: for the third entry they are card columns 42 and 43.
    const int type_number = pl::decks::CardNumber(sub_line, 4, 5);
    const char* unit_group = pl::decks::UnitGroupOfType(type_number);
    if (unit_group == nullptr) {
      if (file == nullptr) continue;
      m_printf(
          "ERROR: Unknown Type Number detected for an entry in an M2/M4 card!\nNumber = %i\nIn "
          ".GenericLineProcessAndGroup_ForM24s.\n",
          type_number);
      continue;
    }
    // An empty name, unlike null, marks a type that is known but has no unit group, so the entry
    // is passed over without a message.
    if (*unit_group == '\0') continue;
    // Set before the template lookup, so it holds even if no template is found. If the caller
    // passes the same variable to the single-line step, a following line of the same group with
    // set 1 starts a new group object.
    last_set = 2;
    object = unit_group;
    const std::string group_object = GroupObjectName(group != nullptr ? group : "", group_counter);
    CStrList slots;
    CplTemplate* unit_template = CardTemplate(unit_group, ip_flag, slots);
    if (unit_template == nullptr) continue;
    ProcessLineForIdiomMatchGroup(type_number, sub_line.c_str(), file, unit_template, slots, group_object.c_str(),
                                  unit_group);
  }
  return 1;
}
