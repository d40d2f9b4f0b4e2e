// CplFacet: one named, typed attribute of a slot ("Hidden", "Units", ...).
// Facet types: 1 text, 2 real, 3 list, 4 flag, 6 integer. In text blobs a
// facet value carries its type as a prefix ("_$T$_B1" is the flag 1), which
// ConstructTypePrefix gives and SetValue(text, flag) reads.
#pragma once

#include <string>

#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/objstore/value.h"

inline constexpr int PL_FACET_TEXT = 1;
inline constexpr int PL_FACET_REAL = 2;
inline constexpr int PL_FACET_LIST = 3;
inline constexpr int PL_FACET_BOOL = 4;
inline constexpr int PL_FACET_INT = 6;

class PL_EXPORT CplFacet {
 public:
  CplFacet() = default;
  // A named facet of a type, without a value yet (invalid until one is set).
  CplFacet(const char* name, int type);
  // An unnamed facet holding an integer (flag or integer types) or real.
  CplFacet(int value, int type);
  explicit CplFacet(pl::objstore::Facet facet) : m_facet(std::move(facet)), m_valid(1) {}

  const char* Name() const { return m_facet.name.c_str(); }
  void SetName(const char* name) { m_facet.name = name != nullptr ? name : ""; }
  int Type() const { return m_facet.type; }
  int IsValid() const { return m_valid; }
  void Clear();

  // A number (for real, flag and integer types, rounded for the last two).
  int SetValue(int value, int type);
  int SetValue(double value, int type);
  // A text: with a type prefix it takes that type and the value after it;
  // without one, a text facet. The flag is passed through by callers and
  // does not change the reading. 0 for a null text.
  int SetValue(const char* text, int flag);
  // The value as text (without prefix); 0 when invalid.
  int GetValue(CplString& text) const;
  // The value as a number; 0 when invalid or not a number.
  int GetValue(double& number) const;

  // "_$T$_" and the type letter (C text, D real, L list, B flag, N integer);
  // empty for any other type.
  static CplString ConstructTypePrefix(int type);

  bool operator==(const CplFacet& other) const;
  bool operator!=(const CplFacet& other) const { return !(*this == other); }

  const pl::objstore::Facet& facet() const { return m_facet; }

 private:
  pl::objstore::Facet m_facet;
  int m_valid = 0;
};
