/*
 * Tells the lines of a flat file apart by their first characters, finds what makes a text
 * unreadable as a flat file or deck, and builds the content written back. The functions that split
 * or number lines share ForEachLine, so their counts from 1 agree. DamageIn runs NoTextIn first
 * and then checks versions and the line count in one walk, while DeckTextFault is a separate and
 * stricter test. FlatFileText gathers its lines in memory and touches the disk only in Write.
 */
#include "project/decks/flat_file_lines.h"

#include <algorithm>
#include <cctype>

#include "platform/fs/atomic_file.h"
#include "platform/util/number_field.h"

namespace pl::flatfiles {
namespace {

constexpr std::string_view kVersionMark = "VERSION_NUM";
// The mark and "VERSION_NUM": a version line is longer than this.
constexpr std::size_t kVersionPrefixLength = 1 + kVersionMark.size();

// Text files hold printable characters, tabs and line ends; high bytes are
// letters of some code page.
bool IsNoTextByte(char c) {
  // Where char is signed, a high byte such as 0xE9 is negative and would pass for a control
  // character without this cast.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 && c != '\t' && c != '\r' && c != '\n';
}

std::string HexByte(char c) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  const auto byte = static_cast<unsigned char>(c);
  // The high half of the byte gives the first digit and the low half the second: 0x7F gives 7 and
  // 15, written "0x7F".
  return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

// A version whose digits the number it is kept as does not give back.
bool VersionOverflows(std::string_view line) {
  // The line must have passed IsVersionLine, as substr throws on one shorter than the prefix.
  const std::string_view rest = line.substr(kVersionPrefixLength);
  // When every character is a digit the search gives npos, which min turns into the whole length;
  // "12 x" gives 2.
  const std::size_t count = std::min(rest.find_first_not_of("0123456789"), rest.size());
  if (count == 0) return false;
  return !pl::util::ReadWholeNumberField(rest.substr(0, count), 0, pl::util::kLargestExactWhole).ok();
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  ForEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::optional<std::size_t> LineNumberOf(std::string_view text, std::string_view line) {
  std::size_t number = 0;
  std::optional<std::size_t> found;
  ForEachLine(text, [&](std::string_view each) {
    ++number;
    if (!found && each == line) found = number;
  });
  return found;
}

bool IsBlankLine(std::string_view line) { return line.find_first_not_of(" \t\r\n") == std::string_view::npos; }

bool IsCommentLine(std::string_view line, bool dollar_is_comment) {
  return !line.empty() && (line[0] == '#' || (dollar_is_comment && line[0] == '$'));
}

bool IsUnitsLine(std::string_view line) { return line.starts_with("LM"); }

bool IsBarLine(std::string_view line) { return line.starts_with('|'); }

bool IsCurConvLine(std::string_view line) { return line.starts_with("|C"); }

bool IsCodeLine(std::string_view line, std::string_view code) {
  // The code alone does not count: "IP" is no "IP" line, but "IP1" is.
  return line.size() > code.size() && line.starts_with(code);
}

bool IsVersionLine(std::string_view line) {
  // The length test comes first and keeps substr within the line. The first character is not
  // looked at, so a caller that needs a comment line must ask IsCommentLine too.
  return line.size() > kVersionPrefixLength && line.substr(1, kVersionMark.size()) == kVersionMark;
}

unsigned long LeadingNumber(std::string_view text) {
  unsigned long number = 0;
  for (const char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) break;
    const unsigned long next = number * 10 + static_cast<unsigned long>(c - '0');
    // Dividing back shows a wrap. With a 32-bit unsigned long, 429496729 followed by 9 wraps to 3,
    // and 3 / 10 is not 429496729, so the digits read so far are returned.
    if (next / 10 != number) break;  // absurdly long digits stop, not wrap
    number = next;
  }
  return number;
}

unsigned long VersionOf(std::string_view line) {
  // 0 stands both for a line that is no version line and for a version line without digits.
  return IsVersionLine(line) ? LeadingNumber(line.substr(kVersionPrefixLength)) : 0;
}

std::string VersionLine(unsigned long version) {
  return "#" + std::string(kVersionMark) + std::to_string(version);
}

std::optional<std::string> NoTextIn(std::string_view text) {
  // Tested on its own because the mark's three bytes are high bytes, which IsNoTextByte lets
  // through.
  if (text.starts_with(kUtf8ByteOrderMark)) {
    return "line 1: the bytes 0xEF 0xBB 0xBF at column 1 are a UTF-8 byte-order mark, which no line of this file "
           "may hold";
  }
  // A text without a bad byte is done after this one scan; lines are walked only to work out where
  // the byte stands.
  if (std::find_if(text.begin(), text.end(), IsNoTextByte) == text.end()) return std::nullopt;
  // Line ends are text: the byte stands inside a line.
  std::size_t number = 0;
  std::optional<std::string> found;
  ForEachLine(text, [&](std::string_view line) {
    ++number;
    if (found) return;
    const auto bad = std::find_if(line.begin(), line.end(), IsNoTextByte);
    if (bad == line.end()) return;
    found = "line " + std::to_string(number) + ": byte " + HexByte(*bad) + " at column " +
            std::to_string(bad - line.begin() + 1) + " is no text";
  });
  return found;
}

std::optional<std::string> DeckTextFault(std::string_view text) {
  // High bytes fail whether char is signed or not: they are either negative, so below a blank, or
  // above the tilde.
  const auto is_card_text = [](char c) { return c >= ' ' && c <= '~'; };
  std::size_t number = 0;
  std::optional<std::string> found;
  ForEachLine(text, [&](std::string_view line) {
    ++number;
    if (found) return;
    const auto bad = std::find_if_not(line.begin(), line.end(), is_card_text);
    if (bad == line.end()) return;
    const std::size_t column = static_cast<std::size_t>(bad - line.begin()) + 1;
    // The mark's first byte already fails is_card_text, so the search stops right at its start,
    // wherever in the line it is.
    if (line.substr(column - 1).starts_with(kUtf8ByteOrderMark)) {
      found = "line " + std::to_string(number) + ": the bytes 0xEF 0xBB 0xBF at column " + std::to_string(column) +
              " are a UTF-8 byte-order mark, which no line of a deck may hold";
    } else {
      found = "line " + std::to_string(number) + ": byte " + HexByte(*bad) + " at column " + std::to_string(column) +
              " is no text of a deck";
    }
  });
  return found;
}

std::optional<std::string> DamageIn(std::string_view text) {
  if (auto no_text = NoTextIn(text)) return no_text;
  std::size_t number = 0;
  std::size_t filled = 0;
  std::optional<std::string> damage;
  ForEachLine(text, [&](std::string_view line) {
    ++number;
    if (damage) return;
    // A version line whose number fits falls through to the next branch and counts as a filled
    // line like any other.
    if (IsCommentLine(line, true) && IsVersionLine(line) && VersionOverflows(line)) {
      // The count rises only for lines that are not blank, so blank ones are free; the 200,001st
      // filled line is the one reported.
      damage = "line " + std::to_string(number) + ": the version number is too large";
    } else if (!IsBlankLine(line) && ++filled > kMaxFlatFileLines) {
      damage = "line " + std::to_string(number) + ": a flat file holds at most " +
               std::to_string(kMaxFlatFileLines) + " lines that are not blank";
    }
  });
  return damage;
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


int FlatFileText::Write(const std::string& path) const {
  // Only a text without any added line is empty: Add with an empty line still leaves a line feed,
  // and that is written.
  if (text_.empty()) return 0;
  return pl::fs::AtomicWriteFile(path, text_).ok() ? 1 : 0;
}

}  // namespace pl::flatfiles
