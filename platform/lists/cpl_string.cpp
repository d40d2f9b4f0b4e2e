/*
 * Implements a text value over one std::string, text_. Blank, number and comparison rules come
 * from the pl::lists helpers, so the code here mostly guards input: a null text counts as empty or
 * adds nothing, and a position outside the text yields -1, 0 or a zero byte. Left and Right build
 * new values and leave the object unchanged.
 */
#include "platform/lists/cpl_string.h"

#include <algorithm>

#include "platform/lists/text_compare.h"

CplString::CplString(const char* text) : text_(text ? text : "") {}

CplString& CplString::operator=(const char* text) {
  text_ = text ? text : "";
  return *this;
}

CplString& CplString::operator+=(const char* text) {
  if (text) text_ += text;
  return *this;
}

CplString& CplString::operator+=(const CplString& other) {
  text_ += other.text_;
  return *this;
}

CplString& CplString::operator+=(char c) {
  // A zero byte would count in the length yet end the text for readers of the C string.
  if (c != '\0') text_ += c;
  return *this;
}

int CplString::Compare(const char* text, int ignore_case) const {
  const std::string_view other = text ? text : "";
  return ignore_case ? pl::lists::CompareNoCase(text_, other) : pl::lists::CompareBytes(text_, other);
}

int CplString::IsBlank() const { return pl::lists::IsBlankText(text_) ? 1 : 0; }

int CplString::IsNumeric() const { return pl::lists::ParseNumber(text_).has_value() ? 1 : 0; }

void CplString::Trim() {
  // Cutting the right end first leaves TrimLeft fewer characters to shift when it erases from the
  // front.
  TrimRight();
  TrimLeft();
}

void CplString::TrimLeft() {
  std::size_t first = 0;
  while (first < text_.size() && pl::lists::IsBlankChar(text_[first])) ++first;
  text_.erase(0, first);
}

void CplString::TrimRight() {
  std::size_t end = text_.size();
  while (end > 0 && pl::lists::IsBlankChar(text_[end - 1])) --end;
  text_.resize(end);
}

void CplString::TrimTrailingZeroes() {
  // Only a plain decimal with a point: exponents, hex and words keep their zeros.
  const std::size_t point = text_.find('.');
  if (point == std::string::npos) return;
  std::size_t end = text_.size();
  while (end > 0 && pl::lists::IsBlankChar(text_[end - 1])) --end;
  for (std::size_t i = point + 1; i < end; ++i) {
    if (text_[i] < '0' || text_[i] > '9') return;
  }
  // The digit check alone would let "A.00" through; the parse rejects it. Blanks past end are left
  // out here and dropped by the resize, so "12.50 " becomes "12.5".
  if (!pl::lists::ParseNumber(std::string_view(text_).substr(0, end)).has_value()) return;
  while (end > point + 1 && text_[end - 1] == '0') --end;
  // No digit is left after the point, so it goes too: "3.000" shrinks to "3." and then to "3".
  if (end == point + 1) --end;
  text_.resize(end);
}

int CplString::Find(const char* text, int start) const {
  if (!text || start < 0 || static_cast<std::size_t>(start) > text_.size()) return -1;
  const std::size_t found = text_.find(text, static_cast<std::size_t>(start));
  return found == std::string::npos ? -1 : static_cast<int>(found);
}

int CplString::Find(char c, int start) const {
  if (start < 0 || static_cast<std::size_t>(start) > text_.size()) return -1;
  const std::size_t found = text_.find(c, static_cast<std::size_t>(start));
  return found == std::string::npos ? -1 : static_cast<int>(found);
}

CplString CplString::Left(int count) const {
  if (count <= 0) return CplString();
  return CplString(text_.substr(0, static_cast<std::size_t>(count)));
}

CplString CplString::Right(int count) const {
  if (count <= 0) return CplString();
  // Without the cap, size minus count would wrap around as unsigned. Left needs none because
  // substr limits its count itself.
  const std::size_t n = std::min(text_.size(), static_cast<std::size_t>(count));
  return CplString(text_.substr(text_.size() - n));
}

char CplString::GetAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= text_.size()) return '\0';
  return text_[static_cast<std::size_t>(index)];
}

int CplString::SetAt(int index, char c) {
  if (c == '\0' || index < 0 || static_cast<std::size_t>(index) >= text_.size()) return 0;
  text_[static_cast<std::size_t>(index)] = c;
  return 1;
}
