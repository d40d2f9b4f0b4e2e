#include "tools/costengine/cross_file.h"

#include <sstream>
#include <string_view>

namespace pl::costengine {

namespace {

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

}  // namespace

std::vector<std::string> CrossFileFields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream cut(line);
  for (std::string field; std::getline(cut, field, '|');) fields.push_back(Trimmed(field));
  return fields;
}

}  // namespace pl::costengine
