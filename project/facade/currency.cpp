// Converting a money amount into the project's currency.
#include <cstdlib>
#include <string>

#include "project/config/project_config.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/facade/currency_crafts.h"
#include "project/facade/project_configuration.h"
#include "project/session/cpl_project.h"

namespace pl::facade {

int ConvertAmount(CplSlot& amount, const std::string& target, const CurrencyBasis& basis,
                  std::optional<double> list_rate, int& converted) {
  converted = 0;
  if (!list_rate || *list_rate <= 0) return 0;
  double number = amount.Number() / *list_rate;
  std::string units = basis.base;
  converted = 1;
  if (target != basis.base) {
    if (target != basis.symbol) return 0;
    number *= std::strtod(basis.rate_text.c_str(), nullptr);
    units = target;
  }
  amount.Clear();
  amount.SetValue(number, units.c_str());
  return 1;
}

// NOTE: a stand-in until the flat files are built: the currency list
// (configuration class 22010, CURRENCY.DAT) cannot be read yet, so there is
// no rate and no conversion.
std::optional<double> CurrencyListRate(CplProject& /*project*/, const std::string& /*base*/,
                                       const std::string& /*currency*/) {
  return std::nullopt;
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
int CplOVRLib::ConvertToProjectCurrency(CplProject* project, CplSlot& amount, CplString target, int& converted) {
  converted = 0;
  if (project == nullptr || !project->IsValid() || !amount.IsValid() || !amount.HasUnits() || target.IsBlank()) {
    return 0;
  }
  const auto basis_config = pl::facade::ProjectConfiguration(*project, 2230);
  CplProjectConfig& basis_object = *basis_config;
  if (!basis_object.IsValid()) return 0;
  const pl::facade::CurrencyBasis basis{SlotText(basis_object, "Base Currency"),
                                        SlotText(basis_object, "Currency Symbol"),
                                        SlotText(basis_object, "Currency Conversion Rate")};
  const auto rate = pl::facade::CurrencyListRate(*project, basis.base, amount.Units());
  return pl::facade::ConvertAmount(amount, target.str(), basis, rate, converted);
}
