// CplString: the text value of the project layer. It owns its text, never
// holds a null text (a null assigned reads as empty) and converts to a
// zero-terminated `const char*` that stays valid until the string changes.
#pragma once

#include <string>
#include <string_view>

#include "platform/export.h"

class PL_EXPORT CplString {
 public:
  CplString() = default;
  CplString(const char* text);  // NOLINT(google-explicit-constructor): callers pass texts freely
  explicit CplString(std::string text) : text_(std::move(text)) {}
  explicit CplString(std::string_view text) : text_(text) {}

  CplString& operator=(const char* text);
  CplString& operator+=(const char* text);
  CplString& operator+=(const CplString& other);
  CplString& operator+=(char c);

  operator const char*() const { return text_.c_str(); }  // NOLINT(google-explicit-constructor)
  // Through the conversion above, == would compare addresses; use Compare.
  bool operator==(const char*) const = delete;
  const char* Text() const { return text_.c_str(); }
  const std::string& str() const { return text_; }

  // 0 when equal; -1 or 1 by byte order otherwise. `ignore_case` 1 compares
  // without regard to ASCII letter case. A null text compares as empty.
  int Compare(const char* text, int ignore_case = 0) const;

  int IsEmpty() const { return text_.empty() ? 1 : 0; }
  // 1 for an empty text or one of blanks only (spaces, tabs, line breaks).
  int IsBlank() const;
  // 1 when the text, blanks around it aside, is one whole decimal number.
  int IsNumeric() const;
  void Empty() { text_.clear(); }

  void Trim();
  void TrimLeft();
  void TrimRight();
  // A decimal number's fraction loses its trailing zeros and a bare point:
  // "12.500" -> "12.5", "3.000" -> "3"; other texts are left alone.
  void TrimTrailingZeroes();

  // Position of the first `text` (or character) at or after `start`; -1 when absent.
  int Find(const char* text, int start = 0) const;
  int Find(char c, int start = 0) const;
  // The first / last `count` characters (all of them when the text is shorter).
  CplString Left(int count) const;
  CplString Right(int count) const;
  // The byte at `index`, or 0 outside the text.
  char GetAt(int index) const;
  // Sets the byte at `index`; 0 and no change outside the text or for a 0 byte.
  int SetAt(int index, char c);
  int GetLength() const { return static_cast<int>(text_.size()); }

 private:
  std::string text_;
};
