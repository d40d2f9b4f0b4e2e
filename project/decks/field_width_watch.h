// The numbers the card writers meet that are too wide for their fields. The
// engine's cards carry such a number as nines, as they always have; a file
// this module reads again must not, for it would read the nines back as the
// value. Its writer watches the cards made for it and refuses the file with
// the field noted.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pl::decks {

// While a watch lives, the card writers of its thread note in it the first
// number too wide for its field ("CpThickness 1e+99 does not fit its 4
// columns"); nested watches take the fields of their own time.
class FieldWidthWatch {
 public:
  FieldWidthWatch();
  ~FieldWidthWatch();
  FieldWidthWatch(const FieldWidthWatch&) = delete;
  FieldWidthWatch& operator=(const FieldWidthWatch&) = delete;

  // The first field noted since the watch began or was last taken.
  std::optional<std::string> Take();

 private:
  friend void NoteTooWideField(std::string_view slot, double x, int width);
  FieldWidthWatch* outer_;
  std::optional<std::string> first_;
};

// What the card writers call with a number `x` of `slot` that does not fit
// its `width` columns; nothing without a watch.
void NoteTooWideField(std::string_view slot, double x, int width);

}  // namespace pl::decks
