// The scroll lists of a template's slots: the list number ("Prod Dep
// Scroll", else "Scroll Pointer"), switched between the wire-size lists of
// the two wire-size systems by the project's standard basis; the codes and
// texts of the list, its sub-lists, and the list with its sub-lists merged.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/base/generic_object.h"
#include "project/core/text_tests.h"
#include "project/templates/attribute_rules.h"
#include "project/templates/cpl_template.h"

namespace {

using pl::core::HasText;

// The square-millimetre list of an AWG/KCML wire-size list; 0 for others.
long MetricWireList(long list) {
  switch (list) {
    case 670:
      return 958;
    case 262:
      return 957;
    case 1008:
      return 1010;
    case 1009:
      return 1011;
    default:
      return 0;
  }
}

// The text of a slot of an object of the standard-basis file, when the slot
// is there and holds a text that is not blank.
std::optional<std::string> BasisText(unsigned long user_instance, const std::string& file, const char* object,
                                     const char* slot) {
  CplGenericObject basis(user_instance, file.c_str(), object);
  if (basis.IsValid() == 0) return std::nullopt;
  CStrList slots;
  if (basis.GetSlots(slots, 0, 0) == 0 || slots.IsMember(slot) == 0) return std::nullopt;
  CplSlot value;
  CplString text;
  if (basis.GetValue(slot, value) == 0 || value.GetValue(text) == 0 || !HasText(text)) return std::nullopt;
  return text.str();
}

}  // namespace

bool CplTemplate::UsesSquareMillimetreWires() {
  const std::string file = StandardBasisFile({.bulk_file = true, .text_file = true});
  const auto system = BasisText(UserInstance(), file, "Standard Basis Units ID Cross Reference", "86");
  if (system && (*system == "AWG/KCML" || *system == "MM2")) return *system == "MM2";
  const auto country = BasisText(UserInstance(), file, "Standard Basis Input File", "Country Base");
  return country && *country != "US" && *country != "ME";
}

int CplTemplate::GetSlotScrollPtr(const char* slot, long& number) {
  number = 0;
  CplString text;
  std::optional<std::string> entry;
  if (gSA(slot, "Prod Dep Scroll", text) != 0 && HasText(text)) entry = pl::templates::ApplyingProdEntry(text.str());
  if (entry) {
    number = std::atol(entry->c_str());
  } else if (gSA(slot, "Scroll Pointer", text) != 0) {
    number = std::atol(text.Text());
  }
  if (number < 1) return 0;
  const long metric = MetricWireList(number);
  if (metric != 0 && UsesSquareMillimetreWires()) number = metric;
  return 1;
}

int CplTemplate::IsPileSizeField(const char* slot, int& flag) {
  long list = 0;
  if (GetSlotScrollPtr(slot, list) == 0 || (list != 1067 && list != 1068)) return 0;
  flag = list == 1067 ? 1 : 0;
  return 1;
}

int CplTemplate::IsWireSizeField(const char* slot, int& flag) {
  long list = 0;
  if (GetSlotScrollPtr(slot, list) == 0) return 0;
  switch (list) {
    case 670:
    case 262:
    case 1008:
    case 1009:
      flag = 1;
      return 1;
    case 958:
    case 957:
    case 1010:
    case 1011:
      flag = 0;
      return 1;
    default:
      return 0;
  }
}

int CplTemplate::GetSlotScrollLists(const char* slot, CStrList& values, CStrList& descriptions) {
  long number = 0;
  int result = GetSlotScrollPtr(slot, number);
  if (result == 0 && m_pUserTplObject) result = m_pUserTplObject->GetScrollListsByPointer(number, values, descriptions);
  if (result == 0 && m_pExtTplObject) result = m_pExtTplObject->GetScrollListsByPointer(number, values, descriptions);
  // The main template's lists are the installation's: they hold whatever
  // the others said.
  if (m_pTplObject) result = m_pTplObject->GetScrollListsByPointer(number, values, descriptions);
  if (result == 0) {
    values.RemoveAll();
    descriptions.RemoveAll();
  }
  return result;
}

int CplTemplate::GetSubScrollLists(const char* slot, unsigned int index, CStrList& values) {
  if (slot == nullptr || *slot == '\n') return 0;
  CStrList codes;
  CStrList texts;
  if (GetSlotScrollLists(slot, codes, texts) == 0) return 0;
  std::uint64_t sub_list = 0;
  codes.GetTextAt(index, &sub_list);
  return GetSubScrollListsByNumber(static_cast<long>(sub_list), values);
}

int CplTemplate::GetSlotCompleteScrollList(const char* slot, CStrList& list) {
  if (slot == nullptr || *slot == '\0') return 0;
  CStrList codes;
  CStrList texts;
  if (GetSlotScrollLists(slot, codes, texts) == 0) return 0;
  return GetSlotCompleteScrollList(slot, codes, texts, list);
}

int CplTemplate::GetSlotCompleteScrollList(const char* slot, CStrList& codes, CStrList& /*texts*/, CStrList& list) {
  if (slot == nullptr || *slot == '\0') return 0;
  list.RemoveAll();
  int read = 0;
  for (unsigned long i = 0; i < codes.GetLength(); ++i) {
    std::uint64_t sub_list = 0;
    const char* code = codes.GetTextAt(i, &sub_list);
    if (HasSubScroll(static_cast<unsigned int>(i), codes) == 0) {
      if (list.IsMember(code) == 0) list.Append(code);
      continue;
    }
    CStrList entries;
    if (GetSubScrollListsByNumber(static_cast<long>(sub_list), entries) == 0) continue;
    read = 1;
    for (const std::string& entry : entries.Texts()) {
      if (list.IsMember(entry.c_str()) == 0) list.Append(entry.c_str());
    }
  }
  return read;
}
