// The text rules of template slot attributes that do not depend on where
// the attributes are stored: product-dependent entries, country flags, the
// project currency in a unit, the flat-file units, the rounding rule of
// converted limits, the supply-frequency scaling of speeds and the unit name
// of a user-defined unit slot.
#pragma once

#include <optional>
#include <string>

namespace pl::templates {

// Splits "...__#PRODFLAG#__<flag>__#PF#__<entry>": text before the first
// marker is ignored, the flag is at least one character, the entry may be
// empty; neither is trimmed. False (outputs untouched) for an empty or blank
// text, a missing marker, markers out of order or an empty flag.
bool SplitProdFlagAndEntry(const std::string& text, std::string& flag, std::string& entry);
// The entry of a product-dependent text whose flag reads as a non-zero
// number; none when it does not split or the flag is 0.
std::optional<std::string> ApplyingProdEntry(const std::string& text);
// Of several product-dependent texts, one a line, the entry of the last line
// that is not blank and applies; none when no line applies.
std::optional<std::string> LastApplyingProdEntry(const std::string& lines);

// The country bits of "Country Hide Flag": 1 "UK", 2 "US", 4 "JP", 8 "EU",
// 16 "ME". True when `country` (blanks around it and case ignored) is one
// whose bit is set.
bool CountryInFlags(unsigned long flags, const std::string& country);

// The base unit of a currency slot in a project whose currency is not US
// dollars: kind 18 makes the currency the whole unit; kinds 17, 19, 24 and
// 26 put the currency in front of the unit's first "/" (a unit without "/"
// stays); other kinds, a blank currency or "USD" leave the unit.
std::string UnitInProjectCurrency(const std::string& unit, long kind, const std::string& currency);
// The cross-reference slot of the quantity part of a currency-per-quantity
// kind ("12" for 17, "21" for 19, "15" for 24, "6" for 26 and 30); "" for
// any other kind.
std::string QuantitySlotOfKind(long kind);
// The display unit of a currency-per-quantity slot: the unit up to and
// including its first "/", then the quantity unit; none without "/".
std::optional<std::string> UnitWithQuantity(const std::string& unit, const std::string& quantity);

// The display unit of a slot of a flat data file by its unit kind and the
// file's unit setting (trimmed, exact): temperatures (66), thicknesses (9),
// diameters (10), powers (63) and pressures (32). Without a setting the unit
// system's default; a setting matching none of the kind's texts, or another
// kind, gives the base unit.
std::string FlatFileUnit(long kind, const std::optional<std::string>& setting, bool inch_pound,
                         const std::string& base_unit);
// The units-line setting that decides a flat-file slot's unit kind:
// "GpExLibTemperatureUnits" (66), "GpExLibPipeDiameterUnits" (9, 10),
// "GpExLibDriverPowerUnits" (63), "GpExLibPressureUnits" (32); null for any
// other kind.
const char* FlatFileUnitSettingSlot(long kind);

// A limit or default converted into the display unit replaces the stored
// text (in "%f" form) only when the two differ within five decimals.
std::string ConvertedOrStored(const std::string& stored, double converted);

// A speed stored per cycle of the supply: n x 60 in "US" and "ME", n x 50
// elsewhere, n x the frequency when one was read; the stored text without a
// country (a blank country read counts as one outside "US" and "ME").
std::string ScaledBySupply(const std::string& stored, const std::optional<std::string>& country,
                           const std::optional<double>& frequency);

// The unit name of a user-defined unit slot's "Display Name": the text after
// the first ":" without its leading blanks; none without ":" or with nothing
// after it.
std::optional<std::string> UserUnitName(const std::string& display_name);
// The slot name of a user-defined unit: starts with "New unit" or contains
// "UmNewUnit".
bool IsUserUnitSlot(const std::string& slot);
// A conversion slot has "onversion" in its name after the first character.
bool IsConversionSlot(const std::string& slot);

}  // namespace pl::templates
