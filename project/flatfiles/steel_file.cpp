// Steel specification files (class 22018): item lines beginning with a
// vertical bar, currency-conversion lines ("|C"), the steel units line
// (class 22019) and remarks. Item weights carry the unit of the file's unit
// system ("LB/FT" or "KG/M"); switching the unit system converts the
// weights and the costs per mass.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/slot.h"
#include "platform/util/float_text.h"
#include "project/config/config_in_memory.h"
#include "project/decks/card_processors.h"
#include "project/decks/flat_file_lines.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/internal/card_kind.h"

namespace {

constexpr unsigned long kSteelUnitsClass = 22019;
constexpr const char* kWeightSlot = "ExSteelItemWeight";
constexpr const char* kCostSlots[] = {"ExSteelCostPerUnitMass", "ExSteelFabricationCostPerUnitMass"};
// Pounds per kilogram, as the steel tables have always used it.
constexpr double kPoundsPerKilogram = 2.2046;

const char* WeightUnit(int metric) { return metric != 0 ? "KG/M" : "LB/FT"; }

// The number a slot holds, also when it was read from a card as text.
std::optional<double> NumberIn(CplValueObject& object, const char* slot) {
  CplSlot value;
  if (object.GetValue(slot, value) == 0) return std::nullopt;
  if (value.IsNumber() != 0) return value.Number();
  CplString text;
  if (value.GetValue(text) == 0) return std::nullopt;
  return std::strtod(text.Text(), nullptr);
}

// Converted weights and costs are kept with two decimals.
constexpr int kConvertedDecimals = 2;

double RoundedToCents(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*Lf", kConvertedDecimals, static_cast<long double>(value));
  return std::strtod(text, nullptr);
}

// A weight or cost per mass of an item in the other unit system, before
// it is rounded; none for a weight the units library cannot convert.
struct SteelConversion {
  int metric;

  std::optional<double> Weight(double weight) const {
    double converted = 0;
    if (CplSlot(weight, WeightUnit(metric == 0 ? 1 : 0)).GetValueInUnits(WeightUnit(metric), converted) == 0) {
      return std::nullopt;
    }
    return converted;
  }
  double PerMass(double cost) const { return metric != 0 ? cost * kPoundsPerKilogram : cost / kPoundsPerKilogram; }
};

// Calls `change` with each entry of `set`, then commits the entry.
template <typename Change>
void ForEachEntry(CplProjectConfigItemSetInMemory& set, Change change) {
  CStrList names;
  set.GetEntries(names);
  for (const std::string& name : names.Texts()) {
    const std::unique_ptr<CplProjectConfigItemInMemory> item(set.InstantiateEntry(name.c_str()));
    if (item == nullptr || item->IsValid() == 0) continue;
    change(*item);
    item->Commit();
  }
}

}  // namespace

int CplFlatFile::LoadSteel() {
  const pl::flatfiles::KindLines lines =
      pl::flatfiles::SortLines(ReadAll().value_or(""), pl::flatfiles::LineKind::kBarCards);
  auto set =
      pl::flatfiles::NewItemSet(pl::flatfiles::SetClassOf(ClassId()), FnWithPath(), ProjectName(), ScenarioName());
  if (set == nullptr) return 0;
  CStrList units = pl::flatfiles::ToList(lines.units);
  LoadUOMSteel(units);
  CStrList conversions = pl::flatfiles::ToList(lines.curConv);
  LoadCurConv(conversions);
  // The numbers of the cards are in the file's unit system: the weights
  // are tagged with its unit, not converted. A file without a unit system
  // reads as inch-pound.
  int metric = 0;
  GetUnits(metric);
  {
    const pl::flatfiles::BoundTemplate bound(*set);
    if (bound.Get() == nullptr) return 0;
    pl::flatfiles::AddCardEntries(*set, *bound.Get(), lines.cards, [metric](CplProjectConfigItemInMemory& item) {
      if (const auto weight = NumberIn(item, kWeightSlot)) item.SetValue(kWeightSlot, *weight, WeightUnit(metric), 0);
    });
  }
  m_specs = std::move(set);
  if (!lines.comments.empty()) {
    CStrList comments = pl::flatfiles::ToList(lines.comments);
    LoadRemarks(comments);
  }
  return 1;
}

int CplFlatFile::LoadUOMSteel(CStrList& lines) {
  m_uom.reset();
  if (lines.GetLength() == 0) return 0;
  m_uom = std::make_shared<CplProjectConfigInMemory>(kSteelUnitsClass, FnWithPath().c_str(), nullptr, nullptr);
  const pl::flatfiles::BoundTemplate bound(*m_uom);
  if (bound.Get() == nullptr || lines.GetLength() != 1) return 0;
  return pl::flatfiles::ReadUnitsLine(*bound.Get(), lines, *m_uom, true);
}

int CplFlatFile::UnLoadSteel() { return UnLoadCivil(); }

std::optional<std::string> CplFlatFile::SteelValueKeptAsZero(int metric) {
  if (m_specs == nullptr) return std::nullopt;
  const SteelConversion conversion{metric};
  CStrList names;
  m_specs->GetEntries(names);
  for (const std::string& name : names.Texts()) {
    const std::unique_ptr<CplProjectConfigItemInMemory> item(m_specs->InstantiateEntry(name.c_str()));
    if (item == nullptr || item->IsValid() == 0) continue;
    const auto zero = [&](const char* slot, std::optional<double> converted) -> std::optional<std::string> {
      if (!converted || !FixedFormShowsAsZero(*converted, kConvertedDecimals)) return std::nullopt;
      return name + ": " + slot + " " + compiler_float_to_string(*converted) + " would be kept as 0 with " +
             std::to_string(kConvertedDecimals) + " decimals";
    };
    if (const auto weight = NumberIn(*item, kWeightSlot)) {
      if (auto said = zero(kWeightSlot, conversion.Weight(*weight))) return said;
    }
    for (const char* slot : kCostSlots) {
      const auto cost = NumberIn(*item, slot);
      if (!cost) continue;
      if (auto said = zero(slot, conversion.PerMass(*cost))) return said;
    }
  }
  return std::nullopt;
}

int CplFlatFile::ConvertSteelData(int metric) {
  if (m_specs == nullptr) return 0;
  const SteelConversion conversion{metric};
  ForEachEntry(*m_specs, [&](CplProjectConfigItemInMemory& item) {
    if (const auto weight = NumberIn(item, kWeightSlot)) {
      if (const auto converted = conversion.Weight(*weight)) {
        item.SetValue(kWeightSlot, RoundedToCents(*converted), WeightUnit(metric), 0);
      }
    }
    for (const char* slot : kCostSlots) {
      const auto cost = NumberIn(item, slot);
      if (!cost) continue;
      item.SetValue(slot, RoundedToCents(conversion.PerMass(*cost)), "", 0);
    }
  });
  return m_specs->Commit();
}
