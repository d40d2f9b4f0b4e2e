// The line grammar every flat-file kind shares: the text split into lines,
// the roles a line's first characters give it, and the writing of a file's
// lines, which replaces the file atomically and only when there is a line
// to write.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "platform/util/text_lines.h"

namespace pl::flatfiles {

// The lines of a file's text, each without its line end (a line feed, a
// carriage return and a line feed, or a carriage return alone). No length
// limit.
std::vector<std::string> SplitLines(std::string_view text);

// Calls `visit` with each line SplitLines lists, in place.
template <typename Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
  pl::util::ForEachTextLine(text, visit);
}

// The number (from 1) of the first line of `text` that is `line`; none
// when no line is.
std::optional<std::size_t> LineNumberOf(std::string_view text, std::string_view line);

// The decimal digits at the start of `text` as a number (0 when none).
unsigned long LeadingNumber(std::string_view text);

// Empty or blanks only: such lines are skipped by every kind.
bool IsBlankLine(std::string_view line);
// "#" first (and "$" too when `dollar_is_comment`, as currency files have).
bool IsCommentLine(std::string_view line, bool dollar_is_comment = false);
// "LM" first: the units line.
bool IsUnitsLine(std::string_view line);
// A vertical bar first.
bool IsBarLine(std::string_view line);
// A vertical bar and "C": a currency-conversion line of civil and steel files.
bool IsCurConvLine(std::string_view line);
// `code` first and longer than the code (the "IP" and "CU" kind lines).
bool IsCodeLine(std::string_view line, std::string_view code);

// "VERSION_NUM" at the second character of a comment line longer than 12
// characters; the version is the decimal digits that follow (0 when none).
// A version is kept as a number, which holds at most kLargestExactWhole
// exactly: a file with a larger one is refused (DamageIn).
bool IsVersionLine(std::string_view line);
unsigned long VersionOf(std::string_view line);
// The version line written: "#VERSION_NUM<version>".
std::string VersionLine(unsigned long version);

// The first byte that no text holds (a NUL, a control character other
// than a tab), which only a damaged or binary file has, as "line 3: byte
// 0x00 at column 7 is no text"; nullopt for a text. A UTF-8 byte-order mark
// at the start, which an editor may put before a text it saves, is refused
// too: the first line would not begin with its card or mark, and the file
// is written back without it.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
PL_EXPORT std::optional<std::string> NoTextIn(std::string_view text);
// The first byte of a card deck that is no card text, as "line 3: byte 0x7F
// at column 12 is no text of a deck"; nullopt for a deck's text. A deck
// holds printable characters (blank to tilde) and line ends only: a tab
// shifts the fields after it, and a DEL, another control byte or a byte
// above 0x7E (a UTF-8 byte-order mark wherever it stands, a no-break space)
// would be read as another card or field.
PL_EXPORT std::optional<std::string> DeckTextFault(std::string_view text);
// The most lines that are not blank a flat file may hold. Every such line
// becomes an entry of some kilobytes in memory (a pipe specification about
// 3 KB once loaded, more once shown entry by entry), so a file at this
// bound loads in seconds and some hundreds of megabytes, while a file of a
// million lines would need gigabytes; it is refused before any entry is
// made. Real files hold hundreds to a few thousand entries, far below it.
inline constexpr std::size_t kMaxFlatFileLines = 200'000;

// Where and why a flat file's text is no flat file: NoTextIn, a version
// number too large to be one, or more than kMaxFlatFileLines lines that are
// not blank ("line 1: ..."). nullopt for a text every kind may read.
std::optional<std::string> DamageIn(std::string_view text);

// A list of texts as CStrList, in order.
CStrList ToList(const std::vector<std::string>& texts);

// The new content of a flat file, line by line. Nothing touches the file
// until Write, and Write leaves the file alone when no line was added.
class FlatFileText {
 public:
  // One line; the new line is added.
  void Add(std::string_view line);
  bool HasLines() const { return !text_.empty(); }
  const std::string& Text() const { return text_; }
  // Replaces `path` atomically with the lines: 1 when written, 0 when there
  // was nothing to write or the write failed (the old file then stays).
  int Write(const std::string& path) const;

 private:
  std::string text_;
};

}  // namespace pl::flatfiles
