/*
 * Shared groundwork of the reference data sets: it releases an owned configuration, stamps one
 * account group on a whole list and parses the account number out of a display name. Loading and
 * committing are left to the derived classes.
 */
#include "project/config/base_data.h"

#include <limits>
#include <string>

#include "project/config/entry_numbers.h"
#include "project/config/project_config.h"

CplBaseData::CplBaseData() = default;

CplBaseData::~CplBaseData() {
  // A lent configuration stays with its lender. A set that never opened one still has the flag at
  // 1, but deleting null does nothing.
  if (m_owned != 0) delete m_config;
}

int CplBaseData::pushTypeInfo(CplCOADataList* list, const char* group) {
  if (list == nullptr || group == nullptr) return 0;
  for (unsigned long i = 0; i < list->GetLength(); ++i) list->GetCOAAt(static_cast<int>(i))->SetType(group);
  return 1;
}

int CplBaseData::getCOANumFromSlotName(CplString name, std::uint32_t& number) {
  constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
  number = kNone;
  if (name.IsBlank() != 0) return 0;
  const std::string& text = name.str();
  const std::size_t close = text.rfind(')');
  // Both searches run from the end, so "Pumps (old) (312)" gives 312, while "Pumps )312(" fails
  // because the last closing sign stands before the last opening one.
  const std::size_t open = text.rfind('(');
  if (close == std::string::npos || open == std::string::npos || close < open) return 0;
  const CplString inside(std::string_view(text).substr(open + 1, close - open - 1));
  if (inside.IsBlank() != 0 || inside.IsNumeric() == 0) return 0;
  // The result, not `number`, tells success from failure: `number` already holds the largest value
  // from the start and is overwritten only after a successful read.
  const auto value = pl::accounts::ReadInteger(inside.str(), 0, kNone);
  if (!value) return 0;
  number = static_cast<std::uint32_t>(*value);
  return 1;
}
