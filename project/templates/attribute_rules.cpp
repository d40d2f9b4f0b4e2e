/*
 * Works out template attribute texts from the texts and numbers handed in, keeping no state
 * between calls. Product-dependent entries pass through three layers: one function splits a text
 * at its markers, the next drops the entry when the flag reads as 0, and the last runs that over
 * several lines. The unit functions pick their answer by a kind number and fall back to the given
 * unit, an empty text or none when nothing fits. The numeric functions read stored texts with
 * atof, so a text that does not begin with a number counts as 0.
 */
#include "project/templates/attribute_rules.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "project/core/text_tests.h"

namespace pl::templates {

namespace {

constexpr const char* kProdFlagMarker = "__#PRODFLAG#__";
constexpr const char* kEntryMarker = "__#PF#__";

// An empty text is blank too, because the search finds nothing in it; a newline or carriage return
// counts as text.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

using pl::core::TrimmedOfSpacesAndTabs;

bool SameIgnoringCase(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

std::string Formatted(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

}  // namespace

bool SplitProdFlagAndEntry(const std::string& text, std::string& flag, std::string& entry) {
  if (IsBlank(text)) return false;
  const auto flag_marker = text.find(kProdFlagMarker);
  // Searched from the start of the text, not from behind the flag marker, so an entry marker
  // standing first makes the split fail even when another one follows later.
  const auto entry_marker = text.find(kEntryMarker);
  if (flag_marker == std::string::npos || entry_marker == std::string::npos) return false;
  const auto flag_start = flag_marker + std::char_traits<char>::length(kProdFlagMarker);
  // With the flag marker at 0, its 14 characters put flag_start at 14: an entry marker at 14 means
  // an empty flag, a lower one means the wrong order. The check also keeps the length computed for
  // the flag from wrapping below zero.
  if (entry_marker <= flag_start) return false;
  flag = text.substr(flag_start, entry_marker - flag_start);
  entry = text.substr(entry_marker + std::char_traits<char>::length(kEntryMarker));
  return true;
}

std::optional<std::string> ApplyingProdEntry(const std::string& text) {
  std::string flag;
  std::string entry;
  // atoi gives 0 for a flag that does not begin with a number, so such an entry does not apply,
  // while a negative flag does.
  if (!SplitProdFlagAndEntry(text, flag, entry) || std::atoi(flag.c_str()) == 0) return std::nullopt;
  return entry;
}

std::optional<std::string> LastApplyingProdEntry(const std::string& lines) {
  std::optional<std::string> last;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line, '\n');) {
    if (IsBlank(line)) continue;
    // A later line replaces the result even when its entry is empty; the optional then holds an
    // empty text, which is not the same as none.
    if (auto entry = ApplyingProdEntry(line)) last = std::move(entry);
  }
  return last;
}

bool CountryInFlags(unsigned long flags, const std::string& country) {
  static constexpr struct {
    unsigned long bit;
    const char* country;
  } kCountries[] = {{1, "UK"}, {2, "US"}, {4, "JP"}, {8, "EU"}, {16, "ME"}};
  const std::string trimmed = TrimmedOfSpacesAndTabs(country);
  if (trimmed.empty()) return false;
  for (const auto& row : kCountries) {
    if ((flags & row.bit) != 0 && SameIgnoringCase(trimmed, row.country)) return true;
  }
  return false;
}

std::string UnitInProjectCurrency(const std::string& unit, long kind, const std::string& currency) {
  // The comparison is exact, so "usd" or " USD" counts as another currency and goes into the unit
  // as it stands.
  if (IsBlank(currency) || currency == "USD") return unit;
  if (kind == 18) return currency;
  if (kind == 17 || kind == 19 || kind == 24 || kind == 26) {
    const auto slash = unit.find('/');
    // The slash stays with the quantity: in "USD/KG" it is at 3, so "/KG" is put behind "EUR" to
    // give "EUR/KG".
    return slash == std::string::npos ? unit : currency + unit.substr(slash);
  }
  return unit;
}

std::string QuantitySlotOfKind(long kind) {
  switch (kind) {
    case 17:
      return "12";
    case 19:
      return "21";
    case 24:
      return "15";
    case 26:
    case 30:
      return "6";
    default:
      return "";
  }
}

std::optional<std::string> UnitWithQuantity(const std::string& unit, const std::string& quantity) {
  const auto slash = unit.find('/');
  if (slash == std::string::npos) return std::nullopt;
  return unit.substr(0, slash + 1) + quantity;
}

const char* FlatFileUnitSettingSlot(long kind) {
  switch (kind) {
    case 66:
      return "GpExLibTemperatureUnits";
    case 9:
    case 10:
      return "GpExLibPipeDiameterUnits";
    case 63:
      return "GpExLibDriverPowerUnits";
    case 32:
      return "GpExLibPressureUnits";
    default:
      return nullptr;
  }
}

std::string FlatFileUnit(long kind, const std::optional<std::string>& setting, bool inch_pound,
                         const std::string& base_unit) {
  struct Choice {
    const char* setting;
    const char* unit;
  };
  struct KindUnits {
    long kind;
    Choice choices[3];
    const char* inch_pound_default;
    const char* metric_default;
  };
  // The kinds must agree with those of FlatFileUnitSettingSlot; a kind added only there would
  // still get the base unit here.
  static constexpr KindUnits kKinds[] = {
      {66, {{"F", "DEG F"}, {"C", "DEG C"}, {"K", "DEG K"}}, "DEG F", "DEG C"},
      {9, {{"INCH", "IN THK"}, {"MM", "MM THK"}, {nullptr, nullptr}}, "IN THK", "MM THK"},
      {10, {{"INCH", "IN DIAM"}, {"MM", "MM DIAM"}, {nullptr, nullptr}}, "IN DIAM", "MM DIAM"},
      {63, {{"HP", "HP"}, {"KW", "KW"}, {nullptr, nullptr}}, "HP", "KW"},
      {32, {{"PSIG", "PSIG"}, {"KPAG", "KPAG"}, {nullptr, nullptr}}, "PSIG", "KPAG"},
  };
  for (const KindUnits& row : kKinds) {
    if (row.kind != kind) continue;
    if (!setting) return inch_pound ? row.inch_pound_default : row.metric_default;
    const std::string trimmed = TrimmedOfSpacesAndTabs(*setting);
    for (const Choice& choice : row.choices) {
      // Rows with two settings are filled up with a null pair, which must be skipped before the
      // comparison because a std::string cannot be compared with a null pointer.
      if (choice.setting != nullptr && trimmed == choice.setting) return choice.unit;
    }
    return base_unit;
  }
  return base_unit;
}

std::string ConvertedOrStored(const std::string& stored, double converted) {
  // Cut to whole numbers as doubles: a limit of 1e15 in hundred-thousandths
  // is beyond every integer type.
  const auto scaled = [](double value) { return std::trunc(value * 100000.0); };
  // A stored "2.5" scales to 250000; 2.500004 gives about 250000.4, is cut to 250000, and the
  // stored text stays as it was written.
  return scaled(converted) != scaled(std::atof(stored.c_str())) ? Formatted(converted) : stored;
}

std::string ScaledBySupply(const std::string& stored, const std::optional<std::string>& country,
                           const std::optional<double>& frequency) {
  if (!country) return stored;
  const double cycles = std::atof(stored.c_str());
  const std::string trimmed = TrimmedOfSpacesAndTabs(*country);
  // Tested before the country, so a frequency that was read wins over the 60 or 50 the country
  // would give.
  if (frequency) return Formatted(cycles * *frequency);
  return Formatted(cycles * (SameIgnoringCase(trimmed, "US") || SameIgnoringCase(trimmed, "ME") ? 60.0 : 50.0));
}

std::optional<std::string> UserUnitName(const std::string& display_name) {
  const auto colon = display_name.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string after = display_name.substr(colon + 1);
  if (after.empty()) return std::nullopt;
  const auto first = after.find_first_not_of(' ');
  // "Length:  " gives an empty name that is present, unlike "Length:", which gives none.
  return first == std::string::npos ? std::string() : after.substr(first);
}

bool IsUserUnitSlot(const std::string& slot) {
  if (IsBlank(slot)) return false;
  return slot.rfind("New unit", 0) == 0 || slot.find("UmNewUnit") != std::string::npos;
}

bool IsConversionSlot(const std::string& slot) {
  // The first letter is left out so that "Conversion" and "conversion" both match.
  const auto found = slot.find("onversion");
  return found != std::string::npos && found > 0;
}

}  // namespace pl::templates
