// Multi-value objects: which classes hold several entries, how many they
// hold and may hold, and how their entries are laid out.
#include <optional>
#include <string>
#include <utility>

#include "platform/settings/registry.h"
#include "platform/base/value_object.h"
#include "project/core/class_tests.h"
#include "project/core/install_bulk_classes.h"
#include "project/templates/cpl_template.h"
#include "project/templates/template_library_hooks.h"
#include "project/templates/template_subjects.h"

namespace {

// HasMaxNumItems compares with exactly this value to skip the check. The 999999 rows of kMaximum
// are not covered by that and act as real limits.
constexpr int kNoLimit = 99999;

// Closed ranges of class identifiers.
struct Classes {
  // Both ends belong to the range, so a single class is written with the same number twice.
  unsigned long first;
  unsigned long last;
};

template <std::size_t N>
bool Among(unsigned long c, const Classes (&ranges)[N]) {
  for (const Classes& range : ranges) {
    if (c >= range.first && c <= range.last) return true;
  }
  return false;
}

// Tested before the item-set rules in IsMultipleValue, whereas kAlsoMultiple is tested after them
// and is not reached by a class those rules have already answered.
constexpr Classes kAlwaysMultiple[] = {
    {2208, 2209}, {2213, 2213}, {2220, 2225}, {2256, 2257}, {2268, 2272}, {2285, 2285}, {2287, 2287}, {2360, 2363}};
constexpr Classes kAlsoMultiple[] = {{2005, 2005},   {2279, 2279},   {9002, 9003},   {10103, 10104},
                                     {10106, 10106}, {10110, 10113}, {22000, 22000}, {22015, 22015}};

// The most entries of a class, by the table of multi-value classes.
constexpr std::pair<int, Classes> kMaximum[] = {
    {1, {2209, 2209}},         {4, {2268, 2268}},         {4, {2316, 2316}},         {4, {22001, 22001}},
    {5, {2317, 2317}},         {5, {7325, 7325}},         {5, {24022, 24022}},       {15, {23003, 23003}},
    {18, {2382, 2382}},        {20, {2005, 2005}},        {20, {2320, 2320}},        {20, {7305, 7305}},
    {20, {24020, 24020}},      {40, {2285, 2285}},        {40, {2303, 2304}},        {40, {2306, 2306}},
    {40, {2355, 2355}},        {40, {7345, 7345}},        {40, {24033, 24033}},      {50, {2318, 2319}},
    {50, {10103, 10104}},      {98, {7315, 7315}},        {98, {24021, 24021}},      {99, {2207, 2207}},
    {99, {2307, 2307}},        {99, {2321, 2323}},        {99, {7335, 7335}},        {99, {24023, 24023}},
    {100, {22000, 22000}},     {100, {23000, 23000}},     {200, {10110, 10111}},     {999, {2213, 2213}},
    {999, {2380, 2380}},       {kNoLimit, {2208, 2208}},  {kNoLimit, {2220, 2225}},  {kNoLimit, {2256, 2257}},
    {kNoLimit, {2269, 2272}},  {kNoLimit, {2279, 2279}},  {kNoLimit, {2287, 2287}},  {kNoLimit, {2300, 2301}},
    {kNoLimit, {2308, 2315}},  {kNoLimit, {2324, 2325}},  {kNoLimit, {2381, 2381}},  {kNoLimit, {9002, 9003}},
    {kNoLimit, {22015, 22015}}, {kNoLimit, {23002, 23002}}, {kNoLimit, {24031, 24032}}, {999999, {2360, 2363}},
    {999999, {10106, 10106}}, {999999, {10112, 10113}}, {999999, {25001, 25026}}, {999999, {25041, 25041}},
};

constexpr Classes kHorizontal[] = {{2221, 2224},   {2285, 2285},   {2287, 2287},   {2309, 2309},   {2355, 2355},
                                   {2360, 2361},   {22000, 22001}, {22012, 22012}, {22017, 22017}, {23000, 23000},
                                   {23003, 23005}, {24030, 24030}, {24033, 24033}, {25013, 25042}};

// A product name that cannot be read counts as another product.
bool IsTradix() {
  char product[256] = {};
  return PlRegGetProductName(product, sizeof product) != 0 && CplString(product).Compare("Tradix", 1) == 0;
}

}  // namespace

// The order of the tests matters. 2207 and 2307 are settled by the product before any table is
// read, and 2302 gets 0 if it is a project item set. 23004 and 23005 are only kept out of the
// text-file rule and go on to the tests after it.
int CplTemplate::IsMultipleValue() {
  if (m_pValObject == nullptr) return 0;
  const unsigned long c = m_pValObject->ClassId();
  if (pl::bulks::IsInstallBulkSetClass(c) != 0 || pl::bulks::IsInstallBulkSetFlatFileClass(c) != 0) return 1;
  if (c == 2207 || c == 2307) return IsTradix() ? 1 : 0;
  if (Among(c, kAlwaysMultiple)) return 1;
  if (pl::classes::IsProjectConfigItemSetClass(c) != 0) return c != 2302 ? 1 : 0;
  if (pl::classes::IsTextFileSetClass(c) != 0 && c != 23004 && c != 23005) return 1;
  if (Among(c, kAlsoMultiple)) return 1;
  return pl::classes::IsMultipleComponentUIClass(c);
}

// Count is set to 1 up front, so a caller that ignores the result still sees a single entry. A
// multiple class that matches none of the branches also ends with 0 and a count of 1.
int CplTemplate::GetNumMultiValueItems(int& count) {
  count = 1;
  if (m_pValObject == nullptr || IsMultipleValue() == 0) return 0;
  const unsigned long c = m_pValObject->ClassId();
  std::optional<int> entries;
  if (pl::bulks::IsInstallBulkSetClass(c) != 0) {
    entries = pl::templates::BulkSubject().bulk_set_entries(*m_pValObject);
  } else if (pl::classes::IsProjectConfigItemSetClass(c) != 0) {
    entries = pl::templates::ConfigSubject().item_set_entries(*m_pValObject);
  } else if (pl::classes::IsTextFileSetClass(c) != 0) {
    entries = pl::templates::ConfigSubject().memory_item_set_entries(*m_pValObject);
  } else if (c == 9002) {
    // Leaves before the entry names are asked for, so an invalid set is reported as unknown and
    // not as empty.
    if (m_pValObject->IsValid() == 0) return 0;
    CStrList names;
    pl::templates::EntrySetEntries(*m_pValObject, names);
    entries = static_cast<int>(names.GetLength());
  }
  if (!entries) return 0;
  count = *entries;
  return 1;
}

// Returns the limit from the first matching row of kMaximum. A class that is not multiple, or has
// no row, gives 0 with maximum at 1, so 0 must not be read as unlimited.
int CplTemplate::GetMaxNumMultiValueItems(int& maximum) {
  maximum = 1;
  if (m_pValObject == nullptr || IsMultipleValue() == 0) return 0;
  const unsigned long c = m_pValObject->ClassId();
  for (const auto& [limit, classes] : kMaximum) {
    if (c >= classes.first && c <= classes.last) {
      maximum = limit;
      return 1;
    }
  }
  return 0;
}

// Answers 1 when no further entry fits. An unknown count or limit gives 0, the same as having room
// left.
int CplTemplate::HasMaxNumItems() {
  int count = 0;
  int maximum = 0;
  if (m_pValObject == nullptr || IsMultipleValue() == 0 || GetNumMultiValueItems(count) == 0 ||
      GetMaxNumMultiValueItems(maximum) == 0) {
    return 0;
  }
  const unsigned long c = m_pValObject->ClassId();
  const std::string file = m_pValObject->FnWithPath();
  const unsigned long user = m_pValObject->UserInstance();
  const auto sibling_entries = pl::templates::ConfigSubject().entries_in_file;
  // These two classes share one limit of 50 per file: 30 entries of 2318 and 20 of 2319 make both
  // full.
  if (c == 2318 || c == 2319) count += sibling_entries(user, c == 2318 ? 2319 : 2318, file);
  // The limit of 99 is shared with 2320: 60 entries of 2321, 10 of 2320 and 29 of 2322 in one file
  // fill it. An object of 2320 itself is outside this condition and counts only its own entries
  // against its limit of 20.
  if (c >= 2321 && c <= 2323) {
    for (unsigned long other : {2320ul, 2321ul, 2322ul, 2323ul}) {
      // The object's own class is skipped because GetNumMultiValueItems has already counted it.
      if (other != c) count += sibling_entries(user, other, file);
    }
  }
  if (maximum == kNoLimit) return 0;
  return count >= maximum ? 1 : 0;
}

// Decided by class alone, without asking IsMultipleValue; no bound object gives 0.
int CplTemplate::IsHorizontal() {
  return m_pValObject != nullptr && Among(m_pValObject->ClassId(), kHorizontal) ? 1 : 0;
}

int CplTemplate::IsOrderDependant() { return m_pValObject != nullptr && m_pValObject->ClassId() == 2222 ? 1 : 0; }
