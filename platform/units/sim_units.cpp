/*
 * Rewrites a simulator's price unit as an upper-cased "COST/" text, or just trims and upper-cases
 * a text that has no quantity after a slash.
 */
#include "platform/units/sim_units.h"

#include <cctype>
#include <string_view>

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) text.remove_suffix(1);
  return text;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace

int units_adjust_sim_units(std::string& units, double& /*value*/) {
  const std::string_view text = units;
  const auto slash = text.find('/');
  // Cut at the first "/": "EUR / M3" leaves "M3" and becomes "COST/M3", while "EUR/ " leaves
  // nothing and becomes "EUR/".
  const std::string_view quantity = slash == std::string_view::npos ? std::string_view() : Trimmed(text.substr(slash + 1));
  if (quantity.empty()) {
    // `text` views `units` itself, so the new string is built in full before it is assigned.
    units = Upper(Trimmed(text));
    return 0;
  }
  units = "COST/" + Upper(quantity);
  return 1;
}
