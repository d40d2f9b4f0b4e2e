/*
 * Tells the lines of a flat file apart by their leading characters, turns version lines into
 * numbers and back, and gathers lines into a text for writing. The line tests look at fixed
 * columns, so a blank before a mark changes the answer. FlatFileText collects the whole text in
 * memory through Add, and Write then puts it on disk in one step.
 */
#include "project/flatfiles/flat_file_lines.h"

#include <cctype>

#include "platform/fs/atomic_file.h"

namespace pl::flatfiles {
namespace {

constexpr std::string_view kVersionMark = "VERSION_NUM";
// The mark and "VERSION_NUM": a version line is longer than this.
constexpr std::size_t kVersionPrefixLength = 1 + kVersionMark.size();

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  ForEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

bool IsBlankLine(std::string_view line) { return line.find_first_not_of(" \t\r\n") == std::string_view::npos; }

bool IsCommentLine(std::string_view line, bool dollar_is_comment) {
  return !line.empty() && (line[0] == '#' || (dollar_is_comment && line[0] == '$'));
}

bool IsUnitsLine(std::string_view line) { return line.starts_with("LM"); }

bool IsBarLine(std::string_view line) { return line.starts_with('|'); }

bool IsCurConvLine(std::string_view line) { return line.starts_with("|C"); }

// A line that is only the code, with nothing after it, does not count.
bool IsCodeLine(std::string_view line, std::string_view code) {
  return line.size() > code.size() && line.starts_with(code);
}

// The length test comes first: it keeps substr from throwing on an empty line and asks for at
// least one character after the mark. Column one may hold any character.
bool IsVersionLine(std::string_view line) {
  return line.size() > kVersionPrefixLength && line.substr(1, kVersionMark.size()) == kVersionMark;
}

// Reads digits up to the first other character: "4299b" gives 4299, and text without a leading
// digit gives 0.
unsigned long LeadingNumber(std::string_view text) {
  unsigned long number = 0;
  for (const char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) break;
    const unsigned long next = number * 10 + static_cast<unsigned long>(c - '0');
    if (next / 10 != number) break;  // absurdly long digits stop, not wrap
    number = next;
  }
  return number;
}

unsigned long VersionOf(std::string_view line) {
  return IsVersionLine(line) ? LeadingNumber(line.substr(kVersionPrefixLength)) : 0;
}

std::string VersionLine(unsigned long version) {
  return "#" + std::string(kVersionMark) + std::to_string(version);
}

CStrList ToList(const std::vector<std::string>& texts) {
  CStrList list;
  for (const std::string& text : texts) list.Append(text.c_str());
  return list;
}

void FlatFileText::Add(std::string_view line) {
  text_.append(line);
  text_.push_back('\n');
}


// An empty text writes nothing and answers 0, so a file already at the path stays as it is.
int FlatFileText::Write(const std::string& path) const {
  if (text_.empty()) return 0;
  return pl::fs::AtomicWriteFile(path, text_).ok() ? 1 : 0;
}

}  // namespace pl::flatfiles
