#include "platform/util/text_lines.h"

namespace pl::util {

std::string WithLineFeeds(std::string text) {
  if (text.find('\r') == std::string::npos) return text;
  std::string lines;
  lines.reserve(text.size());
  ForEachTextLine(text, [&lines](std::string_view line) {
    lines.append(line);
    lines += '\n';
  });
  // The last line keeps having no line end when it had none.
  const char last = text.back();
  if (last != '\n' && last != '\r') lines.pop_back();
  return lines;
}

bool ReadTextLine(std::istream& in, std::string& line) {
  line.clear();
  std::istream::int_type c = in.get();
  if (c == std::istream::traits_type::eof()) return false;
  for (; c != std::istream::traits_type::eof(); c = in.get()) {
    if (c == '\n') break;
    if (c == '\r') {
      if (in.peek() == '\n') in.get();
      break;
    }
    line += static_cast<char>(c);
  }
  return true;
}

}  // namespace pl::util
