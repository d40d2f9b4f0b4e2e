// Converting a money amount into the project's currency.
#include "project/units/currency.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/ui/text_output.h"
#include "project/config/project_config.h"
#include "project/core/class_ids.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/objecttree/cpl_project.h"
#include "project/units/currency_crafts.h"

namespace pl::facade {
namespace {

using pl::classes::kCurrencyListClass;
using pl::classes::kCurrencyBasisClass;

// A rate written in a file as text: its number, 0 for a text that starts
// with none, as it has always read. A number no double holds ("1e999",
// "1e-999") is no rate: none, and the text output says so, naming `source`.
std::optional<double> RateOfText(const std::string& text, const std::string& source) {
  errno = 0;
  const double rate = std::strtod(text.c_str(), nullptr);
  if (errno != ERANGE && std::isfinite(rate)) return rate;
  pl::ui::WriteText("The currency rate \"" + text + "\" of " + source + " is out of range; nothing is converted.\n");
  return std::nullopt;
}

}  // namespace

int ConvertAmount(CplSlot& amount, const std::string& target, const CurrencyBasis& basis,
                  std::optional<double> list_rate, int& converted) {
  converted = 0;
  if (!list_rate || *list_rate <= 0 || !std::isfinite(*list_rate)) return 0;
  double number = amount.Number() / *list_rate;
  std::string units = basis.base;
  if (target != basis.base) {
    // A target other than the project's currency has no rate: the amount
    // stays, though it counts as taken into the base currency.
    converted = target != basis.symbol ? 1 : 0;
    if (target != basis.symbol) return 0;
    const std::optional<double> rate = RateOfText(basis.rate_text, "the project's currency " + basis.symbol);
    if (!rate) return 0;
    number *= *rate;
    units = target;
  }
  converted = 1;
  amount.Clear();
  amount.SetValue(number, units.c_str());
  return 1;
}

std::optional<double> CurrencyListRate(CplProject& project, const std::string& base, const std::string& currency) {
  CplProjectConfig list(project, kCurrencyListClass, nullptr, 0);
  if (!list.IsValid()) return std::nullopt;
  CplFlatFile* flat_file = list.GetFFSpecsObj();
  if (flat_file == nullptr || !flat_file->IsValid() || flat_file->GetSpecsSet() == nullptr) return std::nullopt;
  CplProjectConfigItemSetInMemory& entries = *flat_file->GetSpecsSet();
  const int position = project.FindItemFromCurrencyDat(base.c_str(), currency.c_str());
  CStrList names;
  entries.GetEntries(names);
  if (position < 1 || static_cast<unsigned long>(position) > names.GetLength()) return std::nullopt;
  const std::unique_ptr<CplProjectConfigItemInMemory> entry(
      entries.InstantiateEntry(names.GetTextAt(static_cast<unsigned long>(position - 1))));
  if (!entry) return std::nullopt;
  // A rate read from the list's card is the text of a number.
  CplSlot rate;
  if (entry->GetValue("GpUsrCurrencyConversionRate", rate) == 0) return -1.0;
  if (rate.IsNumber()) return rate.Number();
  CplString text;
  if (rate.GetValue(text) == 0 || text.IsBlank() != 0) return -1.0;
  const std::optional<double> read = RateOfText(text.str(), currency + " in the currency list");
  if (!read) return std::nullopt;
  return text.IsNumeric() != 0 ? *read : -1.0;
}

}  // namespace pl::facade

namespace {

std::string SlotText(CplValueObject& object, const char* slot) {
  CplSlot value;
  if (object.GetValue(slot, value) == 0) return {};
  CplString text;
  value.GetValue(text);
  return text.str();
}

}  // namespace

// A missing currency list leaves the amount as it was and answers 0: there
// is no rate to convert it with.
int pl::project_units::ConvertToProjectCurrency(CplProject* project, CplSlot& amount, CplString target, int& converted) {
  converted = 0;
  if (project == nullptr || !project->IsValid() || !amount.IsValid() || !amount.HasUnits() || target.IsBlank()) {
    return 0;
  }
  CplProjectConfig basis_object(*project, pl::facade::kCurrencyBasisClass, nullptr, 0);
  if (!basis_object.IsValid()) return 0;
  const pl::facade::CurrencyBasis basis{SlotText(basis_object, "Base Currency"),
                                        SlotText(basis_object, "Currency Symbol"),
                                        SlotText(basis_object, "Currency Conversion Rate")};
  const auto rate = pl::facade::CurrencyListRate(*project, basis.base, amount.Units());
  return pl::facade::ConvertAmount(amount, target.str(), basis, rate, converted);
}
