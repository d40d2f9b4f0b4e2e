/*
 * Sorts accounts into nine categories and compares two codes of accounts by the ninth. The type
 * code decides when there is one and the number otherwise; the resulting category picks the list
 * an account is put into and is stored with it in the tenth list. The comparison then works on
 * such filled lists alone, by looking up account numbers as text.
 */
#include "project/config/coa_categories.h"

#include <cctype>
#include <string>

namespace pl::accounts {
namespace {

bool IsBlank(const char* text) {
  if (text == nullptr) return true;
  for (; *text != '\0'; ++text) {
    if (*text != ' ' && *text != '\t') return false;
  }
  return true;
}

// REQUIRES: a type that is not blank. It then has at least one character, so reading the second
// finds at worst the closing null, which is how "P" alone (2) differs from "PT" (8), "P7" (9) and
// "PX" (0). A leading blank is not skipped: " C" gives 0.
int CategoryOfType(const char* type) {
  const char first = type[0];
  const char second = type[1];
  switch (first) {
    case 'C':
      return 3;
    case 'S':
      return 4;
    case 'E':
      return second == 'Q' ? 1 : 6;
    case 'I':
      return second == 'N' ? 7 : 5;
    case 'P':
      if (second == '\0') return 2;
      if (second == 'T') return 8;
      if (std::isdigit(static_cast<unsigned char>(second)) != 0 || second == 'A' || second == 'B') return 9;
      return 0;
    default:
      return 0;
  }
}

// The first two hundreds share category 1, so from 300 on the category is one below the hundreds
// digit: 350 / 100 - 1 gives 2.
int CategoryOfNumber(std::uint32_t number) {
  if (number < 100) return 9;
  if (number < 300) return 1;
  // 300-399 is the second category, ..., 900-999 the eighth.
  if (number < 1000) return static_cast<int>(number / 100) - 1;
  return 0;
}

}  // namespace

int CategoryOfAccount(std::uint32_t number, const char* type) {
  return IsBlank(type) ? CategoryOfNumber(number) : CategoryOfType(type);
}

int PutAccountsInCategories(const CplCOADataList& accounts, const CategoryLists& lists, int none) {
  int result = none;
  // The list's end is the first null entry; its length is not asked for.
  for (int i = 0;; ++i) {
    const CplCOADataItem* account = accounts.GetCOAAt(i);
    if (account == nullptr) break;
    const std::string number = std::to_string(static_cast<int>(account->GetCOANumber()));
    const char* description = account->GetDesc() != nullptr ? account->GetDesc() : "";
    const int category = CategoryOfAccount(account->GetCOANumber(), account->GetType());
    // Category 0 has no list of its own, and without this check the index would be -1. Such an
    // account appears in the tenth list only.
    if (category != 0) lists[category - 1]->SetValue(number.c_str(), description, static_cast<std::uint64_t>(category));
    result = lists[9]->SetValue(number.c_str(), description, static_cast<std::uint64_t>(category));
  }
  return result;
}

int CompareNinthCategories(const CplStrListPair& ninth, const CplStrListPair& all, const CplStrListPair& other_ninth,
                           const CplStrListPair& other_all) {
  // An account the other code lacks altogether is no conflict. With 10 and 20 here, and 20 filed
  // under another category there, the answer is -1 at 20.
  for (unsigned long i = 0; i < ninth.GetLength(); ++i) {
    const char* number = ninth.GetNameAt(i);
    if (IsBlank(number)) continue;
    if (other_all.IsMember(number) != 0 && other_ninth.IsMember(number) == 0) return -1;
  }
  bool overlap = false;
  bool other_has_more = false;
  // With only 10 in this code and 10 and 30 in the other's ninth list, 10 sets `overlap` and 30
  // sets `other_has_more`, giving 1.
  for (unsigned long i = 0; i < other_ninth.GetLength(); ++i) {
    const char* number = other_ninth.GetNameAt(i);
    if (IsBlank(number)) continue;
    if (all.IsMember(number) != 0) {
      overlap = true;
    } else {
      other_has_more = true;
    }
  }
  if (!overlap) return -1;
  return other_has_more ? 1 : 0;
}

}  // namespace pl::accounts
