/*
 * Splits text into lines from a string, a C++ stream or a C stream. The stream readers look one
 * character past a carriage return, so that a following line feed belongs to the same line end.
 * They report the end only when no character was left, which keeps an empty line apart from it.
 */
#include "platform/util/text_lines.h"

namespace pl::util {

std::string WithLineFeeds(std::string text) {
  // An empty text also returns here, so back() below has a character to read.
  if (text.find('\r') == std::string::npos) return text;
  std::string lines;
  lines.reserve(text.size());
  ForEachTextLine(text, [&lines](std::string_view line) {
    lines.append(line);
    lines += '\n';
  });
  // The last line keeps having no line end when it had none.
  const char last = text.back();
  // "a\rb" was built as "a\nb\n"; the line feed added after "b" is taken off again.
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

bool ReadTextLine(std::FILE* stream, std::string& line) {
  line.clear();
  int c = std::getc(stream);
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::getc(stream)) {
    if (c == '\r') {
      const int next = std::getc(stream);
      // This character starts the next line, so it goes back; C guarantees one character of
      // pushback.
      if (next != '\n' && next != EOF) std::ungetc(next, stream);
      break;
    }
    line += static_cast<char>(c);
  }
  return true;
}

LineRead ReadTextLine(std::FILE* stream, char* buffer, std::size_t size) {
  int c = std::getc(stream);
  if (c == EOF) {
    buffer[0] = '\0';
    return LineRead::kEnd;
  }
  std::size_t length = 0;
  bool cut = false;
  for (; c != EOF && c != '\n'; c = std::getc(stream)) {
    if (c == '\r') {
      const int next = std::getc(stream);
      if (next != '\n' && next != EOF) std::ungetc(next, stream);
      break;
    }
    // One byte is kept for the terminator: with `size` 4, "ABCDEFG" stores "ABC".
    if (length + 1 < size) {
      buffer[length++] = static_cast<char>(c);
    } else {
      cut = true;
    }
  }
  buffer[length] = '\0';
  return cut ? LineRead::kCut : LineRead::kWhole;
}

}  // namespace pl::util
