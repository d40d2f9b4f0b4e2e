/*
 * Splits an argument text in one pass from left to right. The argument being built, whether one
 * has begun and whether a quote is open carry over from one character to the next. An unclosed
 * quote runs to the end of the text.
 */
#include "platform/process/command_line.h"

namespace pl::process {

std::vector<std::string> SplitCommandLine(std::string_view text) {
  std::vector<std::string> arguments;
  std::string current;
  bool in_argument = false;
  bool quoted = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\\') {
      std::size_t backslashes = 0;
      while (i < text.size() && text[i] == '\\') {
        ++backslashes;
        ++i;
      }
      // Kept apart from current, so that "" still yields an empty argument.
      in_argument = true;
      if (i < text.size() && text[i] == '"') {
        current.append(backslashes / 2, '\\');
        // Three backslashes and a quote give \" as text; after two, the quote is left for the next
        // round to act on.
        if (backslashes % 2 == 1) {
          current += '"';
          ++i;
        }
      } else {
        current.append(backslashes, '\\');
      }
      continue;
    }
    if (c == '"') {
      in_argument = true;
      if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
        current += '"';
        i += 2;
        continue;
      }
      quoted = !quoted;
      ++i;
      continue;
    }
    if ((c == ' ' || c == '\t') && !quoted) {
      if (in_argument) arguments.push_back(std::move(current));
      current.clear();
      in_argument = false;
      ++i;
      continue;
    }
    current += c;
    in_argument = true;
    ++i;
  }
  if (in_argument) arguments.push_back(std::move(current));
  return arguments;
}

}  // namespace pl::process
