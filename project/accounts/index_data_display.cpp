// CplIndexData: the display lists of the user interface and the values it
// gives back.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/base/facet.h"
#include "platform/util/joined_texts.h"
#include "project/accounts/index_data.h"
#include "project/accounts/index_kinds.h"
#include "project/config/entry_numbers.h"

namespace {

constexpr const char* kAllKey = "All";
constexpr const char* kDisplayObjectFile = "Subcat Index Info";
constexpr const char* kNoteFacet = "Long Desc";
constexpr unsigned long kAreaManHourSet = 2362;
constexpr unsigned long kAreaMaterialSet = 2363;
// Compared exactly: -1 asks for the inherited value, while another negative index such as -2 goes
// to SetIndex as given.
constexpr double kInherit = -1.0;

std::string ValueText(double value) {
  char text[64] = {};
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// "Pumps (215)": the name by which an edit finds the account again.
std::string DisplayName(const CplCOADataItem& account) {
  // The number is cast to a signed one, so an account past 2147483647 shows negative: 3000000000
  // appears as "(-1294967296)".
  const char* name = account.GetDesc();
  return std::string(name != nullptr ? name : "") + " (" +
         std::to_string(static_cast<std::int32_t>(account.GetCOANumber())) + ")";
}

// A negative index takes an account back to its default. One that two
// decimals show as zero ("-0.00") is a value no set keeps rather than that
// request: an edit that holds it is refused, as a commit refuses a positive
// one.
bool IsNegativeShownAsZero(double value) { return value < 0 && pl::accounts::IndexKeptAsZero(value); }

bool IsBlank(const char* text) {
  if (text == nullptr) return true;
  for (; *text != '\0'; ++text) {
    if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n') return false;
  }
  return true;
}

}  // namespace

CplCOADataList* CplIndexData::ListOfKey(const CplString& key) {
  // The loop stops before the last category, so that one has no key here. The comparison is exact:
  // "csEquipmentContractor" or "All" gives nullptr. The pointer returned lies inside m_lists,
  // which setSubCategoryDisplayVals counts on.
  for (int c = 0; c < kCategories - 1; ++c) {
    if (key.str() == pl::accounts::kIndexCategories[c].key) return &m_lists[c];
  }
  return nullptr;
}

int CplIndexData::getIndexEntries(CplCOADataList* list, CStrList& values) const {
  values.RemoveAll();
  if (list == nullptr) return 0;
  std::unordered_set<std::string> seen;
  for (unsigned long i = 0; i < list->GetLength(); ++i) {
    const std::string text = ValueText(list->GetCOAAt(static_cast<int>(i))->GetIndex());
    // Values are compared as shown, not as numbers: 105 and 105.001 both read "105.00" and appear
    // once, at the place of the first.
    if (seen.insert(text).second) values.Append(text.c_str());
  }
  return 1;
}

int CplIndexData::GetMainDisplayListPair(CplStrListPair& pair) {
  pair.RemoveAll();
  std::vector<std::string> all;
  std::unordered_set<std::string> in_all;
  for (int c = 0; c < kCategories - 1; ++c) {
    CStrList values;
    getIndexEntries(&m_lists[c], values);
    const std::vector<std::string> texts = values.Texts();
    for (const std::string& text : texts) {
      // Texts join the combined list at their first sight, in category order: "100.00, 105.00"
      // from one category and "105.00, 120.50" from a later one give "100.00, 105.00, 120.50".
      if (in_all.insert(text).second) all.push_back(text);
    }
    // A category without accounts still gets its key, with an empty text.
    pair.SetValue(pl::accounts::kIndexCategories[c].key, pl::util::JoinTexts(texts, ", ").c_str());
  }
  pair.SetValue(kAllKey, pl::util::JoinTexts(all, ", ").c_str());
  return 1;
}

int CplIndexData::GetSubCategoryDisplayListPair(CplString key, CplStrListPair& pair) {
  CplCOADataList* list = ListOfKey(key);
  if (list == nullptr) return 0;
  return getSubCatDisplayVals(list, pair);
}

int CplIndexData::getSubCatDisplayVals(CplCOADataList* list, CplStrListPair& pair) const {
  pair.RemoveAll();
  for (unsigned long i = 0; i < list->GetLength(); ++i) {
    const CplCOADataItem& account = *list->GetCOAAt(static_cast<int>(i));
    pair.SetValue(DisplayName(account).c_str(), ValueText(account.GetIndex()).c_str());
  }
  return 1;
}

int CplIndexData::GetSubCategoryDisplayObject(CplString key, CplGenericObjectInMemory** object) {
  CplCOADataList* list = ListOfKey(key);
  // Checked before getSubCatObject runs, so a refused call neither creates an object nor clears
  // the one handed in.
  if (list == nullptr || object == nullptr) return 0;
  return getSubCatObject(list, object);
}

int CplIndexData::getSubCatObject(CplCOADataList* list, CplGenericObjectInMemory** object) const {
  // A null pointer gets a new object that the caller then owns; an object handed in is reused and
  // emptied, so slots of the category shown before do not linger.
  if (*object == nullptr) *object = new CplGenericObjectInMemory(1, kDisplayObjectFile);
  CplGenericObjectInMemory& shown = **object;
  shown.ClearStore();
  for (unsigned long i = 0; i < list->GetLength(); ++i) {
    const CplCOADataItem& account = *list->GetCOAAt(static_cast<int>(i));
    const std::string name = DisplayName(account);
    shown.SetValue(name.c_str(), ValueText(account.GetIndex()).c_str(), 0);
    if (account.HasNote() != 0) {
      CplFacet note(kNoteFacet, PL_FACET_TEXT);
      note.SetValue(account.GetNote(), 0);
      shown.SetValue(name.c_str(), kNoteFacet, note, 0);
    }
  }
  return 1;
}

int CplIndexData::SetIndexSubCategoryDisplayListPair(CplString key, CStrList names, CStrList values,
                                                     CStrList /*unused*/) {
  CplCOADataList* list = ListOfKey(key);
  if (list == nullptr) return 0;
  return setSubCategoryDisplayVals(list, names, values);
}

// Works in two passes over parallel lists. Pairs with a blank or unknown name or an unreadable
// value are skipped and the rest still count as success; unequal lengths or a negative value shown
// as zero return 0 before an account is touched.
int CplIndexData::setSubCategoryDisplayVals(CplCOADataList* list, CStrList& names, CStrList& values) {
  if (names.GetLength() != values.GetLength()) return 0;
  // The distance from m_lists is the category's number counted from 0, so list must point into
  // that array, as the one from ListOfKey does. An account of another category is not in this map
  // and its edit is skipped.
  const std::unordered_map<std::uint32_t, CplCOADataItem*>& accounts = m_byNumberIn[list - m_lists];
  // Every value is read before any is set: a refused edit changes nothing.
  std::vector<std::pair<CplCOADataItem*, double>> edits;
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    const char* name = names.GetTextAt(i);
    if (IsBlank(name)) continue;
    std::uint32_t number = 0;
    if (getCOANumFromSlotName(CplString(name), number) == 0) continue;
    const auto found = accounts.find(number);
    if (found == accounts.end()) continue;
    CplCOADataItem& account = *found->second;
    const char* text = values.GetTextAt(i);
    double value = 0;
    // A blank value clears the account's own: it takes what the parent gives, or the account's
    // default where setParentIndex answers 0.
    if (!IsBlank(text)) {
      const auto typed = pl::accounts::ReadDecimal(text);
      if (!typed) continue;
      value = *typed;
    } else if (setParentIndex(number, value) == 0) {
      value = account.GetDefaultIndex();
    }
    if (IsNegativeShownAsZero(value)) return 0;
    edits.emplace_back(&account, value);
  }
  // Applied in the order given, so the last of two edits of one account stays.
  for (const auto& [account, value] : edits) account->SetIndex(value);
  return 1;
}

int CplIndexData::SetIndexCategoryIndex(CplString key, double value) {
  CplCOADataList* list = ListOfKey(key);
  if (list == nullptr) return 0;
  return setCategoryIndex(list, value);
}

int CplIndexData::setCategoryIndex(CplCOADataList* list, double value) {
  if (IsNegativeShownAsZero(value)) return 0;
  for (unsigned long i = 0; i < list->GetLength(); ++i) {
    CplCOADataItem& account = *list->GetCOAAt(static_cast<int>(i));
    double given = value;
    if (value == kInherit) {
      std::uint32_t number = account.GetCOANumber();
      if (setParentIndex(number, given) == 0) given = account.GetDefaultIndex();
    }
    account.SetIndex(given);
  }
  return 1;
}

// Answers 0 and leaves value alone unless the set is one of the two area classes and has a parent;
// callers then use the account's default. With a project index of 105, option 'C' gives the
// project's default instead, and another option gives 105.
int CplIndexData::setParentIndex(std::uint32_t& number, double& value) const {
  const unsigned long class_id = SetClassId();
  if ((class_id != kAreaManHourSet && class_id != kAreaMaterialSet) || m_parent == nullptr) return 0;
  const CplCOADataItem* project = m_parent->findCOAItem(number);
  if (project == nullptr) {
    value = pl::accounts::kDefaultIndex;
  } else if (project->HasIndex() == 0 || m_option == 'C') {
    value = project->GetDefaultIndex();
  } else {
    value = project->GetIndex();
  }
  return 1;
}
