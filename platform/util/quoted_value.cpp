#include "platform/util/quoted_value.h"

namespace pl::util {

std::string QuotedValue(std::string_view text) {
  if (text.size() <= kQuotedHead) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(text.substr(0, kQuotedHead)) + "...\" (" + std::to_string(text.size()) + " characters)";
}

}  // namespace pl::util
