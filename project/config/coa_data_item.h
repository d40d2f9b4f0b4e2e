// CplCOADataItem: one entry of the code of accounts, the in-memory record of
// an account definition, an allocation or a reporting account.
//
// Every field is optional. A numeric field holds a marker value when absent
// (0 for account numbers, -1 for signed numbers, -1.0 for diameters and
// indices); its setter maps values out of range to that marker. Texts are the
// entry's own copies; a getter answers null for an absent text, a pointer that
// stays valid until the field changes. The exception flag starts unset (the
// zero character); the unit system of the diameters starts as a blank.
//
// Entries travel as two parallel lists of slot names and values: ProcessLists
// reads them (numbers range-checked: a number out of a field's range is the
// field's absent value), FetchLists writes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/export.h"
#include "platform/lists/str_list.h"

class CplStrListPair;

class PL_EXPORT CplCOADataItem {
 public:
  CplCOADataItem();
  // Copies every field through `other`'s getters and this entry's setters: the
  // copy's index is `other`'s effective index, and an unset exception flag
  // becomes a blank (set).
  CplCOADataItem(const CplCOADataItem& other);
  // Copies every field as held.
  CplCOADataItem& operator=(const CplCOADataItem& other);
  virtual ~CplCOADataItem();

  // Account numbers, names and groups, labour account and allocated range are
  // equal (an absent text equals only an absent text); 1/0.
  int operator==(const CplCOADataItem& other) const;

  // Every field back to its initial value; 1.
  int Clear();

  // Fills the entry from parallel slot names and values (pairs with an empty
  // or blank name or value are passed over). 1 when every other pair had a
  // known name; 0 for an empty names list or any unknown name (the known
  // pairs are still read).
  int ProcessLists(CStrList names, CStrList values);
  // The same for the pairs of `pairs`, in their order, without copying them
  // into lists first (the card readers' pairs).
  int ProcessPairs(const CplStrListPair& pairs);
  // Replaces the lists' content by the entry's slot names and values; 1 when
  // at least one pair was written.
  int FetchLists(CStrList& names, CStrList& values) const;

  std::uint32_t GetCOANumber() const { return m_coaNumber; }
  int HasCOANumber() const { return m_coaNumber != 0 ? 1 : 0; }
  int SetCOANumber(std::uint32_t number);

  const char* GetType() const { return TextOf(m_type); }
  int HasType() const { return m_type ? 1 : 0; }
  int SetType(const char* text) { return SetText(m_type, text); }

  const char* GetDesc() const { return TextOf(m_desc); }
  int HasDesc() const { return m_desc ? 1 : 0; }
  int SetDesc(const char* text) { return SetText(m_desc, text); }

  int GetValue() const { return m_value; }
  int HasValue() const { return m_value != -1 ? 1 : 0; }
  int SetValue(int value);

  std::uint32_t GetMaterialNumber() const { return m_materialNumber; }
  int HasMaterialNumber() const { return m_materialNumber != 0 ? 1 : 0; }
  int SetMaterialNumber(std::uint32_t number);

  std::uint32_t GetLaborNumber() const { return m_laborNumber; }
  int HasLaborNumber() const { return m_laborNumber != 0 ? 1 : 0; }
  int SetLaborNumber(std::uint32_t number);

  std::uint32_t GetFromPELORIN() const { return m_fromPELORIN; }
  int HasFromPELORIN() const { return m_fromPELORIN != 0 ? 1 : 0; }
  int SetFromPELORIN(std::uint32_t number);

  std::uint32_t GetToPELORIN() const { return m_toPELORIN; }
  int HasToPELORIN() const { return m_toPELORIN != 0 ? 1 : 0; }
  int SetToPELORIN(std::uint32_t number);

  // Set when it is a blank or "E"; a blank when unset.
  char GetException() const;
  int HasException() const;
  // "E" and a blank are kept, any other character is stored as a blank.
  int SetException(char flag);
  int IsExceptionSet() const { return HasException() != 0 && m_exception == 'E' ? 1 : 0; }

  const char* GetMaterial() const { return TextOf(m_material); }
  int HasMaterial() const { return m_material ? 1 : 0; }
  int SetMaterial(const char* text) { return SetText(m_material, text); }

  int GetModifier() const { return m_modifier; }
  int HasModifier() const { return m_modifier != -1 ? 1 : 0; }
  int SetModifier(int value);

  int GetFromSubTypeId() const { return m_fromSubTypeId; }
  int HasFromSubTypeId() const { return m_fromSubTypeId != -1 ? 1 : 0; }
  int SetFromSubTypeId(int value);

  int GetToSubTypeId() const { return m_toSubTypeId; }
  int HasToSubTypeId() const { return m_toSubTypeId != -1 ? 1 : 0; }
  int SetToSubTypeId(int value);

  double GetFromDiamter() const { return m_fromDiameter; }
  int HasFromDiamter() const { return m_fromDiameter >= 0.0 ? 1 : 0; }
  // A value above 0 is kept; anything else leaves no diameter.
  int SetFromDiameter(double value);

  double GetToDiameter() const { return m_toDiameter; }
  int HasToDiameter() const { return m_toDiameter >= 0.0 ? 1 : 0; }
  int SetToDiameter(double value);

  // Set when it is a blank, "I" or "M"; "I" and "M" are kept, any other
  // character is stored as a blank.
  char GetDiamUnit() const { return HasDiamUnit() != 0 ? m_diamUnit : ' '; }
  int HasDiamUnit() const;
  int SetDiamUnit(char unit);

  const char* GetAppSymbol() const { return TextOf(m_appSymbol); }
  int HasAppSymbol() const { return m_appSymbol ? 1 : 0; }
  int SetAppSymbol(const char* text) { return SetText(m_appSymbol, text); }

  const char* GetAppType() const { return TextOf(m_appType); }
  int HasAppType() const { return m_appType ? 1 : 0; }
  int SetAppType(const char* text) { return SetText(m_appType, text); }

  int GetContractNum() const { return m_contractNum; }
  int HasContractNum() const { return m_contractNum != -1 ? 1 : 0; }
  // 0 and negative numbers leave no contractor.
  int SetContractNum(int value);

  // The index, else the default index, else -1.0.
  double GetIndex() const;
  int HasIndex() const { return m_index != -1.0 ? 1 : 0; }
  // 0 and above are kept; anything else leaves no index.
  int SetIndex(double value);

  double GetDefaultIndex() const { return m_defaultIndex; }
  int HasDefaultIndex() const { return m_defaultIndex != -1.0 ? 1 : 0; }
  int SetDefaultIndex(double value);

  const char* GetNote() const { return TextOf(m_note); }
  int HasNote() const { return m_note ? 1 : 0; }
  int SetNote(const char* text) { return SetText(m_note, text); }

  const char* GetRptName() const { return TextOf(m_rptName); }
  int HasRptName() const { return m_rptName ? 1 : 0; }
  int SetRptName(const char* text) { return SetText(m_rptName, text); }

  std::uint32_t GetRptInternalFrom() const { return m_rptInternalFrom; }
  int HasRptInternalFrom() const { return m_rptInternalFrom != 0 ? 1 : 0; }
  int SetRptInternalFrom(std::uint32_t number);

  std::uint32_t GetRptInternalTo() const { return m_rptInternalTo; }
  int HasRptInternalTo() const { return m_rptInternalTo != 0 ? 1 : 0; }
  int SetRptInternalTo(std::uint32_t number);

  std::uint32_t GetRptTo() const { return m_rptTo; }
  int HasRptTo() const { return m_rptTo != 0 ? 1 : 0; }
  int SetRptTo(std::uint32_t number);

  const char* GetCurr() const { return TextOf(m_curr); }
  int HasCurr() const { return m_curr ? 1 : 0; }
  int SetCurr(const char* text) { return SetText(m_curr, text); }

  int GetPos() const { return m_pos; }
  int HasPos() const { return m_pos != -1 ? 1 : 0; }
  int SetPos(int value);

 protected:
  // Sets the initial value of every field.
  void Init();

 private:
  using Text = std::optional<std::string>;
  static const char* TextOf(const Text& text) { return text ? text->c_str() : nullptr; }
  // A copy of `text`; 0 and no text for null.
  static int SetText(Text& field, const char* text);
  // Applies one slot; false for a name outside the table.
  bool ApplySlot(std::string_view name, const char* value);

  std::uint32_t m_coaNumber;
  Text m_type;
  Text m_desc;
  int m_value;
  std::uint32_t m_materialNumber;
  std::uint32_t m_laborNumber;
  std::uint32_t m_fromPELORIN;
  std::uint32_t m_toPELORIN;
  char m_exception;
  Text m_material;
  int m_modifier;
  int m_fromSubTypeId;
  int m_toSubTypeId;
  double m_fromDiameter;
  double m_toDiameter;
  char m_diamUnit;
  Text m_appSymbol;
  Text m_appType;
  int m_contractNum;
  double m_index;
  double m_defaultIndex;
  Text m_note;
  Text m_rptName;
  std::uint32_t m_rptInternalFrom;
  std::uint32_t m_rptInternalTo;
  std::uint32_t m_rptTo;
  Text m_curr;
  int m_pos;
};
