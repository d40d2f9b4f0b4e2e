// One slot value into its base units or into the project's units, by the
// attributes its template gives the slot. Currency amounts go through the
// project currency (base direction) or the import rate (project direction).
#include "project/units/units_conversion.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "platform/units/units_calls.h"
#include "project/core/unit_system.h"
#include "project/objecttree/cpl_project.h"
#include "project/templates/cpl_template.h"
#include "project/units/currency.h"
#include "project/units/wire_units.h"

namespace {

// These numbers are compared with a slot's "Unit ID" attribute. They choose between converting a
// whole amount, the two halves of a currency per unit, a motor power or an ordinary unit.
constexpr int kCurrencyAmount = 18;
constexpr int kMotorPower = 63;

bool IsCurrencyPerUnit(long unit_id) { return unit_id == 17 || unit_id == 19 || unit_id == 26; }

bool Differs(const std::string& a, const std::string& b) { return CplString(a.c_str()).Compare(b.c_str(), 0) != 0; }

bool IsBlank(const std::string& text) { return CplString(text.c_str()).IsBlank() != 0; }

// A slot attribute read as a number; nothing when absent.
std::optional<long> AttributeNumber(CplTemplate& slot_template, const char* slot, const char* attribute) {
  CplString value;
  if (slot_template.GetSlotAttribute(slot, attribute, value) == 0) return std::nullopt;
  // An attribute that is present but does not start with a number reads as 0, which differs from
  // an absent one: a "Slot Type" of 0 means text, while no slot type leaves the value's type
  // alone.
  return std::strtol(value, nullptr, 10);
}

std::string TextForm(const CplSlot& slot) {
  CplString text;
  slot.GetValue(text);
  return text.str();
}

// The slot set anew from its trimmed text (a number between blanks becomes a number).
void Reparse(CplSlot& slot) {
  CplString text(TextForm(slot).c_str());
  text.Trim();
  slot.SetValue(text, PL_SLOT_TYPE_ANY);
}

// The number and the units are held outside the slot, so clearing it first loses neither.
void Relabel(CplSlot& slot, double number, const std::string& units) {
  slot.Clear();
  slot.SetValue(number, units.c_str());
}

// The value in `units` labelled `label`; unchanged when it cannot be converted.
void ConvertInto(CplSlot& slot, const std::string& units, const std::string& label) {
  // The result goes into a local, so a failed conversion leaves both the number and the label of
  // the slot alone.
  double converted = 0;
  if (slot.GetValueInUnits(units.c_str(), converted) != 0) Relabel(slot, converted, label);
}

// A motor power converts between unit texts followed by "MOTOR".
void ConvertMotorPower(CplSlot& slot, const std::string& units) {
  // The suffix exists only on this temporary slot. 3 HP is looked up as 3 "HPMOTOR" into
  // "KWMOTOR", and the result is labelled plain "KW".
  CplSlot motor(slot.Number(), (std::string(slot.Units()) + "MOTOR").c_str());
  double converted = 0;
  if (motor.GetValueInUnits((units + "MOTOR").c_str(), converted) != 0) Relabel(slot, converted, units);
}

// Splits at the first slash: "USD/M" gives "USD" and "M". Units without a slash give two empty
// texts.
std::pair<std::string, std::string> SplitAtSlash(const std::string& units) {
  const std::size_t slash = units.find('/');
  if (slash == std::string::npos) return {};
  return {units.substr(0, slash), units.substr(slash + 1)};
}

// The per-unit part of an amount of currency per unit: 1/x in `from`
// converted into `to`, inverted back.
void ConvertPerUnit(CplSlot& slot, const std::string& from, const std::string& to, const std::string& label) {
  // Zero has no inverse. The number is zero in any unit, so it stays and the caller puts the new
  // label on it.
  if (slot.Number() == 0) return;
  // A price per length shrinks as the length unit shrinks, so the inverse is what converts. For 10
  // USD/M into MM, 1/10 is 0.1 M, that is 100 MM, and 1/100 gives 0.01 USD/MM.
  CplSlot inverse(1 / slot.Number(), from.c_str());
  double converted = 0;
  if (inverse.GetValueInUnits(to.c_str(), converted) != 0 && converted != 0) Relabel(slot, 1 / converted, label);
}

// The project's import slots, used only when all three are there.
struct ImportCurrency {
  // The defaults stand for a project without import slots: blank currencies and a rate of 0, which
  // callers test before dividing.
  double rate = 0;
  std::string source;
  std::string target;
};

ImportCurrency ReadImportCurrency(CplProject& project) {
  CplSlot rate;
  CplSlot source;
  CplSlot target;
  if (project.GetValue("Import Currency Conversion", rate) == 0 || project.GetValue("Import Source Currency", source) == 0 ||
      project.GetValue("Import Target Currency", target) == 0) {
    return {};
  }
  double number = rate.Number();
  // A rate stored as text is parsed here. Text that starts with no number gives 0, which
  // GetValueInUOM refuses to divide by.
  if (!rate.IsNumber()) number = std::strtod(TextForm(rate).c_str(), nullptr);
  return {number, TextForm(source), TextForm(target)};
}

// The nominal pipe sizes of pile-size fields: inch-pound text, metric text.
constexpr std::pair<const char*, const char*> kPileSizes[] = {
    {"8 IN", "200 MM"},   {"10 IN", "250 MM"},  {"12 IN", "300 MM"},   {"14 IN", "350 MM"},   {"16 IN", "400 MM"},
    {"18 IN", "450 MM"},  {"20 IN", "500 MM"},  {"24 IN", "600 MM"},   {"30 IN", "750 MM"},   {"36 IN", "900 MM"},
    {"42 IN", "1050 MM"}, {"48 IN", "1200 MM"}, {"10 STD", "250 STD"}, {"10 HVY", "250 HVY"}, {"12 STD", "300 STD"},
    {"12 HVY", "300 HVY"}, {"14 STD", "350 STD"}, {"14 HVY", "350 HVY"}};

// `metric` tells which column the text is looked up in, and the other column is returned. The
// match is exact, and a size outside the table gives an empty text.
std::string PileSizePartner(const std::string& text, bool metric) {
  for (const auto& [inch, mm] : kPileSizes) {
    if (metric && text == mm) return inch;
    if (!metric && text == inch) return mm;
  }
  return {};
}

void ApplyPileSize(CplTemplate& slot_template, CplProject* project, const char* slot, CplSlot& value) {
  int field = 0;
  if (project == nullptr || slot_template.IsPileSizeField(slot, field) == 0) return;
  int metric = 0;
  // A project whose unit system cannot be read counts as inch-pound.
  if (pl::facade::GetProjectUnits(project->ProjectName(), project->ScenarioName(), metric) == 0) metric = 0;
  const std::string text = TextForm(value);
  // A blank text leaves here untouched; past this point it would match no table row and be
  // replaced by an empty text.
  if (field != metric || IsBlank(text)) return;
  value.Clear();
  value.SetValue(PileSizePartner(text, metric != 0).c_str(), PL_SLOT_TYPE_TEXT);
}

void ApplyWireSize(CplTemplate& slot_template, CplProject* project, const char* slot, CplSlot& value) {
  int field = 0;
  if (project == nullptr || slot_template.IsWireSizeField(slot, field) == 0) return;
  int wire = 0;
  pl::project_units::GetProjectWireUnits(project, wire);
  const char* field_word = field == 1 ? "AWG" : "MM2WG";
  const char* project_word = wire != 0 ? "MM2WG" : "AWG";
  // Equal words mean there is nothing to look up, so the function leaves before opening the units
  // library. Beyond this line units_open and units_close must stay paired.
  if (std::string(field_word) == project_word) return;
  units_open();
  char converted[pl::units::kWireSizeBufferSize] = {};
  // The slot is cleared only after a successful lookup, so a size the library cannot translate
  // keeps its text.
  if (units_factor_ver2_lookup_WireSizes(project_word, field_word, TextForm(value).c_str(), converted) != 0) {
    value.Clear();
    value.SetValue(converted, PL_SLOT_TYPE_TEXT);
  }
  units_close();
}

}  // namespace

// An answer of 1 does not mean a conversion took place: a missing template, a value that is no
// number or a slot without base units also gives 1 and leaves the units as they were. 0 comes from
// a currency slot without a valid project, or from an amount that could not be taken into the base
// currency. `converted` is raised through ConvertToProjectCurrency alone.
int pl::project_units::GetValueInBaseUOM(CplTemplate* slot_template, CplProject* project, CplString name, CplSlot& value,
                                 int& converted) {
  converted = 0;
  if (slot_template == nullptr || !slot_template->IsValid() || !value.IsValid()) return 1;
  const auto slot_type = AttributeNumber(*slot_template, name, "Slot Type");
  // A number typed as text, such as " 7 ", must become a number before the next test, which sends
  // anything else back unconverted.
  if (slot_type && *slot_type != 0 && !value.IsNumber()) Reparse(value);
  if (!value.IsNumber()) return 1;
  CplString base_text;
  if (slot_template->GetSlotBaseUnits(name, base_text) == 0) return 1;
  const long unit_id = AttributeNumber(*slot_template, name, "Unit ID").value_or(0);
  const std::string base = base_text.str();
  if (IsBlank(base)) return 1;

  if (slot_template->HasCurrencyUnit(name) != 0) {
    if (project == nullptr || !project->IsValid()) return 0;
    const ImportCurrency import = ReadImportCurrency(*project);
    if (value.HasUnits() && unit_id == kCurrencyAmount) {
      // An amount already in the base currency skips the currency list, so it needs no rate and
      // leaves `converted` at 0.
      if (Differs(base, value.Units()) && pl::project_units::ConvertToProjectCurrency(project, value, base.c_str(), converted) == 0) {
        return 0;
      }
      // An amount now in the base currency goes on to the import source currency through the units
      // conversion. It stays in the base currency when that conversion does not know the pair.
      if (!IsBlank(import.source) && Differs(base, import.source)) ConvertInto(value, import.source, import.source);
      return 1;
    }
    if (value.HasUnits() && IsCurrencyPerUnit(unit_id)) {
      const auto [base_currency, base_unit] = SplitAtSlash(base);
      const std::string units = value.Units();
      const auto [currency, unit] = SplitAtSlash(units);
      if (Differs(currency, base_currency)) {
        // The currency list knows "YEN", not "YEN/MM", so the currency half travels in a slot of
        // its own. With a list rate of 2, 100 YEN/MM becomes 50 for a base of USD/M, and the step
        // for the unit half then makes it 50000.
        CplSlot amount(value.Number(), currency.c_str());
        if (pl::project_units::ConvertToProjectCurrency(project, amount, base_currency.c_str(), converted) != 0) {
          Relabel(value, amount.Number(), units);
        }
      }
      if (Differs(unit, base_unit)) ConvertPerUnit(value, unit, base_unit, units);
      Relabel(value, value.Number(), base);
      return 1;
    }
  }
  // A bare number is taken to be in base units already and just gets their label.
  if (!value.HasUnits()) {
    Relabel(value, value.Number(), base);
  } else if (unit_id == kMotorPower) {
    ConvertMotorPower(value, base);
  } else {
    ConvertInto(value, base, base);
  }
  return 1;
}

// Works in a fixed order: size texts are swapped first, then the value takes the type its slot
// asks for, and what is a number by then is converted. As in the base direction, 1 also covers
// values that needed nothing, and 0 is kept for currency slots.
int pl::project_units::GetValueInUOM(CplTemplate* slot_template, CplProject* project, CplString name, CplSlot& value,
                             int& converted) {
  converted = 0;
  if (slot_template == nullptr || !slot_template->IsValid()) return 1;
  // Pile and wire sizes are texts like "8 IN" whose unit is part of the text, so the slot itself
  // has no units. They are handled before the number test below, which would return them
  // unchanged.
  if (value.IsValid() && !value.HasUnits()) {
    ApplyPileSize(*slot_template, project, name, value);
    ApplyWireSize(*slot_template, project, name, value);
  }
  if (!value.IsValid()) return 1;
  if (const auto slot_type = AttributeNumber(*slot_template, name, "Slot Type")) {
    // Types 0 and 7 hold text: a number is turned into text here and then leaves at the number
    // test without conversion. Other types go the opposite way, from text to number, but a list is
    // left alone.
    if (*slot_type != 0 && *slot_type != 7) {
      if (!value.IsNumber() && !value.IsList()) Reparse(value);
    } else if (!value.IsText()) {
      const std::string text = TextForm(value);
      value.Clear();
      value.SetValue(text.c_str(), PL_SLOT_TYPE_TEXT);
    }
  }
  if (!value.IsNumber()) return 1;
  CplString units_text;
  if (slot_template->GetSlotUnits(name, units_text) == 0) return 1;
  const long unit_id = AttributeNumber(*slot_template, name, "Unit ID").value_or(0);
  const std::string units = units_text.str();
  if (IsBlank(units)) return 1;

  if (slot_template->HasCurrencyUnit(name) != 0) {
    if (project == nullptr || !project->IsValid()) return 0;
    const ImportCurrency import = ReadImportCurrency(*project);
    if (value.HasUnits() && unit_id == kCurrencyAmount) {
      if (!import.target.empty() && Differs(import.target, value.Units())) {
        // Tested before the division, so a zero rate refuses the amount and leaves it as it was.
        // Otherwise 100 at a rate of 2 becomes 50 in the target currency.
        if (import.rate == 0) return 0;
        Relabel(value, value.Number() / import.rate, import.target);
        converted = 1;
      }
      return 1;
    }
    if (value.HasUnits() && IsCurrencyPerUnit(unit_id)) {
      const auto [project_currency, project_unit] = SplitAtSlash(units);
      const std::string value_units = value.Units();
      const auto [currency, unit] = SplitAtSlash(value_units);
      if (Differs(currency, project_currency)) {
        // The import rate holds for one pair of currencies. If either side differs from that pair
        // the value is refused before anything in it has changed.
        if (Differs(import.source, currency) || Differs(import.target, project_currency)) return 0;
        if (import.rate == 0) return 0;
        Relabel(value, value.Number() / import.rate, value_units);
      }
      // The currency step keeps the value's own units as its label, and so does this one. The
      // project's units go on last, when both halves have been dealt with.
      if (Differs(unit, project_unit)) ConvertPerUnit(value, unit, project_unit, value_units);
      Relabel(value, value.Number(), units);
      return 1;
    }
  }
  if (!value.HasUnits()) {
    Relabel(value, value.Number(), units);
  } else if (unit_id == kMotorPower) {
    ConvertMotorPower(value, units);
  } else {
    ConvertInto(value, units, units);
  }
  return 1;
}
