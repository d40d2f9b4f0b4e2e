/*
 * Holds one entry of a code of accounts, with its texts, number ranges, diameters and indices.
 * Init gives each field its absent value, and the setters map unusable input back to a fixed
 * absent or blank mark, so readers have one mark to test instead of many bad values. Construction
 * and Clear both go through Init; copy construction then runs the other item's getters into the
 * setters, whereas assignment copies the members directly.
 */
#include "project/config/coa_data_item.h"

CplCOADataItem::CplCOADataItem() { Init(); }

CplCOADataItem::CplCOADataItem(const CplCOADataItem& other) {
  Init();
  SetCOANumber(other.GetCOANumber());
  SetType(other.GetType());
  SetDesc(other.GetDesc());
  SetValue(other.GetValue());
  SetMaterialNumber(other.GetMaterialNumber());
  SetLaborNumber(other.GetLaborNumber());
  SetFromPELORIN(other.GetFromPELORIN());
  SetToPELORIN(other.GetToPELORIN());
  SetException(other.GetException());
  SetMaterial(other.GetMaterial());
  SetModifier(other.GetModifier());
  SetFromSubTypeId(other.GetFromSubTypeId());
  SetToSubTypeId(other.GetToSubTypeId());
  SetFromDiameter(other.GetFromDiamter());
  SetToDiameter(other.GetToDiameter());
  SetDiamUnit(other.GetDiamUnit());
  SetAppSymbol(other.GetAppSymbol());
  SetAppType(other.GetAppType());
  SetContractNum(other.GetContractNum());
  SetIndex(other.GetIndex());
  SetDefaultIndex(other.GetDefaultIndex());
  SetNote(other.GetNote());
  SetRptName(other.GetRptName());
  SetRptInternalFrom(other.GetRptInternalFrom());
  SetRptInternalTo(other.GetRptInternalTo());
  SetRptTo(other.GetRptTo());
  SetCurr(other.GetCurr());
  SetPos(other.GetPos());
}

CplCOADataItem& CplCOADataItem::operator=(const CplCOADataItem& other) = default;

CplCOADataItem::~CplCOADataItem() = default;

// Only the account number, description, type, labor number and the two PELORIN numbers count.
// Items that differ in index, diameter or note still compare equal.
int CplCOADataItem::operator==(const CplCOADataItem& other) const {
  return m_coaNumber == other.m_coaNumber && m_desc == other.m_desc && m_type == other.m_type &&
                 m_laborNumber == other.m_laborNumber && m_fromPELORIN == other.m_fromPELORIN &&
                 m_toPELORIN == other.m_toPELORIN
             ? 1
             : 0;
}

int CplCOADataItem::Clear() {
  Init();
  return 1;
}

// Where 0 is a usable value, as for the value, the modifier or the index, absence is -1; the
// account, material, labor, PELORIN and report numbers are unsigned and start at 0. The exception
// flag starts as a null character, which differs from the blank that SetException stores.
void CplCOADataItem::Init() {
  m_coaNumber = 0;
  m_type.reset();
  m_desc.reset();
  m_value = -1;
  m_materialNumber = 0;
  m_laborNumber = 0;
  m_fromPELORIN = 0;
  m_toPELORIN = 0;
  m_exception = '\0';
  m_material.reset();
  m_modifier = -1;
  m_fromSubTypeId = -1;
  m_toSubTypeId = -1;
  m_fromDiameter = -1.0;
  m_toDiameter = -1.0;
  m_diamUnit = ' ';
  m_appSymbol.reset();
  m_appType.reset();
  m_contractNum = -1;
  m_index = -1.0;
  m_defaultIndex = -1.0;
  m_note.reset();
  m_rptName.reset();
  m_rptInternalFrom = 0;
  m_rptInternalTo = 0;
  m_rptTo = 0;
  m_curr.reset();
  m_pos = -1;
}

// Null removes the text and answers 0, while an empty text is stored as a text and answers 1.
int CplCOADataItem::SetText(Text& field, const char* text) {
  if (text == nullptr) {
    field.reset();
    return 0;
  }
  field = text;
  return 1;
}

namespace {

// Folds all negative input into the one mark: -7 becomes -1, while 0 and 12 stay as they are.
int NonNegativeOrAbsent(int value) { return value < 0 ? -1 : value; }

}  // namespace

int CplCOADataItem::SetCOANumber(std::uint32_t number) {
  m_coaNumber = number;
  return 1;
}

int CplCOADataItem::SetValue(int value) {
  m_value = NonNegativeOrAbsent(value);
  return 1;
}

int CplCOADataItem::SetMaterialNumber(std::uint32_t number) {
  m_materialNumber = number;
  return 1;
}

int CplCOADataItem::SetLaborNumber(std::uint32_t number) {
  m_laborNumber = number;
  return 1;
}

int CplCOADataItem::SetFromPELORIN(std::uint32_t number) {
  m_fromPELORIN = number;
  return 1;
}

int CplCOADataItem::SetToPELORIN(std::uint32_t number) {
  m_toPELORIN = number;
  return 1;
}

char CplCOADataItem::GetException() const { return HasException() != 0 ? m_exception : ' '; }

// Tells whether the flag was ever set, not whether it is 'E': a blank counts as set, and only the
// null character left by Init does not.
int CplCOADataItem::HasException() const { return m_exception == ' ' || m_exception == 'E' ? 1 : 0; }

// The match is exact, so a small 'e' is stored as a blank too.
int CplCOADataItem::SetException(char flag) {
  m_exception = flag == 'E' ? 'E' : ' ';
  return 1;
}

int CplCOADataItem::SetModifier(int value) {
  m_modifier = NonNegativeOrAbsent(value);
  return 1;
}

int CplCOADataItem::SetFromSubTypeId(int value) {
  m_fromSubTypeId = NonNegativeOrAbsent(value);
  return 1;
}

int CplCOADataItem::SetToSubTypeId(int value) {
  m_toSubTypeId = NonNegativeOrAbsent(value);
  return 1;
}

// A diameter of 0 counts as absent, unlike an index of 0. A NaN fails the comparison and becomes
// -1 as well.
int CplCOADataItem::SetFromDiameter(double value) {
  m_fromDiameter = value > 0.0 ? value : -1.0;
  return 1;
}

int CplCOADataItem::SetToDiameter(double value) {
  m_toDiameter = value > 0.0 ? value : -1.0;
  return 1;
}

// A blank counts as a unit here, and Init stores a blank, so the answer is 1 for a new item too.
int CplCOADataItem::HasDiamUnit() const { return m_diamUnit == ' ' || m_diamUnit == 'I' || m_diamUnit == 'M' ? 1 : 0; }

int CplCOADataItem::SetDiamUnit(char unit) {
  m_diamUnit = unit == 'I' || unit == 'M' ? unit : ' ';
  return 1;
}

// Contract numbers start at 1: 0 becomes -1, where the other integer setters keep it.
int CplCOADataItem::SetContractNum(int value) {
  m_contractNum = value > 0 ? value : -1;
  return 1;
}

// An index of the item's own goes before the default one; with neither the answer is -1. A caller
// cannot tell from the result which of the two it got.
double CplCOADataItem::GetIndex() const {
  if (HasIndex() != 0) return m_index;
  return HasDefaultIndex() != 0 ? m_defaultIndex : -1.0;
}

// 0 is a valid index and is kept, so it hides the default index instead of falling back to it.
int CplCOADataItem::SetIndex(double value) {
  m_index = value >= 0.0 ? value : -1.0;
  return 1;
}

// Kept apart from the item's own index, so setting the default never overwrites that one.
int CplCOADataItem::SetDefaultIndex(double value) {
  m_defaultIndex = value >= 0.0 ? value : -1.0;
  return 1;
}

int CplCOADataItem::SetRptInternalFrom(std::uint32_t number) {
  m_rptInternalFrom = number;
  return 1;
}

int CplCOADataItem::SetRptInternalTo(std::uint32_t number) {
  m_rptInternalTo = number;
  return 1;
}

int CplCOADataItem::SetRptTo(std::uint32_t number) {
  m_rptTo = number;
  return 1;
}

// 0 is kept as a position; negative input means that there is none.
int CplCOADataItem::SetPos(int value) {
  m_pos = NonNegativeOrAbsent(value);
  return 1;
}
