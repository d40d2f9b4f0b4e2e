#include "project/decks/card_numbers.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace pl::decks {
namespace {

bool IsIntegerType(int slot_type) { return slot_type == 1 || slot_type == 3 || slot_type == 5 || slot_type == 7; }
bool IsRealType(int slot_type) { return slot_type == 2 || slot_type == 4 || slot_type == 6; }

NumberField Fits(std::string text) { return {std::move(text), true}; }

// A field too narrow for the integer part: all nines, or a minus sign and
// nines.
NumberField Nines(double x, int width) {
  return {x > 0 ? std::string(width, '9') : "-" + std::string(width - 1, '9'), false};
}

// `x` with `decimals` decimals, as "%.<decimals>f" prints it in the C
// locale.
std::string Printed(double x, int decimals) {
  // The widest finite double printed with six decimals has 317 characters.
  char text[400];
  const auto printed = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, decimals);
  return std::string(text, printed.ec == std::errc() ? printed.ptr : text);
}

NumberField IntegerField(double x, int width) {
  double rounded = RoundHalfUp(x);
  if (rounded == 0) rounded = 0;  // no "-0"
  std::string text = Printed(rounded, 0);
  if (static_cast<int>(text.size()) <= width) return Fits(std::move(text));
  return Nines(x, width);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Adds one to the digit at `last` and carries left over the point; false
// when the carry runs past the first digit.
bool CarryInto(std::string& text, int last) {
  for (int i = last; i >= 0; --i) {
    if (!IsDigit(text[i])) continue;  // the point (a minus sign is never touched)
    if (text[i] != '9') {
      ++text[i];
      return true;
    }
    text[i] = '0';
  }
  return false;
}

// The general rule: `text` is the number with its point at `point`.
NumberField GeneralField(double x, std::string text, int width) {
  const int length = static_cast<int>(text.size());
  if (length <= width) return Fits(std::move(text));
  const int point = static_cast<int>(text.find('.'));
  if (width < point) return Nines(x, width);
  const char digit = text[width] == '.' ? (width + 1 < length ? text[width + 1] : '0') : text[width];
  if (digit >= '5' && !CarryInto(text, width - 1)) {
    std::string nines(width, '9');
    if (point + 1 <= width) nines[point] = '.';
    if (x < 0) nines[0] = '-';
    return {std::move(nines), false};
  }
  return Fits(text.substr(0, width));
}

NumberField RealField(double x, int width) {
  if (x == 0) return Fits("0");
  std::string text = Printed(x, 6);
  while (text.back() == '0') text.pop_back();  // "12.500000" -> "12.5", "12.000000" -> "12."
  const int length = static_cast<int>(text.size());
  if (x > 0 && x < 1 && text.starts_with("0.")) {
    std::string fraction = text.substr(1);
    if (length - 1 <= width) return Fits(std::move(fraction));
    const char digit = fraction[width];
    std::string kept = fraction.substr(0, width);
    if (digit >= '5' && !CarryInto(kept, width - 1)) return GeneralField(x, text, width);
    return Fits(std::move(kept));
  }
  if (text.back() == '.') {
    if (length - 1 <= width) return Fits(text.substr(0, length - 1));
    return GeneralField(x, text, width);
  }
  return GeneralField(x, text, width);
}

}  // namespace

double RoundHalfUp(double x) {
  const double floor = std::floor(x);
  return x - floor >= 0.5 ? floor + 1 : floor;
}

std::optional<NumberField> FormatNumberField(double x, int slot_type, int width) {
  if (width <= 0 || (width == 1 && x < 0) || !std::isfinite(x)) return std::nullopt;
  std::optional<NumberField> field;
  if (IsIntegerType(slot_type)) field = IntegerField(x, width);
  if (IsRealType(slot_type)) field = RealField(x, width);
  // A number too small to show is written as zero: it is cut away as a
  // number too wide is.
  if (field && x != 0 && field->text.find_first_of("123456789") == std::string::npos) field->fits = false;
  return field;
}

}  // namespace pl::decks
