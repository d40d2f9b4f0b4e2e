/*
 * Finds a value that goes on past its field into a number field starting in the next column, and
 * notes it in the thread's watch. One entry point checks the fields of a single line, the other
 * the borders between repeated entry sets; both turn placed fields into column ranges and leave
 * the decision to FirstRunOver. Without a watch they return before doing any work.
 */
#include "project/decks/run_over_fields.h"

#include <algorithm>
#include <vector>

#include "platform/util/quoted_value.h"
#include "project/decks/number_field_watch.h"

namespace pl::decks {
namespace {

// Needs a field that passed IsPlacedOnCard, or the casts would wrap. Start 18 and length 7 give
// columns 18-24.
FieldColumns RunOverColumnsOf(const PlacedField& placed, std::size_t shift = 0) {
  const auto first = static_cast<std::size_t>(placed.field.start) + shift;
  return {placed.slot, first, first + static_cast<std::size_t>(placed.field.length) - 1,
          placed.field.slot_type >= 1 && placed.field.slot_type <= 7};
}

bool IsPlacedOnCard(const PlacedField& placed) { return placed.field.start >= 1 && placed.field.length > 0; }

void NoteFirstRunOver(std::string_view line, std::span<const FieldColumns> fields) {
  if (const auto run = FirstRunOver(line, fields)) NoteCardFault(line, RunOverText(line, *run));
}

}  // namespace

std::optional<RunOver> FirstRunOver(std::string_view line, std::span<const FieldColumns> fields) {
  // Column 0 counts as blank, which ends the backward walk below at column 1.
  const auto filled = [line](std::size_t column) {
    return column >= 1 && column <= line.size() && line[column - 1] != ' ' && line[column - 1] != '\t';
  };
  for (std::size_t i = 1; i < fields.size(); ++i) {
    const FieldColumns& over = fields[i - 1];
    const FieldColumns& into = fields[i];
    // Only neighbours in `fields` are compared, hence the need for column order.
    if (!into.number || over.last + 1 != into.first || !filled(over.last) || !filled(into.first)) continue;
    // A text of one column (a table's bar, a flag) is whole in its field.
    if (!over.number && over.first == over.last) continue;
    std::size_t to = into.first;
    while (to < into.last && filled(to + 1)) ++to;
    // A number that fills its field stands beside the value before it.
    if (to == into.last) continue;
    // The walk may pass the start of the field, so the whole value is quoted: "1.025" over a field
    // ending at 24 gives 21-25.
    std::size_t from = over.last;
    while (filled(from - 1)) --from;
    // The result points into `fields`, which must outlive it.
    return RunOver{from, to, &over, &into};
  }
  return std::nullopt;
}

void NoteValueRunningOver(std::string_view line, std::span<const PlacedField> placed) {
  if (!IsNotingFields()) return;
  std::vector<FieldColumns> fields;
  for (const PlacedField& each : placed) {
    if (IsPlacedOnCard(each)) fields.push_back(RunOverColumnsOf(each));
  }
  std::stable_sort(fields.begin(), fields.end(),
                   [](const FieldColumns& a, const FieldColumns& b) { return a.first < b.first; });
  NoteFirstRunOver(line, fields);
}

void NoteValueRunningIntoNextSet(std::string_view card, std::span<const PlacedField> placed, int sets,
                                 std::size_t start, std::size_t width) {
  if (!IsNotingFields() || width == 0) return;
  // The field that ends a set and the one that begins it, by the first set.
  const PlacedField* last = nullptr;
  const PlacedField* first = nullptr;
  for (const PlacedField& each : placed) {
    if (!IsPlacedOnCard(each) || static_cast<std::size_t>(each.field.start) < start) continue;
    if (last == nullptr || each.field.start + each.field.length > last->field.start + last->field.length) last = &each;
    if (first == nullptr || each.field.start < first->field.start) first = &each;
  }
  // `first` and `last` are set by the same fields, so one test covers both.
  if (last == nullptr) return;
  for (int set = 1; set < sets; ++set) {
    // With sets of 17 columns from column 9, set 1 compares a field ending at 25 with one
    // beginning at 26.
    const std::size_t shift = static_cast<std::size_t>(set) * width;
    const FieldColumns pair[] = {RunOverColumnsOf(*last, shift - width), RunOverColumnsOf(*first, shift)};
    NoteFirstRunOver(card, pair);
  }
}

std::string RunOverText(std::string_view line, const RunOver& run) {
  return std::string(run.over->slot) + " " + pl::util::QuotedValue(line.substr(run.from - 1, run.to - run.from + 1)) +
         " at columns " + std::to_string(PlaceOnCard(line, run.from).column) + "-" +
         std::to_string(PlaceOnCard(line, run.to).column) + " runs past its field into " + std::string(run.into->slot) +
         " at column " + std::to_string(PlaceOnCard(line, run.into->first).column);
}

}  // namespace pl::decks
