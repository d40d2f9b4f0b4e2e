// The numbers the card writers meet that are too wide for their fields. The
// engine's cards carry such a number as nines, as they always have; a file
// this module reads again must not, for it would read the nines back as the
// value. Its writer watches the cards made for it and refuses the file with
// the field noted.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/text_hash.h"
#include "platform/export.h"

namespace pl::decks {

// While a watch lives, the card writers of its thread note in it the first
// number too wide for its field ("CpThickness 1e+99 does not fit its 4
// columns"); nested watches take the fields of their own time.
class PL_EXPORT FieldWidthWatch {
 public:
  FieldWidthWatch();
  ~FieldWidthWatch();
  FieldWidthWatch(const FieldWidthWatch&) = delete;
  FieldWidthWatch& operator=(const FieldWidthWatch&) = delete;

  // The first field noted since the watch began or was last taken.
  std::optional<std::string> Take();

 private:
  friend void NoteTooWideField(std::string_view slot, double x, int width);
  friend void NoteTooWideField(std::string_view slot, std::string_view number, int width);
  void Note(std::string text);
  FieldWidthWatch* outer_;
  std::optional<std::string> first_;
};

// What the card writers call with a number `x` of `slot` that does not fit
// its `width` columns; nothing without a watch. The text form is for a
// number that stands in its slot as text.
void NoteTooWideField(std::string_view slot, double x, int width);
void NoteTooWideField(std::string_view slot, std::string_view number, int width);

// The values a command sets must reach their cards whole. While a watch
// lives, the card writers of its thread note in it the first value of one
// of its slots (named without regard to case) that its card does not read
// back as it was set (SetValueFields, set_value_cards.h): cut, rounded, too
// wide, or run into a number beside it. The command watches the commits
// that make the cards of the values it set, and refuses the change when any
// is noted. Watches of this kind do not nest with FieldWidthWatch: each sees
// the fields of its own kind.
class PL_EXPORT SetValueWatch {
 public:
  explicit SetValueWatch(const std::vector<std::string>& slots);
  ~SetValueWatch();
  SetValueWatch(const SetValueWatch&) = delete;
  SetValueWatch& operator=(const SetValueWatch&) = delete;

  // The first field noted since the watch began or was last taken.
  std::optional<std::string> Take();

 private:
  friend bool IsSetValueWatched(std::string_view slot);
  friend void NoteSetValueMisread(std::string note);
  SetValueWatch* outer_;
  std::vector<std::string> slots_;
  std::optional<std::string> first_;
};

// Whether the innermost watch of this thread watches `slot` and has noted
// nothing yet.
bool IsSetValueWatched(std::string_view slot);
// Notes, for the innermost watch of this thread, a value of a watched slot
// that its card does not read back.
void NoteSetValueMisread(std::string note);

// What an object that keeps cards for a file read back knows of them: for
// each card slot whose cards were made with a number its field could not
// hold, the first such field. The writer notes every deck it stores, so a
// file's commit asks here rather than making the cards again.
class UnfitCards {
 public:
  // The deck just stored under `slot`: `unfit` is what its watch took
  // (none: every number fit).
  void Note(std::string_view slot, std::optional<std::string> unfit);
  void Forget(std::string_view slot);
  void Clear() { by_slot_.clear(); }
  bool empty() const { return by_slot_.empty(); }
  // The field noted for the cards under `slot`; null when they fit.
  const std::string* Find(std::string_view slot) const;

 private:
  std::unordered_map<std::string, std::string, pl::base::TextHash, std::equal_to<>> by_slot_;
};

// The decks the card writers have made in this process, for tests that
// count a file's work.
std::uint64_t DecksMadeCount();
void CountDeckMade();

}  // namespace pl::decks
