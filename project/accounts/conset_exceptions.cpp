// CplConsetData: the set's exceptions, read and spread over the accounts of
// their ranges.
#include <cstdint>
#include <memory>
#include <string>

#include "project/accounts/conset_data.h"
#include "project/accounts/conset_item_text.h"
#include "project/config/config_item.h"
#include "project/config/config_item_set.h"
#include "project/config/entry_index.h"
#include "project/config/entry_numbers.h"

namespace {

// Kept as text because it is looked up in the group's list of class ids.
constexpr const char* kExceptionsClass = "2313";

// An account bound of an exception: blank reads as 0; none when the text
// holds a number outside the account numbers.
std::optional<std::uint32_t> ReadAccountBound(const std::string& text) {
  // A number past the 32-bit range, such as 4294967296, gives none and not 0, so the caller drops
  // the exception instead of reading the bound as blank.
  if (pl::accounts::IsBlankText(text)) return 0U;
  const auto number = pl::accounts::ReadInteger(text, 0, UINT32_MAX);
  if (!number) return std::nullopt;
  return static_cast<std::uint32_t>(*number);
}

}  // namespace

// Returns 0 only when the group number is 0. A set without a recorded group or without exceptions
// is a normal case: the result is 1 and no names are added.
int CplConsetData::GetExceptionEntries(CStrList& names) {
  const unsigned int group = GroupNumber();
  if (group == 0) return 0;
  if (!m_consetItem || m_consetItem->IsValid() == 0) return 1;
  CStrList class_ids;
  CStrList entries;
  if (m_consetItem->GetGroupEntry(group, class_ids, entries) == 0) return 1;
  // Class ids and entry lists run in parallel, so the position of the class is also that of its
  // names.
  const long at = class_ids.GetIndex(kExceptionsClass);
  const char* listed = at >= 0 ? entries.GetTextAt(static_cast<unsigned long>(at)) : nullptr;
  if (listed != nullptr && !pl::accounts::IsBlankText(listed)) names.AddTextList(listed);
  return 1;
}

// Exceptions overwrite what the accounts hold, so the defaults have to be spread first. Where
// ranges overlap, the later entry wins.
int CplConsetData::PushExceptionInfoToLists() {
  if (!m_exceptionSet || m_exceptionSet->IsValid() == 0) return 0;
  CStrList names;
  if (GetExceptionEntries(names) == 0) return 0;
  // Has to be a named variable: it lasts until the method returns and so spans all the entries
  // read in the loop.
  const pl::config::EntryIndexScope entries_read_once;
  for (const std::string& name : names.Texts()) {
    if (pl::accounts::IsBlankText(name)) continue;
    const std::unique_ptr<CplProjectConfigItem> entry(m_exceptionSet->InstantiateEntry(name.c_str()));
    // The result is ignored on purpose of the loop: one unusable entry is left out and the rest
    // still apply.
    if (entry && entry->IsValid() != 0) DoExceptInfoPush(entry.get());
  }
  return 1;
}

int CplConsetData::DoExceptInfoPush(CplProjectConfigItem* entry) {
  if (entry == nullptr || entry->IsValid() == 0) return 0;
  const auto scope_type = pl::accounts::ReadItemText(*entry, "CsScopeType");
  if (!scope_type || pl::accounts::IsBlankText(*scope_type)) return 0;
  Scope* scope = nullptr;
  // The match is exact. Any other scope type leaves both scopes unchanged.
  if (*scope_type == "INSTL") {
    scope = &m_erect;
  } else if (*scope_type == "PURCH") {
    scope = &m_purch;
  } else {
    return 0;
  }
  const auto contract = pl::accounts::ReadItemText(*entry, "CsContractorNumber");
  if (!contract || pl::accounts::IsBlankText(*contract)) return 0;
  const auto from = pl::accounts::ReadItemText(*entry, "CsFromCodeOfAccount");
  const auto to = pl::accounts::ReadItemText(*entry, "CsToCodeOfAccount");
  const auto first = ReadAccountBound(from.value_or(""));
  const auto last = ReadAccountBound(to.value_or(""));
  // Both bounds at 0 means no range was given. A single 0 passes: blank to 312 covers the accounts
  // up to 312, while 400 to blank runs from 400 to 0 and holds none.
  if (!first || !last || (*first == 0 && *last == 0)) return 0;
  return doExceptPush(*scope, *first, *last, pl::accounts::ReadContract(*contract));
}

// With the range 800 to 4294967295 and accounts 800 and 900 to 903, five contracts are set. The
// result is 1 even when no account lies in the range.
int CplConsetData::doExceptPush(Scope& scope, std::uint32_t first, std::uint32_t last, int contract) {
  // Only the accounts there are: a range up to the largest account number
  // costs no more than the accounts in it.
  scope.ForEachInRange(first, last, [contract](CplCOADataItem& account) { account.SetContractNum(contract); });
  return 1;
}
