// The currency completion of the standard basis input file: the base currency
// of the country base, the default currency symbol and conversion rate, and
// the currency entries of the unit cross references.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/ui/text_output.h"
#include "project/config/config_object.h"
#include "project/core/slot_text.h"
#include "project/core/text_tests.h"

namespace {

constexpr unsigned long kStandardBasisInputFile = 2230;
constexpr unsigned long kStandardBasisOfUnits = 2326;
constexpr unsigned long kInputUnitsSpecification = 2229;

struct CountryCurrency {
  const char* country;
  const char* currency;
};
constexpr CountryCurrency kCountryCurrencies[] = {
    {"US", "USD"}, {"UK", "PS"}, {"JP", "KY"}, {"EU", "EUR"}, {"ME", "SAR"},
};

using pl::core::IsSpacesOrTabs;

bool SameIgnoringCase(const std::string& a, const char* b) {
  const std::string other = b;
  if (a.size() != other.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(other[i]))) {
      return false;
    }
  }
  return true;
}

using pl::core::ReadSlotText;

// A rate whose text is a number no double holds ("1e999"): such a rate would
// convert every amount to nothing or to infinity.
bool IsRateOutOfRange(const std::string& rate) {
  errno = 0;
  const double number = std::strtod(rate.c_str(), nullptr);
  return errno == ERANGE || !std::isfinite(number);
}

std::string OrDefault(const std::string& currency) { return IsSpacesOrTabs(currency) ? std::string("USD") : currency; }

}  // namespace

int CplProjectConfig::ProcessCurrencyField() {
  if (ClassId() != kStandardBasisInputFile && ClassId() != kStandardBasisOfUnits) return 0;

  // The base currency follows the country base when it is missing or set.
  CplSlot base;
  if (GetValue("Base Currency", base) == 0 || base.IsValid() != 0) {
    std::string country;
    if (ReadSlotText(*this, "Country Base", country)) {
      for (const CountryCurrency& known : kCountryCurrencies) {
        if (SameIgnoringCase(country, known.country)) SetValue("Base Currency", known.currency, 0);
      }
    }
  }

  CplGenericObject definitions(UserInstance(), FnWithPath().c_str(), "Standard Basis Units Definitions", 1, nullptr, 0);
  std::string symbol;
  std::string rate;
  std::string base_currency;
  bool rate_refused = false;
  if (definitions.IsValid() != 0 && ReadSlotText(*this, "Currency Symbol", symbol) &&
      ReadSlotText(*this, "Currency Conversion Rate", rate) && ReadSlotText(*this, "Base Currency", base_currency)) {
    if (IsSpacesOrTabs(symbol)) {
      symbol = OrDefault(base_currency);
      SetValue("Currency Symbol", symbol.c_str(), 0);
    }
    // A missing rate is 1.0, used at once.
    if (IsSpacesOrTabs(rate)) {
      rate = "1.0";
      SetValue("Currency Conversion Rate", rate.c_str(), 0);
    }
    if (IsRateOutOfRange(rate)) {
      pl::ui::WriteText("The currency conversion rate \"" + rate + "\" of " + FnWithPath() +
                        " is out of range; the currency " + symbol + " is not defined by it.\n");
      rate_refused = true;
    } else {
      definitions.SetValue(symbol.c_str(), (rate + "\n" + base_currency).c_str(), 0);
    }
  }

  CplGenericObject cross_reference(UserInstance(), FnWithPath().c_str(), "Standard Basis Units ID Cross Reference", 1,
                                   nullptr, 0);
  if (cross_reference.IsValid() != 0 && ReadSlotText(*this, "Currency Symbol", symbol)) {
    if (IsSpacesOrTabs(symbol) && ReadSlotText(*this, "Base Currency", base_currency)) symbol = OrDefault(base_currency);
    cross_reference.SetValue("18", symbol.c_str(), 0);
  }

  CplProjectConfig input_units(UserInstance(), kInputUnitsSpecification, FnWithPath().c_str(), nullptr, ProjectName(),
                               nullptr, 0, nullptr);
  input_units.Commit();
  return rate_refused ? 0 : 1;
}
