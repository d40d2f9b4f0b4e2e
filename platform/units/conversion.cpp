/*
 * Converts values between units and wire sizes, and reads a number with its unit, against a unit
 * table passed in by the caller. A unit text is looked up whole first and split at "/" and "-"
 * when that fails; the builder then sums the exponents and multiplies the scales of the parts.
 * Conversion requires equal dimensions and goes through the common base by offset and scale.
 * Unknown or mismatched units come back as a failed result, not as a number.
 */
#include "platform/units/conversion.h"

#include <charconv>
#include <cmath>
#include <map>

namespace pl::units {
namespace {

// Accumulates the units of a compound.
class CompoundBuilder {
 public:
  // Multiplies (power 1) or divides (power -1) by one plain unit.
  void Apply(const UnitDef& unit, int power) {
    for (const auto& [symbol, exponent] : unit.dimension) powers_[symbol] += exponent * power;
    if (power > 0) {
      scale_.num *= unit.scale.num;
      scale_.den *= unit.scale.den;
    } else {
      scale_.num *= unit.scale.den;
      scale_.den *= unit.scale.num;
    }
  }

  UnitDef Unit() const {
    UnitDef unit;
    for (const auto& [symbol, exponent] : powers_) {
      // Cancelled symbols are dropped, so "M-KG/M", given a length M and a mass KG, has the same
      // dimension as "KG" and the two compare equal.
      if (exponent != 0) unit.dimension.emplace_back(symbol, exponent);
    }
    unit.scale = scale_;
    return unit;
  }

 private:
  // An ordered map gives the exponents sorted by symbol, so a dimension does not depend on the
  // order in which its units were written.
  std::map<std::string, int> powers_;
  Scale scale_;
};

// One side of a "/": a plain name, or names joined by "-".
bool ApplyProduct(const UnitTable& table, std::string_view part, int power, CompoundBuilder& builder) {
  part = TrimBlanks(part);
  if (part.empty()) return false;
  // The whole part is tried before it is split, so a table name that itself contains "-" is found.
  if (const UnitDef* unit = table.Find(part)) {
    builder.Apply(*unit, power);
    return true;
  }
  while (true) {
    const std::size_t dash = part.find('-');
    const UnitDef* unit = table.Find(part.substr(0, dash));
    if (unit == nullptr) return false;
    builder.Apply(*unit, power);
    if (dash == std::string_view::npos) return true;
    part.remove_prefix(dash + 1);
  }
}

}  // namespace

std::optional<UnitDef> ResolveUnit(const UnitTable& table, std::string_view unit) {
  if (const UnitDef* plain = table.Find(unit)) return *plain;
  unit = TrimBlanks(unit);
  if (unit.find_first_of("/-") == std::string_view::npos) return std::nullopt;
  CompoundBuilder builder;
  int power = 1;
  while (true) {
    const std::size_t slash = unit.find('/');
    if (!ApplyProduct(table, unit.substr(0, slash), power, builder)) return std::nullopt;
    if (slash == std::string_view::npos) return builder.Unit();
    unit.remove_prefix(slash + 1);
    // Everything after the first "/" divides: "A/B/C" is A divided by B and by C, and "A/B-C"
    // gives the same.
    power = -1;
  }
}

Result<double> ConvertValue(const UnitTable& table, double value, std::string_view from, std::string_view to) {
  from = TrimBlanks(from);
  to = TrimBlanks(to);
  if (to.empty()) return Status::InvalidArgument("no unit to convert into");
  // Equal texts return before any lookup, so even a unit the table lacks converts into itself.
  if (from.empty() || UnitKey(from) == UnitKey(to)) return value;
  const auto source = ResolveUnit(table, from);
  if (!source) return Status::NotFound("unknown unit \"" + std::string(from) + "\"");
  const auto target = ResolveUnit(table, to);
  if (!target) return Status::NotFound("unknown unit \"" + std::string(to) + "\"");
  if (source->dimension != target->dimension) {
    return Status::InvalidArgument("cannot convert \"" + std::string(from) + "\" into \"" + std::string(to) + "\"");
  }
  // Units of one scale (PSIG and PSIA, DEG C and DEG K) differ by their
  // offsets only, so the value is not multiplied and divided back.
  const double num = source->scale.num * target->scale.den;
  const double den = source->scale.den * target->scale.num;
  // Offsets are in the unit's own measure, added before scaling and taken off after it. From scale
  // 5/9 with offset 459.67 to scale 1 with offset 273.15, the value 32 becomes 491.67, then
  // 273.15, then 0.
  double result = value + source->offset;
  if (num != den) result = result * num / den;
  return result - target->offset;
}

Result<std::string> LookUpWireSize(const UnitTable& table, std::string_view from_word, std::string_view to_word,
                                   std::string_view size) {
  const auto is_awg = [](std::string_view word) -> std::optional<bool> {
    const std::string key = UnitKey(word);
    if (key == kAwgWord) return true;
    if (key == kMm2Word) return false;
    return std::nullopt;
  };
  const auto from_awg = is_awg(from_word);
  const auto to_awg = is_awg(to_word);
  // This asks whether both words were recognized, not whether they are AWG: an optional holding
  // false still counts as set.
  if (!from_awg || !to_awg) {
    return Status::InvalidArgument("unknown wire-size system \"" + std::string(from_awg ? to_word : from_word) + "\"");
  }
  if (*from_awg == *to_awg) return std::string(size);
  const std::string key = UnitKey(size);
  for (const WireSize& row : table.wire_sizes()) {
    const std::string& from = *from_awg ? row.awg : row.mm2;
    if (UnitKey(from) == key) return *from_awg ? row.mm2 : row.awg;
  }
  return Status::NotFound("no wire size for \"" + std::string(TrimBlanks(size)) + "\" in the " +
                          std::string(from_word) + " table");
}

std::optional<Quantity> ParseQuantity(std::string_view text) {
  text = TrimBlanks(text);
  // std::from_chars accepts no leading plus, so it is removed here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  const char first = text.front();
  // std::from_chars would also read "inf" and "nan", so the first character is checked; "-inf"
  // passes this and is refused by the isfinite test.
  if (!((first >= '0' && first <= '9') || first == '-' || first == '.')) return std::nullopt;
  Quantity quantity;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), quantity.value);
  if (error != std::errc() || !std::isfinite(quantity.value)) return std::nullopt;
  const std::string_view rest = text.substr(std::size_t(end - text.data()));
  if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t') return std::nullopt;
  quantity.unit = std::string(TrimBlanks(rest));
  return quantity;
}

}  // namespace pl::units
