// Conversions over one unit table: the rules of the units library without its
// process-wide state (units.h holds that). Unit texts are matched without
// regard to letter case and surrounding blanks; a text that is no name of the
// table may be a compound of names ("KG/H", "N-SEC/SQM": "/" divides, "-"
// multiplies), in which offsets do not apply (a temperature in a compound is
// a difference).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/status.h"
#include "platform/units/unit_table.h"

namespace pl::units {

// The unit a text names, plain or compound; nothing when some part is unknown.
std::optional<UnitDef> ResolveUnit(const UnitTable& table, std::string_view unit);

// `value` given in `from`, expressed in `to`. A bare number (blank `from`) is
// taken as already being in `to`; equal unit texts give the value unchanged.
// NotFound for a unit the table does not know, InvalidArgument for units of
// different kinds or a blank `to`.
Result<double> ConvertValue(const UnitTable& table, double value, std::string_view from, std::string_view to);

// The words of the two wire-size systems.
inline constexpr std::string_view kAwgWord = "AWG";
inline constexpr std::string_view kMm2Word = "MM2WG";

// The size in the system `to_word` that stands for `size` of `from_word`
// (each "AWG" or "MM2WG", any case). The same word gives `size` unchanged.
// InvalidArgument for another word, NotFound for a size not in the table.
Result<std::string> LookUpWireSize(const UnitTable& table, std::string_view from_word, std::string_view to_word,
                                   std::string_view size);

// A number with an optional unit text after it, as a value is written
// ("8 IN", " 7 ", "-1.5E3 PSIG"); blanks around and between are ignored.
struct Quantity {
  double value = 0;
  std::string unit;  // empty for a bare number
};

// The quantity a text spells; nothing when it does not begin with a number
// followed by a blank or its end ("3/0" and "N" are no quantities).
std::optional<Quantity> ParseQuantity(std::string_view text);

}  // namespace pl::units
