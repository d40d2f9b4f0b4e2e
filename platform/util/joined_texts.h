// Texts joined into one with a separator.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pl::util {

// `texts` one after another, `separator` before each text that follows a
// non-empty join: empty texts at the start leave no separator behind them.
inline std::string JoinTexts(const std::vector<std::string>& texts, std::string_view separator) {
  std::string joined;
  for (const std::string& text : texts) {
    if (!joined.empty()) joined += separator;
    joined += text;
  }
  return joined;
}

}  // namespace pl::util
