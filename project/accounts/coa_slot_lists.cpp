// The exchange of an entry with the user interface's parallel lists of slot
// names and values.
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/lists/str_list_pair.h"
#include "platform/lists/text_compare.h"
#include "platform/util/float_text.h"
#include "project/accounts/internal/coa_deck_group.h"
#include "project/config/coa_data_item.h"
#include "project/config/entry_numbers.h"

namespace {

using pl::accounts::ReadDecimal;
using pl::accounts::ReadInteger;

// Out of range reads as the absent value of the field: -1 for signed numbers,
// 0 for account numbers, -1.0 for diameters.
int SignedOf(std::string_view text) {
  // A slot holding "-1" and one that cannot be read leave the same value in the field.
  return static_cast<int>(
      ReadInteger(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())
          .value_or(-1));
}

// The upper limit is the full unsigned range: "4294967295" is kept, while "4294967296" and "-5"
// both fall outside and give 0.
std::uint32_t AccountOf(std::string_view text) {
  return static_cast<std::uint32_t>(ReadInteger(text, 0, std::numeric_limits<std::uint32_t>::max()).value_or(0));
}

double DiameterOf(std::string_view text) { return ReadDecimal(text).value_or(-1.0); }

// long long holds both a negative int and the largest std::uint32_t, so 4294967295 is written as
// such and not as -1.
std::string Decimal(long long value) { return std::to_string(value); }

// "%f" writes six decimals: 2.5 becomes "2.500000" and 0.0000004 becomes "0.000000". The largest
// double has 309 digits before the point, so with sign, point and decimals it fits the buffer.
std::string Fixed(double value) {
  char text[512];
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

}  // namespace

// Sets the field or fields a slot name stands for and returns false for a name it does not know.
// `value` must not be null, since it is turned into a string_view or indexed at once. Several
// names share a setter, so in a list that holds two of them the later slot wins.
bool CplCOADataItem::ApplySlot(std::string_view name, const char* value) {
  if (name == "AcCodeOfAccountNumber" || name == "AcCodeOfAccountNumberOldPos") {
    SetCOANumber(AccountOf(value));
  } else if (name == "AcCodeOfAccountAllocateMatlAccount" || name == "AcCodeOfAccountAllocMatlAcntOldPos" ||
             name == "AcCodeOfAccountToAccountOldPos") {
    // One slot fills two fields here. FetchLists relies on this when it writes a single slot for
    // an account number and an equal material number.
    SetCOANumber(AccountOf(value));
    SetMaterialNumber(AccountOf(value));
  } else if (name == "AcAccountGroup") {
    SetType(value);
  } else if (name == "AcCodeOfAccountName") {
    SetDesc(value);
  } else if (name == "AcCodeOfAccountAllocateLaborAccount" || name == "AcCodeOfAccountAllocLaborAcntOldPos") {
    SetLaborNumber(AccountOf(value));
  } else if (name == "AcCodeOfAccountFromAccount") {
    SetFromPELORIN(AccountOf(value));
  } else if (name == "AcCodeOfAccountToAccount") {
    SetToPELORIN(AccountOf(value));
  } else if (name == "AcCodeOfAccountFromAccountOldPos") {
    SetFromPELORIN(AccountOf(value));
  } else if (name == "AcCodeOfAccountExceptionFlag") {
    // Only the first character counts, so "Yes" is stored as 'Y'. An empty text would store the
    // terminating zero; both callers skip blank values before they get here.
    SetException(value[0]);
  } else if (name == "AcMaterial") {
    SetMaterial(value);
  } else if (name == "AcCodeOfAccountModifier") {
    SetModifier(SignedOf(value));
  } else if (name == "AcSubtypeFromId") {
    SetFromSubTypeId(SignedOf(value));
  } else if (name == "AcSubtypeToId") {
    SetToSubTypeId(SignedOf(value));
  } else if (name == "AcPipeDiameterLower") {
    SetFromDiameter(DiameterOf(value));
  } else if (name == "AcPipeDiameterUpper") {
    SetToDiameter(DiameterOf(value));
  } else if (name == "AcUnitsOfMeasure") {
    SetDiamUnit(value[0]);
  } else if (name == "AcEquipmentSymbol") {
    SetAppSymbol(value);
  } else if (name == "AcEquipmentItemType") {
    SetAppType(value);
  } else if (name == "AcReportingAccountName") {
    SetRptName(value);
  } else if (name == "AcPelorinUserFromCOA") {
    SetRptInternalFrom(AccountOf(value));
  } else if (name == "AcPelorinUserToCOA") {
    SetRptInternalTo(AccountOf(value));
  } else if (name == "AcAllocateToReportingAccount") {
    // The reporting slot also sets the account number, so a card that names its account only in
    // this slot still gives the entry its number.
    SetCOANumber(AccountOf(value));
    SetRptTo(AccountOf(value));
  } else if (name == "AcMaterialCurrencyUnit") {
    SetCurr(value);
  } else if (name == "Position") {
    SetPos(SignedOf(value));
  } else {
    // No setter has run at this point, so an unknown slot leaves the entry as it was.
    return false;
  }
  return true;
}

// Lays the slots over whatever the entry already holds; nothing is reset first. The result is 0
// for an empty list of names or when some slot is unknown, and 1 otherwise, even if every value
// was blank.
int CplCOADataItem::ProcessLists(CStrList names, CStrList values) {
  if (names.GetLength() == 0) return 0;
  int result = 1;
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    const char* name = names.GetTextAt(i);
    const char* value = values.GetTextAt(i);
    // The null tests must come first, because ApplySlot compares the name as a string_view. A
    // blank value is skipped rather than applied, so it cannot clear a field set earlier.
    if (name == nullptr || value == nullptr || pl::lists::IsBlankText(name) || pl::lists::IsBlankText(value)) continue;
    // The loop goes on after an unknown slot: with the second of three unknown, the first and
    // third are still applied and the result is 0.
    if (!ApplySlot(name, value)) result = 0;
  }
  return result;
}

// Follows the rules of ProcessLists for a card's pairs. The result weighs more here: the deck's
// loader throws the entry away on 0, so one unknown slot costs the card its entry.
int CplCOADataItem::ProcessPairs(const CplStrListPair& pairs) {
  if (pairs.GetLength() == 0) return 0;
  int result = 1;
  for (unsigned long i = 0; i < pairs.GetLength(); ++i) {
    const char* name = pairs.GetNameAt(i);
    const char* value = pairs.GetValueAt(i);
    if (pl::lists::IsBlankText(name) || pl::lists::IsBlankText(value)) continue;
    if (!ApplySlot(name, value)) result = 0;
  }
  return result;
}

namespace pl::accounts {

// Gives a message for the first diameter that six decimals would turn into zero, or nothing.
// GetData and UnLoadCards ask before they call FetchLists, which makes no such check itself.
std::optional<std::string> DiameterKeptAsZero(const CplCOADataItem& entry) {
  const auto kept_as_zero = [&entry](const char* slot, double value) -> std::optional<std::string> {
    // The 6 must match the decimals that Fixed writes; if one changes, so must the other.
    if (!FixedFormShowsAsZero(value, 6)) return std::nullopt;
    return "account " + std::to_string(entry.GetCOANumber()) + ": " + slot + " " + compiler_float_to_string(value) +
           " would be kept as " + Fixed(value);
  };
  // An absent diameter is not tested. The upper one is looked at only when the lower one passes,
  // so a message names a single slot.
  if (entry.HasFromDiamter() != 0) {
    if (auto lower = kept_as_zero("AcPipeDiameterLower", entry.GetFromDiamter())) return lower;
  }
  if (entry.HasToDiameter() != 0) return kept_as_zero("AcPipeDiameterUpper", entry.GetToDiameter());
  return std::nullopt;
}

}  // namespace pl::accounts

// Replaces the contents of both lists with the slots of the fields that are present, under names
// ApplySlot can read. Returns 0 when no field is present, which leaves both lists empty.
int CplCOADataItem::FetchLists(CStrList& names, CStrList& values) const {
  names.RemoveAll();
  values.RemoveAll();
  // Appending to both lists in one place keeps each value at the index of its name.
  const auto put = [&](const char* name, const std::string& value) {
    names.Append(name);
    values.Append(value.c_str());
  };
  // The material slot stands for both numbers, so it is written only when they agree: 5160 and
  // 5160 give one slot, 5160 and 5170 give neither.
  if (HasCOANumber() != 0 && HasMaterialNumber() != 0) {
    if (m_coaNumber == m_materialNumber) put("AcCodeOfAccountAllocateMatlAccount", Decimal(m_materialNumber));
  } else if (HasCOANumber() != 0) {
    put("AcCodeOfAccountNumber", Decimal(m_coaNumber));
  }
  if (HasType() != 0) put("AcAccountGroup", *m_type);
  if (HasDesc() != 0) put("AcCodeOfAccountName", *m_desc);
  if (HasLaborNumber() != 0) put("AcCodeOfAccountAllocateLaborAccount", Decimal(m_laborNumber));
  if (HasFromPELORIN() != 0) put("AcCodeOfAccountFromAccount", Decimal(m_fromPELORIN));
  if (HasToPELORIN() != 0) put("AcCodeOfAccountToAccount", Decimal(m_toPELORIN));
  if (HasException() != 0) put("AcCodeOfAccountExceptionFlag", std::string(1, m_exception));
  if (HasMaterial() != 0) put("AcMaterial", *m_material);
  if (HasModifier() != 0) put("AcCodeOfAccountModifier", Decimal(m_modifier));
  if (HasFromSubTypeId() != 0) put("AcSubtypeFromId", Decimal(m_fromSubTypeId));
  if (HasToSubTypeId() != 0) put("AcSubtypeToId", Decimal(m_toSubTypeId));
  // Decimals past the sixth are rounded away: 0.1234567 is written as "0.123457".
  if (HasFromDiamter() != 0) put("AcPipeDiameterLower", Fixed(m_fromDiameter));
  if (HasToDiameter() != 0) put("AcPipeDiameterUpper", Fixed(m_toDiameter));
  if (HasDiamUnit() != 0) put("AcUnitsOfMeasure", std::string(1, m_diamUnit));
  if (HasAppSymbol() != 0) put("AcEquipmentSymbol", *m_appSymbol);
  if (HasAppType() != 0) put("AcEquipmentItemType", *m_appType);
  if (HasRptName() != 0) put("AcReportingAccountName", *m_rptName);
  if (HasRptInternalFrom() != 0) put("AcPelorinUserFromCOA", Decimal(m_rptInternalFrom));
  if (HasRptInternalTo() != 0) put("AcPelorinUserToCOA", Decimal(m_rptInternalTo));
  // Reading this slot sets the account number again. It stands after the account's own slot, so
  // its number is the one a reader of these lists ends up with.
  if (HasRptTo() != 0) put("AcAllocateToReportingAccount", Decimal(m_rptTo));
  if (HasCurr() != 0) put("AcMaterialCurrencyUnit", *m_curr);
  if (HasPos() != 0) put("Position", Decimal(m_pos));
  return names.GetLength() > 0 ? 1 : 0;
}
