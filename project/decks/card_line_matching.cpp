#include "project/decks/card_line_matching.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/odb.h"
#include "platform/base/value_object.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/lists/str_list_pair.h"
#include "platform/lists/text_compare.h"
#include "project/decks/card_texts.h"
#include "project/decks/group_card_codes.h"
#include "project/decks/group_entry_writer.h"
#include "project/decks/match_field.h"
#include "project/decks/number_field_watch.h"
#include "project/decks/run_over_fields.h"
#include "project/templates/cpl_template.h"

namespace pl::decks {
namespace {

std::string_view LineOf(const char* line) { return line != nullptr ? std::string_view(line) : std::string_view(); }

// A field cut from a template line, as a view into it. A bare remark card
// ("R" alone) blanks the field's first character, so that every field of
// it reads as one blank and its remark reads empty.
std::string_view CutTemplateField(std::string_view line, int start, int length, bool skip_leading_blanks) {
  if (line == "R") return " ";
  return CutFieldView(line, start, length, skip_leading_blanks);
}

// The fields a card line is read by: those of its card less the slots of
// a skip list, which take their values from other cards.
struct LineFields {
  std::span<const PlacedField> fields;
  const CStrList* skip_list = nullptr;

  // The first column of the first field read.
  std::size_t First() const {
    std::size_t first = 0;
    for (const PlacedField& placed : fields) {
      if (placed.field.start < 1 || (skip_list != nullptr && skip_list->IsMember(placed.slot.c_str()) != 0)) continue;
      const auto start = static_cast<std::size_t>(placed.field.start);
      if (first == 0 || start < first) first = start;
    }
    return first;
  }

  bool Skips(const PlacedField& placed) const {
    return skip_list != nullptr && skip_list->IsMember(placed.slot.c_str()) != 0;
  }

  bool Cover(std::size_t column) const {
    return std::any_of(fields.begin(), fields.end(), [&](const PlacedField& placed) {
      const auto start = static_cast<std::size_t>(placed.field.start);
      return start <= column && column < start + static_cast<std::size_t>(placed.field.length) && !Skips(placed);
    });
  }
};

// What a card line is read as: a card of an item's deck, a card of a
// project-level or area deck read into a group entry, one unit entry of a
// units card (its type number in columns 4-5), or one slot's field alone
// (a remark), whose card's other fields are not known.
enum class LineKind { kItemCard, kGroupCard, kUnitEntry, kOneSlot };

// The columns of a card line that hold values (from 1): those of the fields
// it is read by (a skip list's remarks stand on cards of their own), on
// the card that names an item (card 1) those of the name and code the
// export writes there, and on a card of a group what its writer puts there
// besides its fields. The first card of an object (card 0: an area's "U01"
// card, a component's "Q" card, and any "Q" card) holds besides its fields
// the names, numbers and flags the export writes there, which may stand
// directly against a field or between fields.
class ReadColumns {
 public:
  // `code_end`: the last column of a group card's code, when its card kind
  // is known (GroupCardCode).
  ReadColumns(std::string_view line, LineFields fields, int card_number, LineKind kind = LineKind::kItemCard,
              std::optional<std::size_t> code_end = std::nullopt)
      : line_(line), fields_(fields), head_card_(card_number == 1),
        first_card_(card_number == 0 || line.starts_with('Q')),
        remark_(line.starts_with('R')), kind_(kind), code_end_(code_end) {}

  bool Reads(std::size_t column) const {
    const auto in = [column](std::size_t first, std::size_t last) { return first <= column && column <= last; };
    return fields_.Cover(column) || std::any_of(Head().begin(), Head().end(),
                       [&](const ColumnSpan& span) { return in(span.first, span.second); });
  }

  // Whether the line is a card of a project-level or area deck, or a unit
  // entry of one, whose notes name the columns of a number they refuse.
  bool OfGroup() const { return kind_ == LineKind::kGroupCard || kind_ == LineKind::kUnitEntry; }

  // Whether a text that begins before its field is looked for.
  bool ChecksTexts() const { return kind_ != LineKind::kOneSlot && !first_card_; }

  // The first and last columns that hold values; none without a field.
  std::optional<ColumnSpan> Span() const {
    std::size_t first = 0;
    std::size_t last = 0;
    const auto take = [&](std::size_t from, std::size_t to) {
      if (first == 0 || from < first) first = from;
      last = std::max(last, to);
    };
    for (const PlacedField& placed : fields_.fields) {
      if (placed.field.start < 1 || placed.field.length <= 0 || fields_.Skips(placed)) continue;
      take(static_cast<std::size_t>(placed.field.start),
           static_cast<std::size_t>(placed.field.start + placed.field.length - 1));
    }
    for (const ColumnSpan& span : Head()) take(span.first, span.second);
    if (first == 0) return std::nullopt;
    return ColumnSpan{first, last};
  }

  // Whether the column before a field that begins at `first` is the line's
  // code rather than a value's: before the card's first field. The writers
  // of a group's cards begin them with a code of words parted by single
  // blanks ("W4 CRAFT" against a craft's name), whose end the card's kind
  // tells; without it, what stands after a wider gap is no part of it.
  bool CodeBefore(std::size_t first) const {
    const auto span = Span();
    if (!span || first > span->first) return false;
    if (kind_ != LineKind::kGroupCard) return true;
    if (code_end_) return first - 1 <= *code_end_;
    const std::string_view before = line_.substr(0, std::min(first - 1, line_.size()));
    return !before.starts_with(' ') && before.find("  ") == std::string_view::npos;
  }

  // Notes a value of the line that stands wholly between two of its
  // values' columns or between a group card's code and its first field, or
  // runs into the name or code on the card that names an item: the fields'
  // own readers note a value running into a field.
  void NoteValueBetweenFields(std::string_view line) const {
    if (!ChecksTexts() || remark_ || !IsNotingFields()) return;
    const auto span = Span();
    if (!span) return;
    const auto reads = [this](std::size_t column) { return Reads(column); };
    const auto stray = FirstStrayValue(line, span->first, span->second, true, reads, code_end_.value_or(0));
    if (!stray) return;
    if (!stray->runs_in) {
      NoteCardFault(line, BetweenFieldsText(line, *stray));
      return;
    }
    std::size_t into = stray->from;
    while (!Reads(into)) ++into;
    NoteCardFault(line, BeginsBeforeText(line, *stray, into));
  }

 private:
  // Worked out when first asked: most lines hold nothing outside a field.
  const std::vector<ColumnSpan>& Head() const {
    if (!head_) {
      if (kind_ == LineKind::kGroupCard) {
        head_ = GroupWriterColumns(line_);
      } else if (kind_ == LineKind::kUnitEntry) {
        head_ = std::vector<ColumnSpan>{{4, 5}};
      } else {
        head_ = head_card_ && kind_ == LineKind::kItemCard ? NameAndCodeColumns(line_) : std::vector<ColumnSpan>();
      }
    }
    return *head_;
  }

  std::string_view line_;
  LineFields fields_;
  bool head_card_;
  bool first_card_;
  bool remark_;
  LineKind kind_;
  std::optional<std::size_t> code_end_;
  mutable std::optional<std::vector<ColumnSpan>> head_;
};

// Whether the characters that stand directly before column `first` in
// columns no field of `read` reads are part of a number: digits, a sign or
// a point.
bool NumberBefore(std::string_view line, std::size_t first, const LineFields& read) {
  bool any = false;
  for (std::size_t column = first - 1; column >= 1 && column <= line.size() && !read.Cover(column); --column) {
    const char c = line[column - 1];
    if (c == ' ') break;
    if ((c < '0' || c > '9') && c != '.' && c != '+' && c != '-') return false;
    any = true;
  }
  return any;
}

// Whether `field`'s value begins in the column before its first, where no
// value of `columns` stands, or, a number, runs on past its last into
// columns no field of `read` reads; noted when it does. Before a card's
// first field stands its code ("W4 CRAFT" against a craft's name), and on
// the cards ReadColumns does not check whole what the writers place there:
// there only a number's own characters before a number count.
bool RunsOutside(std::string_view line, const std::string& slot, const MatchField& field, const LineFields& read,
                 const ReadColumns& columns) {
  const bool number = field.slot_type >= 1 && field.slot_type <= 7;
  if (field.length <= 0 || line == "R" || (!number && !columns.ChecksTexts())) return false;
  const auto first = static_cast<std::size_t>(field.start);
  const std::size_t last = first - 1 + static_cast<std::size_t>(field.length);
  const auto outside = ValueOutsideField(line, first, last, read.First(), [&](std::size_t column) {
    if (column == first - 1) {
      if (columns.ChecksTexts() && !columns.CodeBefore(first)) return columns.Reads(column);
      return !NumberBefore(line, first, read) || read.Cover(column);
    }
    return !number || read.Cover(column);
  });
  if (!outside) return false;
  NoteOutsideField(line, slot, outside->from, outside->to, outside->runs_in);
  return true;
}

// The value `slot` takes from its field cut from `line`, when the field
// passes the type test and its value keeps to it; a numeric field that
// holds no number it keeps (on a group card with its columns), and a value
// that begins before its field or a number that runs on, are noted for the
// file's reader.
std::optional<std::string_view> FieldValue(std::string_view line, const std::string& slot, std::string_view cut,
                                           const MatchField& field, const LineFields& read,
                                           const ReadColumns& columns) {
  if (RunsOutside(line, slot, field, read, columns)) return std::nullopt;
  if (columns.OfGroup() && field.start >= 1 && field.length > 0) {
    const auto first = static_cast<std::size_t>(field.start);
    NoteNumberField(line, slot, cut, field.slot_type, first, first + static_cast<std::size_t>(field.length) - 1);
  } else {
    NoteNumberField(line, slot, cut, field.slot_type);
  }
  return FittedText(cut, field.slot_type);
}

// The part a slot plays in the pipe alternatives of "B-3" and "B-4": the
// field at column 6 decides whether the one at column 9 is read.
enum class PipeRole { kNone, kDeciding, kAlternative };

// Which of the two pipe templates a template is, worked out once a line.
struct PipeTemplate {
  bool b3;
  bool b4;
};

PipeRole PipeRoleOf(PipeTemplate pipe_template, const std::string& slot, int start) {
  if (!pipe_template.b3 && !pipe_template.b4) return PipeRole::kNone;
  const bool b3 = pipe_template.b3 && (slot == "CpCustomPipeSpec" || slot == "CpGeneralPipeMaterial");
  const bool b4 = pipe_template.b4 && (slot == "CpPipeMaterial" || slot == "CpCustomPipeSpec");
  if (!b3 && !b4) return PipeRole::kNone;
  if (start == 6) return PipeRole::kDeciding;
  if (start == 9) return PipeRole::kAlternative;
  return PipeRole::kNone;
}

// The last column of the code of a group card read by `template_name`.
std::optional<std::size_t> GroupCodeEnd(std::string_view template_name, int card_number) {
  const std::optional<std::string> code = GroupCardCode(template_name, card_number);
  if (!code) return std::nullopt;
  return code->size();
}

// The value-object and pair-list forms: the slots of `card_number` with the
// pipe and air-cooler rules; `reserve` learns how many fields the slots
// place on all cards, `store` takes each value written. With
// `hold_spans_fields` a held-back alternative's hold passes to the next
// field that is accepted.
template <typename Reserve, typename Store>
void MatchTemplateLine(std::string_view line, CplTemplate& card_template, CStrList& slots, int card_number,
                       bool skip_leading_blanks, const CStrList* skip_list, bool hold_spans_fields, Reserve reserve,
                       Store store) {
  const std::string_view template_name = card_template.ObjectName();
  const auto is = [template_name](std::string_view name) { return pl::lists::CompareNoCase(template_name, name) == 0; };
  const bool fin_card = card_number == 5 && is("DHE AIR COOLER");
  const PipeTemplate pipe_template{is("B-3"), is("B-4")};
  bool pipe_mark = false;
  bool fin_mark = false;
  bool hold = false;
  std::size_t placed = 0;
  const CardFields fields = FieldsOnCard(card_template, slots, "Card Number", card_number, &placed);
  reserve(placed);
  const ReadColumns columns(line, LineFields{*fields, skip_list}, card_number);
  for (const auto& [slot, field] : *fields) {
    if (!hold_spans_fields) hold = false;
    if (skip_list != nullptr && skip_list->IsMember(slot.c_str()) != 0) continue;

    const PipeRole role = PipeRoleOf(pipe_template, slot, field.start);
    if (role == PipeRole::kDeciding) {
      if (!FittedText(CutTemplateField(line, field.start, 3, skip_leading_blanks), field.slot_type)) continue;
      pipe_mark = !pipe_mark;
    } else if (role == PipeRole::kAlternative && pipe_mark) {
      hold = true;
    }
    std::optional<std::string_view> text =
        FieldValue(line, slot, CutTemplateField(line, field.start, field.length, skip_leading_blanks), field,
                   LineFields{*fields, skip_list}, columns);
    if (!text) continue;

    if (fin_card) {
      if (slot == "CpFinType" && field.length > 1) {
        fin_mark = *text != "NONE";
        if (fin_mark) {
          text = FittedText(CutTemplateField(line, field.start, 1, skip_leading_blanks), field.slot_type);
          if (!text) continue;
        }
      } else if ((slot == "CpFinMaterial" || slot == "CpFinPitch") && !fin_mark) {
        continue;
      }
    }
    if (hold) {
      hold = false;
      pipe_mark = !pipe_mark;
      continue;
    }
    store(slot, *text);
  }
  columns.NoteValueBetweenFields(line);
}

// The values one line writes into a value object, passed on in batches.
// A line holds no null character, so its fields may go in place.
class ObjectWrites {
 public:
  explicit ObjectWrites(CplValueObject& object) : object_(object) {}
  ObjectWrites(const ObjectWrites&) = delete;
  ObjectWrites& operator=(const ObjectWrites&) = delete;

  // `text` stays valid until the next Flush.
  void Add(const std::string& slot, std::string_view text) {
    if (count_ == batch_.size()) Flush();
    batch_[count_++] = {slot.c_str(), text};
  }

  void Flush() {
    const std::span<const CplValueObject::TextWrite> writes(batch_.data(), count_);
    count_ = 0;
    if (writes.empty() || object_.SetTextsInPlace(writes) != 0) return;
    for (const CplValueObject::TextWrite& write : writes) {
      object_.SetValue(write.slot, std::string(write.text).c_str(), 0);
    }
  }

 private:
  CplValueObject& object_;
  std::array<CplValueObject::TextWrite, 16> batch_{};
  std::size_t count_ = 0;
};

}  // namespace
}  // namespace pl::decks

using pl::decks::CardFields;
using pl::decks::CutFieldView;
using pl::decks::CutTemplateField;
using pl::decks::FieldsOnCard;
using pl::decks::FieldValue;
using pl::decks::FittedText;
using pl::decks::GroupCodeEnd;
using pl::decks::LineFields;
using pl::decks::LineOf;
using pl::decks::MatchField;
using pl::decks::ReadColumns;
using pl::decks::ReadMatchField;

int ProcessLineForIdiomMatchGroup(const char* line, CplODB* file, CplTemplate* card_template, CStrList& slots,
                                  int card_number, const char* group, const char* entry, int skip_leading_blanks) {
  if (card_template == nullptr) return 1;
  const CardFields fields = FieldsOnCard(*card_template, slots, "Card Number", card_number);
  std::optional<pl::decks::GroupEntryWriter> writer;
  if (file != nullptr) writer.emplace(*file, group, entry);
  const ReadColumns columns(LineOf(line), LineFields{*fields}, card_number, pl::decks::LineKind::kGroupCard,
                            GroupCodeEnd(card_template->ObjectName(), card_number));
  for (const auto& [slot, field] : *fields) {
    const std::optional<std::string_view> text = FieldValue(
        LineOf(line), slot, CutTemplateField(LineOf(line), field.start, field.length, skip_leading_blanks != 0), field,
        LineFields{*fields}, columns);
    if (text && writer) writer->Write(std::string(*text).c_str(), slot.c_str());
  }
  columns.NoteValueBetweenFields(LineOf(line));
  pl::decks::NoteValueRunningOver(LineOf(line), *fields);
  return 1;
}

int ProcessLineForIdiomMatchGroup(int unit_type, const char* sub_line, CplODB* file, CplTemplate* card_template,
                                  CStrList& slots, const char* group, const char* entry) {
  if (card_template == nullptr) return 1;
  const CardFields fields = FieldsOnCard(*card_template, slots, "Unit Type ID", unit_type);
  std::optional<pl::decks::GroupEntryWriter> writer;
  if (file != nullptr) writer.emplace(*file, group, entry);
  const ReadColumns columns(LineOf(sub_line), LineFields{*fields}, unit_type, pl::decks::LineKind::kUnitEntry);
  for (const auto& [slot, field] : *fields) {
    if (slot == "Title") continue;
    const std::optional<std::string_view> text =
        FieldValue(LineOf(sub_line), slot, CutFieldView(LineOf(sub_line), field.start, field.length, true), field,
                   LineFields{*fields}, columns);
    if (text && writer) writer->Write(std::string(*text).c_str(), slot.c_str());
  }
  columns.NoteValueBetweenFields(LineOf(sub_line));
  pl::decks::NoteValueRunningOver(LineOf(sub_line), *fields);
  return 1;
}

int ProcessLineForIdiomMatchGroup(const char* line, CplValueObject* object, CplTemplate* card_template,
                                  CStrList& slots, int card_number, int skip_leading_blanks, int use_skip_list,
                                  CStrList* skip_list) {
  if (object == nullptr || card_template == nullptr) return 1;
  pl::decks::ObjectWrites writes(*object);
  pl::decks::MatchTemplateLine(
      LineOf(line), *card_template, slots, card_number, skip_leading_blanks != 0,
      use_skip_list != 0 ? skip_list : nullptr, false,
      [object](std::size_t placed) {
        // An item's cards fill one object: room for all the fields the slots place.
        object->ReserveInMemory(placed);
      },
      [&writes](const std::string& slot, std::string_view text) { writes.Add(slot, text); });
  writes.Flush();
  return 1;
}

int ProcessLineForIdiomMatchGroup(const char* line, CplValueObject* object, CplTemplate* card_template,
                                  int card_number, const char* slot, int skip_leading_blanks) {
  if (object == nullptr || card_template == nullptr || slot == nullptr || *slot == '\0') return 1;
  if (card_template->HasSlot(slot) == 0) return 1;
  const std::optional<MatchField> field = ReadMatchField(*card_template, slot, "Card Number");
  if (!field || field->card != card_number) return 1;
  // A number runs on only where no field of the template's slots on its
  // card reads.
  CStrList slots;
  if (field->slot_type != 0) card_template->GetSlots(slots, 0, 0);
  const CardFields fields = FieldsOnCard(*card_template, slots, "Card Number", card_number);
  const std::optional<std::string_view> text = FieldValue(
      LineOf(line), slot, CutTemplateField(LineOf(line), field->start, field->length, skip_leading_blanks != 0), *field,
      LineFields{*fields}, ReadColumns(LineOf(line), LineFields{*fields}, card_number, pl::decks::LineKind::kOneSlot));
  if (text) object->SetValue(slot, std::string(*text).c_str(), 0);
  return 1;
}

int ProcessLineForIdiomMatchGroup(const char* line, CplStrListPair* pairs, CplTemplate* card_template,
                                  CStrList& slots, int card_number, int skip_leading_blanks, int use_skip_list,
                                  CStrList* skip_list) {
  if (pairs == nullptr || card_template == nullptr) return 1;
  pl::decks::MatchTemplateLine(
      LineOf(line), *card_template, slots, card_number, skip_leading_blanks != 0,
      use_skip_list != 0 ? skip_list : nullptr, true, [](std::size_t) {},
      [pairs](const std::string& slot, std::string_view text) {
        pairs->SetValue(slot.c_str(), std::string(text).c_str(), 0);
      });
  return 1;
}

std::map<std::string, std::string> pl::decks::CardLineValues(std::string_view line, CplTemplate& card_template,
                                                             CStrList& slots, int card_number) {
  std::map<std::string, std::string> values;
  MatchTemplateLine(
      line, card_template, slots, card_number, true, nullptr, false, [](std::size_t) {},
      [&values](const std::string& slot, std::string_view text) { values[slot] = text; });
  return values;
}

int GetUnitNameSlot(CplTemplate* card_template, CStrList& slots, int unit_type, CplString& slot) {
  if (card_template == nullptr) return 0;
  for (const std::string& name : slots.Texts()) {
    if (name.empty()) continue;
    if (pl::decks::ReadNumberAttribute(*card_template, name.c_str(), "Unit Type ID") == unit_type &&
        pl::decks::ReadNumberAttribute(*card_template, name.c_str(), "Card Pos") == 7) {
      slot = name.c_str();
      return 1;
    }
  }
  return 0;
}
