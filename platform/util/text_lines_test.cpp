/*
 * Checks that a text splits into the same lines whether it is visited in memory, read from a C++
 * stream or read from a C stream into a buffer. One helper for each way collects the lines in a
 * vector, so a single table of expected lines serves them all.
 */
#include "platform/util/text_lines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> Visited(std::string_view text) {
  std::vector<std::string> lines;
  pl::util::ForEachTextLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::vector<std::string> Streamed(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  // The loop ends on the false result, not on an empty `line`, so empty lines are collected too.
  for (std::string line; pl::util::ReadTextLine(in, line);) lines.push_back(line);
  return lines;
}

// Read from a C stream into a buffer of `size` bytes; a cut line is marked
// with "+".
std::vector<std::string> ReadFromFile(const std::string& text, std::size_t size = 64) {
  // A temporary file is opened in binary mode, so carriage returns reach the reader unchanged.
  std::FILE* stream = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), stream);
  // A stream open for both needs repositioning between writing and reading; this also goes back to
  // the first byte.
  std::rewind(stream);
  std::vector<std::string> lines;
  std::vector<char> buffer(size);
  for (pl::util::LineRead read; (read = pl::util::ReadTextLine(stream, buffer.data(), size)) != pl::util::LineRead::kEnd;) {
    lines.push_back(std::string(buffer.data()) + (read == pl::util::LineRead::kCut ? "+" : ""));
  }
  std::fclose(stream);
  return lines;
}

// Every reader of this rule sees the same lines whatever ends them.
TEST(TextLinesTest, LineFeedsCarriageReturnsAndBothEndLinesAlike) {
  using Lines = std::vector<std::string>;
  // Order matters in a pair: "\r\n" is one line end, while "\n\r" is two with an empty line
  // between them. A lone "\r" is one empty line, and an empty text has no lines.
  const struct {
    const char* text;
    Lines lines;
    const char* with_line_feeds;
  } cases[] = {
      {"A1 100\nA1 200\n", {"A1 100", "A1 200"}, "A1 100\nA1 200\n"},
      {"A1 100\r\nA1 200\r\n", {"A1 100", "A1 200"}, "A1 100\nA1 200\n"},
      {"A1 100\rA1 200\r", {"A1 100", "A1 200"}, "A1 100\nA1 200\n"},
      {"A1 100\rA1 200", {"A1 100", "A1 200"}, "A1 100\nA1 200"},
      {"A1 100\r\n\r\nA1 200", {"A1 100", "", "A1 200"}, "A1 100\n\nA1 200"},
      {"A1 100\r\rA1 200\n\r", {"A1 100", "", "A1 200", ""}, "A1 100\n\nA1 200\n\n"},
      {"A1 100\n\rA1 200", {"A1 100", "", "A1 200"}, "A1 100\n\nA1 200"},
      {"\r", {""}, "\n"},
      {"", {}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Visited(c.text), c.lines) << c.text;
    EXPECT_EQ(Streamed(c.text), c.lines) << c.text;
    EXPECT_EQ(ReadFromFile(c.text), c.lines) << c.text;
    EXPECT_EQ(pl::util::WithLineFeeds(c.text), c.with_line_feeds) << c.text;
  }
}

TEST(TextLinesTest, ALineLongerThanTheBufferIsCutAndTheNextLineReadWhole) {
  // Four bytes hold three characters and the terminator, so "ABC" is kept and marked, and "DEFG"
  // is dropped up to the carriage return. "Z" has no line end and still counts as a line.
  EXPECT_EQ(ReadFromFile("ABCDEFG\rXY\r\nZ", 4), (std::vector<std::string>{"ABC+", "XY", "Z"}));
}

}  // namespace
