// Inside the facade: the project currency conversion and the wage-craft
// list as pure steps, apart from where their data comes from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/slot.h"
#include "platform/lists/str_list.h"

class CplProject;
class CplProjectConfigItemSet;

namespace pl::facade {

// The project's currency basis (configuration class 2230).
struct CurrencyBasis {
  std::string base;       // "Base Currency"
  std::string symbol;     // "Currency Symbol"
  std::string rate_text;  // "Currency Conversion Rate"
};

// Converts `amount` into `target` with the rate of its currency in the
// project's currency list (units of that currency per unit of the base
// currency; nothing when the list has no entry for it). 1 when converted;
// `converted` becomes 1 once the amount is in the base currency. On 0 the
// amount is as it was.
int ConvertAmount(CplSlot& amount, const std::string& target, const CurrencyBasis& basis,
                  std::optional<double> list_rate, int& converted);

// The rate of `currency` in the project's currency list (CURRENCY.DAT); -1
// for an entry without one; nothing when the list cannot be read or has no
// such entry.
std::optional<double> CurrencyListRate(CplProject& project, const std::string& base, const std::string& currency);

// One craft defined by the project; a missing text is nothing.
struct ProjectCraft {
  std::optional<std::string> code;
  std::optional<std::string> name;
};

// The 27 standard crafts, then each project craft in order: a known code
// replaces that craft's name in place, a new code enters at its numeric place.
void MergeCrafts(CStrList& codes, CStrList& names, const std::vector<ProjectCraft>& crafts);

// The crafts of the item set of class 2310 in the file of a configuration
// object; nothing when the set cannot be opened.
std::optional<std::vector<ProjectCraft>> ProjectCrafts(CplProjectConfigItemSet* config);

}  // namespace pl::facade
