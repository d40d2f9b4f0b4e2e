// CplPoint: a point of three integer coordinates on a drawing, and its text
// form "x,y,z" as drawing slots keep it. A point built from a text is valid
// only when the text holds exactly three integers separated by commas
// (blanks around them allowed).
#pragma once

#include <string>

#include "platform/export.h"

class PL_EXPORT CplPoint {
 public:
  CplPoint(int x, int y, int z) : m_x(x), m_y(y), m_z(z), m_valid(true) {}
  explicit CplPoint(const char* text);

  bool IsValid() const { return m_valid; }
  // The text form; empty for an invalid point.
  std::string Text() const;
  // The coordinates (`z` may be null): 1, or 0 with nothing written for an
  // invalid point.
  int GetPoint(int* x, int* y, int* z) const;

 private:
  int m_x = 0;
  int m_y = 0;
  int m_z = 0;
  bool m_valid = false;
};
