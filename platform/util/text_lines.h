// The lines of a text from outside (a flat file, a deck, a library text, a
// file another program wrote). A line ends at a line feed, at a carriage
// return and a line feed, or at a carriage return alone, as older editors
// end lines: a file reads as the same lines whichever of the three it holds.
// Text after the last line end is a last line; a text that ends with a line
// end has no empty line after it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <istream>
#include <string>
#include <string_view>

namespace pl::util {

// Calls `visit` with each line of `text`, without its line end, in order.
template <typename Visit>
void ForEachTextLine(std::string_view text, Visit&& visit) {
  // Most texts hold no carriage return; they are cut at line feeds alone.
  const bool returns = text.find('\r') != std::string_view::npos;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = returns ? text.find_first_of("\r\n", start) : text.find('\n', start);
    if (end == std::string_view::npos) {
      visit(text.substr(start));
      return;
    }
    visit(text.substr(start, end - start));
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
}

// `text` with every line end made one line feed.
std::string WithLineFeeds(std::string text);

// The next line of `in` into `line`, without its line end; false, with
// `line` empty, at the end of the stream.
bool ReadTextLine(std::istream& in, std::string& line);

// The same from a C stream: the next line of `stream` into `line`, however
// long; false, with `line` empty, at the end of the stream.
bool ReadTextLine(std::FILE* stream, std::string& line);

// How ReadTextLine into a buffer went.
enum class LineRead { kEnd, kWhole, kCut };

// The next line of `stream` into `buffer` (of `size` bytes, at least 1),
// without its line end and terminated: kEnd at the end of the stream, kCut
// when the line is longer than `size` - 1 characters, whose rest is read
// and dropped.
LineRead ReadTextLine(std::FILE* stream, char* buffer, std::size_t size);

}  // namespace pl::util
