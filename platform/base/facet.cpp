/*
 * Reads and writes facet values, turning prefixed text into typed values through one letter table
 * that serves both directions. The setters for integers and prefixed numbers end in the double
 * overload, so type check and rounding happen there.
 */
#include "platform/base/facet.h"

#include <cmath>
#include <string_view>

#include "platform/lists/text_codec.h"
#include "platform/objstore/text_form.h"

namespace {

constexpr std::string_view kTypeMark = "_$T$_";

struct TypeLetter {
  int type;
  char letter;
};
constexpr TypeLetter kTypeLetters[] = {
    {PL_FACET_TEXT, 'C'}, {PL_FACET_REAL, 'D'}, {PL_FACET_LIST, 'L'}, {PL_FACET_BOOL, 'B'}, {PL_FACET_INT, 'N'},
};

bool IsNumberType(int type) { return type == PL_FACET_REAL || type == PL_FACET_BOOL || type == PL_FACET_INT; }

}  // namespace

CplFacet::CplFacet(const char* name, int type) {
  SetName(name);
  m_facet.type = type;
}

// With a type that is not a number the facet stays invalid.
CplFacet::CplFacet(int value, int type) { SetValue(value, type); }

// Keeps the name.
void CplFacet::Clear() {
  m_facet.type = 0;
  m_facet.value = pl::objstore::SlotValue();
  m_valid = 0;
}

int CplFacet::SetValue(int value, int type) { return SetValue(static_cast<double>(value), type); }

int CplFacet::SetValue(double value, int type) {
  if (!IsNumberType(type)) return 0;
  m_facet.type = type;
  // 2.5 is stored as 2.5 for a real but as 3 for an integer; halves round away from zero.
  m_facet.value = pl::objstore::SlotValue::Number(type == PL_FACET_REAL ? value : std::round(value));
  m_valid = 1;
  return 1;
}

int CplFacet::SetValue(const char* text, int /*flag*/) {
  if (text == nullptr) return 0;
  std::string_view rest(text);
  int type = PL_FACET_TEXT;
  // "_$T$_B1" has the letter B after the mark, so the type becomes flag and "1" is left to parse.
  // With an unknown letter nothing is removed, and the whole text, mark included, becomes a text
  // facet.
  if (rest.substr(0, kTypeMark.size()) == kTypeMark && rest.size() > kTypeMark.size()) {
    const char letter = rest[kTypeMark.size()];
    for (const TypeLetter& entry : kTypeLetters) {
      if (entry.letter == letter) {
        type = entry.type;
        rest.remove_prefix(kTypeMark.size() + 1);
        break;
      }
    }
  }
  double number = 0;
  if (IsNumberType(type)) {
    // Returns before any member changes, so a number that cannot be parsed leaves the earlier
    // value in place.
    if (!pl::objstore::ParseNumber(rest, number)) return 0;
    return SetValue(number, type);
  }
  m_facet.type = type;
  m_facet.value = type == PL_FACET_LIST
                      ? pl::objstore::SlotValue::List(pl::lists::SplitEntries(rest, pl::objstore::kTextListSeparator))
                      : pl::objstore::SlotValue::Text(std::string(rest));
  m_valid = 1;
  return 1;
}

int CplFacet::GetValue(CplString& text) const {
  if (!m_valid) return 0;
  text = pl::objstore::TextForm(m_facet.value).c_str();
  return 1;
}

int CplFacet::GetValue(double& number) const {
  if (!m_valid || m_facet.value.kind != pl::objstore::SlotKind::kNumber) return 0;
  number = m_facet.value.number;
  return 1;
}

CplString CplFacet::ConstructTypePrefix(int type) {
  for (const TypeLetter& entry : kTypeLetters) {
    if (entry.type == type) return CplString(std::string(kTypeMark) + entry.letter);
  }
  return CplString();
}

bool CplFacet::operator==(const CplFacet& other) const {
  return m_valid == other.m_valid && m_facet.name == other.m_facet.name && m_facet.type == other.m_facet.type &&
         m_facet.value == other.m_facet.value;
}
