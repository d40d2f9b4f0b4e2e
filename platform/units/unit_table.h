// The units of measure the library knows: the installation's table, read from
// its units file (data/units.txt shows and explains the format), plus what a
// loaded project defines. A table answers plain names; compounds such as
// "KG/H" are worked out from it by unit_resolve.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/status.h"

namespace pl::units {

// A factor kept as a fraction, so that decimal factors ("0.0254") and
// fractions ("5/9") convert without an extra rounding: factor = num / den.
struct Scale {
  double num = 1;
  double den = 1;
};

// Powers of base symbols, sorted by symbol, without zero powers; empty for a
// pure number. Two units convert into each other when these are equal.
using Dimension = std::vector<std::pair<std::string, int>>;

// One unit: a value v in it is (v + offset) * scale in its dimension's base.
struct UnitDef {
  Dimension dimension;
  Scale scale;
  double offset = 0;
};

// One row of the wire-size table.
struct WireSize {
  std::string awg;
  std::string mm2;
};

// Longest unit name a table takes, in bytes: unit texts travel in buffers of
// 128 bytes.
inline constexpr std::size_t kMaxUnitNameLength = 127;

class UnitTable {
 public:
  // Reads a table from the text of a units file; `source` names the file in
  // messages ("units.txt:12: ..."). Fails at the first line it cannot take.
  static Result<UnitTable> Parse(std::string_view text, std::string_view source);
  // Reads the units file at `path` (any separator, any letter case).
  static Result<UnitTable> Load(std::string_view path);

  // The unit of this name (letter case and surrounding blanks ignored).
  const UnitDef* Find(std::string_view name) const;
  // Adds a unit, or replaces the one of the same name.
  void Define(std::string_view name, UnitDef unit);

  // Appends a row to the wire-size table.
  void AddWireSize(WireSize row) { wire_sizes_.push_back(std::move(row)); }
  const std::vector<WireSize>& wire_sizes() const { return wire_sizes_; }

 private:
  std::unordered_map<std::string, UnitDef> units_;  // by upper-case name
  std::vector<WireSize> wire_sizes_;
};

// The factor a text spells: a decimal ("0.0254", "1E-6") or a fraction of two
// ("5/9"); nothing for anything else or for a factor that is not positive.
std::optional<Scale> ParseScale(std::string_view text);

// Text helpers of this directory.
std::string_view TrimBlanks(std::string_view text);
std::string UnitKey(std::string_view name);  // trimmed, upper case

}  // namespace pl::units
