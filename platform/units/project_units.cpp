#include "platform/units/project_units.h"

#include <optional>

#include "platform/units/conversion.h"

namespace pl::units {
namespace {

// One definition, read but not yet resolved.
struct PendingUnit {
  std::string name;
  Scale scale;           // 1 of the unit is this many of `base`
  std::string base;
};

// "F\nB", or a plain unit name standing for F = 1 when `plain_allowed`.
std::optional<PendingUnit> ReadValue(std::string_view name, std::string_view value, bool rate, bool plain_allowed) {
  PendingUnit unit;
  unit.name = std::string(TrimBlanks(name));
  const std::size_t line_break = value.find('\n');
  if (line_break == std::string_view::npos) {
    if (!plain_allowed) return std::nullopt;
    unit.base = std::string(TrimBlanks(value));
  } else {
    const auto factor = ParseScale(value.substr(0, line_break));
    if (!factor) return std::nullopt;
    unit.scale = rate ? Scale{factor->den, factor->num} : *factor;
    unit.base = std::string(TrimBlanks(value.substr(line_break + 1)));
  }
  if (unit.name.empty() || unit.name.size() > kMaxUnitNameLength || unit.base.empty()) return std::nullopt;
  if (UnitKey(unit.name) == UnitKey(unit.base)) return std::nullopt;  // defines nothing
  return unit;
}

// A user-defined unit "U[B]" is called U.
std::optional<PendingUnit> ReadDefinition(std::string_view name, std::string_view value) {
  name = TrimBlanks(name);
  const bool user_defined = !name.empty() && name.back() == ']' && name.find('[') != std::string_view::npos;
  if (user_defined) name = name.substr(0, name.find('['));
  return ReadValue(name, value, !user_defined, false);
}

}  // namespace

int ApplyProjectUnits(UnitTable& table, const ProjectUnitFiles& files) {
  std::vector<PendingUnit> pending;
  for (const auto& [name, value] : files.definitions) {
    if (auto unit = ReadDefinition(name, value)) pending.push_back(std::move(*unit));
  }
  for (const auto& [name, value] : files.simulator_units) {
    if (auto unit = ReadValue(name, value, false, true)) pending.push_back(std::move(*unit));
  }
  // A definition may refer to one that comes later; resolve until no more do.
  int added = 0;
  for (bool progress = true; progress && !pending.empty();) {
    progress = false;
    for (auto it = pending.begin(); it != pending.end();) {
      const auto base = ResolveUnit(table, it->base);
      if (!base) {
        ++it;
        continue;
      }
      UnitDef unit;
      unit.dimension = base->dimension;
      unit.scale = Scale{it->scale.num * base->scale.num, it->scale.den * base->scale.den};
      // v of the unit is v * F of the base: the base's offset, in this unit.
      unit.offset = base->offset * it->scale.den / it->scale.num;
      table.Define(it->name, std::move(unit));
      ++added;
      progress = true;
      it = pending.erase(it);
    }
  }
  return added;
}

}  // namespace pl::units
