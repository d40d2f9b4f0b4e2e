/*
 * Keeps, per thread, the first fault noted while a watch lives, and turns columns of a piece of a
 * card into those of the whole card. Watches and CardPieces each form a stack linked through
 * outer_: a constructor puts its object on top and the destructor restores the one below, so they
 * must end in reverse order on the thread that made them. The note functions write only to the top
 * watch and stop early when it already holds a fault.
 */
#include "project/decks/number_field_watch.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/util/number_field.h"
#include "platform/util/quoted_value.h"
#include "project/decks/flat_file_lines.h"

namespace pl::decks {
namespace {

thread_local NumberFieldWatch* current_watch = nullptr;
thread_local CardPiece* current_piece = nullptr;

bool IsWholeNumberType(int slot_type) { return slot_type % 2 == 1; }

// A blank field holds no value; nor does one the card writer marked as a
// required input left empty ("?").
bool HoldsNoValue(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  // npos must be ruled out before the text is indexed. Only the first character after the blanks
  // counts, so "?5" holds no value either.
  return first == std::string_view::npos || text[first] == '?';
}

}  // namespace

NumberFieldWatch::NumberFieldWatch() : outer_(current_watch) { current_watch = this; }

NumberFieldWatch::~NumberFieldWatch() { current_watch = outer_; }

std::optional<RefusedNumberField> NumberFieldWatch::Take() {
  std::optional<RefusedNumberField> taken = std::move(first_);
  // A moved-from optional still holds a value, so without the reset the note functions would take
  // no further fault.
  first_.reset();
  return taken;
}

CardPiece::CardPiece(std::string_view card, std::string_view piece, std::size_t first, std::size_t shift)
    : outer_(current_piece), card_(card), piece_(piece), first_(first), shift_(shift) {
  current_piece = this;
}

CardPiece::~CardPiece() { current_piece = outer_; }

CardPlace PlaceOnCard(std::string_view line, std::size_t column) {
  CardPlace place{line, column};
  for (const CardPiece* piece = current_piece; piece != nullptr; piece = piece->outer_) {
    // The walk goes from the innermost piece outwards and matches by text; a piece that does not
    // match is passed over.
    if (place.card != piece->piece_) continue;
    // With first_ 10 and shift_ 3, column 12 becomes 15 and column 5 stays. Taking the piece's
    // card next lets an outer piece match it in turn.
    if (place.column >= piece->first_) place.column += piece->shift_;
    place.card = piece->card_;
  }
  return place;
}

std::string WhereIn(std::string_view text, const RefusedNumberField& field) {
  const std::optional<std::size_t> line = pl::flatfiles::LineNumberOf(text, field.card);
  return (line ? "line " + std::to_string(*line) : "the card \"" + field.card + "\"") + ": " + field.what;
}

std::optional<std::string> NumberFieldFault(std::string_view text, int slot_type) {
  // Types outside 1 to 7 are not checked; of the rest, 1, 3, 5 and 7 go to the whole-number reader
  // and 2, 4 and 6 to the general one.
  if (slot_type < 1 || slot_type > 7 || HoldsNoValue(text)) return std::nullopt;
  // A whole number the card writer writes back as it was: within what a
  // double, which the value is kept as, holds exactly.
  const Status read =
      IsWholeNumberType(slot_type)
          ? pl::util::ReadWholeNumberField(text, -pl::util::kLargestExactWhole, pl::util::kLargestExactWhole).status()
          : pl::util::ReadNumberField(text).status();
  if (read.ok()) return std::nullopt;
  return read.message();
}

void NoteNumberField(std::string_view card, std::string_view slot, std::string_view text, int slot_type) {
  NumberFieldWatch* watch = current_watch;
  if (watch == nullptr || watch->first_) return;
  if (auto fault = NumberFieldFault(text, slot_type)) {
    // The card is copied because PlaceOnCard gives only a view; column 1 serves as a filler, as
    // just the card is wanted.
    watch->first_ = RefusedNumberField{std::string(PlaceOnCard(card, 1).card), std::string(slot) + " " + *fault};
  }
}

void NoteNumberField(std::string_view card, std::string_view slot, std::string_view text, int slot_type,
                     std::size_t first, std::size_t last) {
  NumberFieldWatch* watch = current_watch;
  if (watch == nullptr || watch->first_) return;
  std::optional<std::string> fault = NumberFieldFault(text, slot_type);
  if (!fault) return;
  // The value's own columns: the field's less the blanks around it.
  last = std::min(last, card.size());
  while (first <= last && card[first - 1] == ' ') ++first;
  while (last > first && card[last - 1] == ' ') --last;
  // The fault begins with the value it quotes.
  const std::string quoted = pl::util::QuotedValue(card.substr(first - 1, last - first + 1));
  // For X10.0 at columns 12 to 16 of a field at 10 to 18, the columns go in right after the quoted
  // value. A message that does not begin with that quotation is noted without columns.
  if (first <= last && fault->starts_with(quoted)) {
    fault->insert(quoted.size(), " at columns " + std::to_string(PlaceOnCard(card, first).column) + "-" +
                                     std::to_string(PlaceOnCard(card, last).column));
  }
  watch->first_ = RefusedNumberField{std::string(PlaceOnCard(card, 1).card), std::string(slot) + " " + *fault};
}

void NoteOutsideField(std::string_view card, std::string_view slot, std::size_t from, std::size_t to, bool runs_in) {
  NumberFieldWatch* watch = current_watch;
  if (watch == nullptr || watch->first_) return;
  const CardPlace place = PlaceOnCard(card, from);
  watch->first_ = RefusedNumberField{
      std::string(place.card), std::string(slot) + " " + pl::util::QuotedValue(card.substr(from - 1, to - from + 1)) +
                                   " at columns " + std::to_string(place.column) + "-" +
                                   std::to_string(PlaceOnCard(card, to).column) +
                                   (runs_in ? " begins before its field" : " runs past its field")};
}

// Tests the same condition as the note functions, so it turns false once a fault is noted and true
// again after Take.
bool IsNotingFields() { return current_watch != nullptr && !current_watch->first_; }

void NoteCardFault(std::string_view card, std::string what) {
  NumberFieldWatch* watch = current_watch;
  if (watch == nullptr || watch->first_) return;
  watch->first_ = RefusedNumberField{std::string(PlaceOnCard(card, 1).card), std::move(what)};
}

}  // namespace pl::decks
