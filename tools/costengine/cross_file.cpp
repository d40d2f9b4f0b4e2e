/*
 * Reads the cross file from the current directory and cuts each line at '|' into trimmed fields,
 * which callers pick by position.
 */
#include "tools/costengine/cross_file.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/util/text_lines.h"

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
  // An empty field in the middle is kept, so later fields hold their positions, but nothing
  // follows a final '|': "a||b|" gives three fields and an empty line none.
  for (std::string field; std::getline(cut, field, '|');) fields.push_back(Trimmed(field));
  return fields;
}

std::vector<std::vector<std::string>> CrossFileLines() {
  std::vector<std::vector<std::string>> lines;
  std::ifstream in(kCrossFile, std::ios::binary);
  for (std::string line; pl::util::ReadTextLine(in, line);) lines.push_back(CrossFileFields(line));
  return lines;
}

}  // namespace pl::costengine
