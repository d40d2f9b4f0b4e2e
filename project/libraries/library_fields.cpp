/*
 * Moves values between fixed-column text lines and C buffers or CplString values, and checks
 * identifiers and strings against their column limits. Reading copies a span of 1-based, inclusive
 * columns, tests it for content and cuts its trailing blanks. Writing blanks the slot, formats the
 * number to the span's width, strips needless decimals and turns the remaining padding into zeros.
 * No state is kept between calls, and the results are 1 or 0.
 */
#include "project/libraries/library_fields.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace pl::libraries {

namespace {

bool IsColumnRange(int first, int last) { return first >= 1 && last >= first; }

// Column `column` of a line that may end before it: a blank past its end.
// `length` is the line's length, counted no further than the columns used.
char ColumnOf(const char* line, std::size_t length, int column) {
  const auto index = static_cast<std::size_t>(column - 1);
  return index < length ? line[index] : ' ';
}

void CutTrailingBlanks(char* buffer, int size) {
  for (int i = size - 1; i >= 0 && (buffer[i] == ' ' || buffer[i] == '\0'); --i) buffer[i] = '\0';
}

// The "%f" form of a finite value: at most 309 integer digits, a sign, a
// point and six decimals.
std::string FixedText(double value) {
  char text[400];
  const int length = std::snprintf(text, sizeof text, "%f", value);
  return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace

// Exactly last - first + 1 characters are written, with no terminator after them. The size must
// reach `last` itself, not just the width: columns 5 to 8 need a size of 8.
int CopyIntoMyString(char* destination, const char* source, int first, int last, int size) {
  if (destination == nullptr || source == nullptr || !IsColumnRange(first, last) || size < last) return 0;
  const std::size_t length = strnlen(source, static_cast<std::size_t>(last));
  for (int column = first; column <= last; ++column) destination[column - first] = ColumnOf(source, length, column);
  return 1;
}

// Returns 1 only if the columns hold something other than blanks. A refused range leaves the field
// all zeros; leading blanks are kept.
int GetDataField(char* field, const char* line, int size, int first, int last) {
  if (field == nullptr || line == nullptr || size < 1) return 0;
  std::memset(field, 0, static_cast<std::size_t>(size));
  const bool copied = CopyIntoMyString(field, line, first, last, size) != 0;
  const bool present = copied && match_vs_blanks_and_eos(field, last - first + 1) != 0;
  // Past the copied columns the field holds only the zeros set above.
  CutTrailingBlanks(field, copied ? last - first + 1 : 0);
  return present ? 1 : 0;
}

void CleanTemp(char* buffer, int count) {
  if (buffer != nullptr && count > 0) std::memset(buffer, 0, static_cast<std::size_t>(count));
}

// Both texts must have at least `count` characters, so a shorter one never matches. A count of
// zero or less matches any two non-null texts.
int match_strings(const char* a, const char* b, int count) {
  if (a == nullptr || b == nullptr) return 0;
  const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
  if (strnlen(a, wanted) < wanted || strnlen(b, wanted) < wanted) return 0;
  return std::strncmp(a, b, wanted) == 0 ? 1 : 0;
}

// A prefix test: `a` may run on after `b`, and an empty `b` matches everything.
int match_strings(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return 0;
  return std::strncmp(a, b, std::strlen(b)) == 0 ? 1 : 0;
}

int match_vs_blanks_and_eos(const char* text, int count) {
  if (text == nullptr) return 0;
  for (int i = 0; i < count && text[i] != '\0'; ++i) {
    if (text[i] != ' ') return 1;
  }
  return 0;
}

// The limit counts as a last index from 0, so 5 admits six characters. The sum is done in long
// long so that the largest int does not overflow.
int VerifyValidityOfrefID(const CplString* id, int limit) {
  if (id == nullptr || id->IsEmpty() != 0) return 0;
  const char first = id->GetAt(0);
  if (first < 'A' || first > 'Z') return 0;
  return static_cast<long long>(id->GetLength()) <= static_cast<long long>(limit) + 1 ? 1 : 0;
}

int VerifyValidityOfrefID(CplString id, int limit) { return VerifyValidityOfrefID(&id, limit); }

int GoodStringValue(const CplString* text, int first, int last) {
  if (text == nullptr || text->IsEmpty() != 0) return 0;
  return static_cast<long long>(text->GetLength()) <= static_cast<long long>(last) - first + 1 ? 1 : 0;
}

int GoodStringValue(const CplString* text, int limit) {
  if (text == nullptr || text->IsEmpty() != 0) return 0;
  return static_cast<long long>(text->GetLength()) <= static_cast<long long>(limit) + 1 ? 1 : 0;
}

int GoodStringValue(const CplString* text) { return text != nullptr && text->IsEmpty() == 0 ? 1 : 0; }

int ConvertToUpper(CplString* text) {
  if (text == nullptr) return 0;
  std::string upper = text->str();
  // toupper is undefined for negative values other than EOF, hence the cast to unsigned char.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  *text = upper.c_str();
  return 1;
}

// Writes no terminator, and leaves the buffer's rest untouched when the text is shorter than the
// width, so the caller prepares the buffer first.
int FormatNumberData(double value, char* buffer, int kind, int width) {
  if (buffer == nullptr) return 1;
  if (width < 1 || (width == 1 && value < 0.0)) return 0;
  if (kind != 2 && kind != 4 && kind != 6) return 0;
  if (!std::isfinite(value)) return 0;

  std::string text = FixedText(value);
  const auto w = static_cast<std::size_t>(width);
  const std::size_t point = text.find('.');
  const bool negative = value < 0.0;
  if (w >= text.size()) {
    std::memcpy(buffer, text.data(), text.size());
    return 1;
  }
  const auto fill_nines = [&] {
    std::memset(buffer, '9', w);
    if (negative) buffer[0] = '-';
  };
  // The integer part does not fit, so the slot is saturated: 12345.6 in width 3 gives 999, and
  // -12345.6 gives -99.
  if (w < point) {
    fill_nines();
    return 1;
  }
  // Rounds on the first digit cut off, looking past the point: 12.7 in width 2 sees the 7 and
  // becomes 13.
  const char dropped = text[w] == '.' ? text[w + 1] : text[w];
  if (dropped >= '5') {
    bool carry = true;
    const std::size_t stop = negative ? 1 : 0;
    for (std::size_t i = w; carry && i-- > stop;) {
      if (text[i] == '.' || text[i] == ' ') continue;
      if (text[i] == '9') {
        text[i] = '0';
      } else {
        ++text[i];
        carry = false;
      }
    }
    // The carry ran out of digits, and one more would not fit: 99.97 in width 4 stays at 99.9.
    if (carry) {
      fill_nines();
      if (w >= point + 1) buffer[point] = '.';
      return 1;
    }
  }
  std::memcpy(buffer, text.data(), w);
  return 1;
}

int TrimZerosFromTheRight(char* buffer, int length) {
  if (buffer == nullptr || length < 1) return 1;
  // Without a point the zeros are significant: 100 must not become 1.
  if (std::memchr(buffer, '.', static_cast<std::size_t>(length)) == nullptr) return 1;
  for (int i = length - 1; i >= 0; --i) {
    if (buffer[i] == '0') {
      buffer[i] = ' ';
    } else if (buffer[i] == '.') {
      // The point goes too and ends the scan, so 100.00 becomes 100 with its integer zeros kept.
      buffer[i] = ' ';
      break;
    } else if (buffer[i] != ' ') {
      break;
    }
  }
  return 1;
}

// Only the width of the span counts; the text starts at buffer[0], whatever `first` is.
int FitDoubleDataIntoTheSlot(double value, char* buffer, int length, int first, int last) {
  if (buffer == nullptr) return 1;
  if (length < 1) return 0;
  std::memset(buffer, ' ', static_cast<std::size_t>(length));
  if (!IsColumnRange(first, last) || last - first + 1 > length) {
    CutTrailingBlanks(buffer, length);
    return 0;
  }
  if (value == 0.0) {
    std::memcpy(buffer, "0.0", std::min<std::size_t>(3, static_cast<std::size_t>(length)));
  } else {
    // A number that cannot be formatted leaves the slot empty.
    FormatNumberData(value, buffer, 2, last - first + 1);
    TrimZerosFromTheRight(buffer, length);
  }
  CutTrailingBlanks(buffer, length);
  // A value that rounds to nothing, such as 0.0001 in width 5, is trimmed to a lone 0 and gets the
  // same form as an exact zero.
  if (length >= 2 && std::strncmp(buffer, "0", 2) == 0) {
    std::memcpy(buffer, "0.0", std::min<std::size_t>(4, static_cast<std::size_t>(length)));
  }
  return 1;
}

}  // namespace pl::libraries
