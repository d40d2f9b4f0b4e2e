/*
 * Splits a slot name of the form "[n] NAME" into its number and its name. A text that misses the
 * form in some way is taken whole as the name, with an empty number.
 */
#include "platform/base/slot_name.h"

#include <cctype>
#include <string_view>

namespace {

struct SplitName {
  std::string_view number;
  std::string_view name;
};

// "[n] NAME": digits between the brackets, one blank or more, a name.
SplitName Split(std::string_view text) {
  if (text.size() < 4 || text.front() != '[') return {{}, text};
  const auto close = text.find(']');
  // The second test catches "[]", which has no digits.
  if (close == std::string_view::npos || close == 1) return {{}, text};
  const std::string_view number = text.substr(1, close - 1);
  for (const char c : number) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return {{}, text};
  }
  const auto name = text.find_first_not_of(' ', close + 1);
  // "[2]NAME" has no blank after the bracket and "[2] " has no name, so both stay whole.
  if (name == close + 1 || name == std::string_view::npos) return {{}, text};
  return {number, text.substr(name)};
}

}  // namespace

CplString GetSplitSlotName(const char* name, int part) {
  if (name == nullptr || (part != 0 && part != 1)) return CplString();
  const SplitName split = Split(name);
  return CplString(part == 0 ? split.number : split.name);
}
