/*
 * Pins down how accounts are sorted into categories, first one account at a time, then as whole
 * lists, and how the ninth categories of two codes of accounts compare. The list test builds on
 * the single-account rule: an account's category selects its list, and the tenth list receives
 * every account with its category as data word.
 */
#include "project/config/coa_categories.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pl::accounts {
namespace {

TEST(CoaCategories, ByTypeCodeOrByNumberRange) {
  struct Case {
    std::uint32_t number;
    const char* type;
    int category;
  };
  // A type code outranks the number: 5 alone would be category 9, but with "EQ" it is 1, as is
  // 5000. With a null or blank type the hundreds decide, so 299 gives 1, 300 gives 2, anything
  // below 100 gives 9 and 1200 gives 0. Unknown second letters differ by group: "IX" falls back to
  // the 5 of "I", while "PZ" gives 0 rather than the 2 of "P".
  const Case cases[] = {
      {250, "", 1}, {850, nullptr, 7}, {42, " ", 9}, {1200, "", 0},   {100, "", 1},  {299, "", 1}, {300, "", 2},
      {999, "", 8}, {0, "", 9},        {99, "", 9},  {5, "EQ", 1},    {5, "EQX", 1}, {5, "E", 6},  {5, "EL", 6},
      {5, "IN", 7}, {5, "I", 5},       {5, "IX", 5}, {5, "PT", 8},    {5, "P5", 9},  {5, "PB", 9}, {5, "PA", 9},
      {5, "P", 2},  {5, "PZ", 0},      {5, "C", 3},  {5, "CIVIL", 3}, {5, "S9", 4},  {5, "X", 0},  {5000, "EQ", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CategoryOfAccount(c.number, c.type), c.category) << c.number << " '" << (c.type ? c.type : "null") << "'";
  }
}

CplCOADataList Accounts(const std::vector<std::pair<std::uint32_t, const char*>>& accounts) {
  CplCOADataList list;
  for (const auto& [number, type] : accounts) {
    CplCOADataItem item;
    item.SetCOANumber(number);
    item.SetType(type);
    item.SetDesc(("Account " + std::to_string(number)).c_str());
    list.Append(&item, 0);
  }
  return list;
}

TEST(CoaCategories, AccountsAreAddedToTheirListAndAllToTheTenth) {
  CplStrListPair pairs[10];
  const CategoryLists lists = {&pairs[0], &pairs[1], &pairs[2], &pairs[3], &pairs[4],
                               &pairs[5], &pairs[6], &pairs[7], &pairs[8], &pairs[9]};
  // A pair already in a list must survive and stay ahead of the accounts added later.
  pairs[0].SetValue("1", "Kept");
  // With no accounts the third argument comes back unchanged, here 7; once something is put the
  // result is 1.
  EXPECT_EQ(PutAccountsInCategories(Accounts({}), lists, 7), 7) << "nothing put";
  EXPECT_EQ(PutAccountsInCategories(Accounts({{250, ""}, {42, ""}, {1200, ""}, {17, "PZ"}, {18, "EQ"}}), lists, 0), 1);
  CplString text;
  EXPECT_EQ(pairs[0].GetTextBlob(), "1#@!@#Kept#$!$#250#@!@#Account 250#$!$#18#@!@#Account 18");
  EXPECT_EQ(pairs[8].GetTextBlob(), "42#@!@#Account 42");
  std::vector<std::pair<std::string, std::uint64_t>> all;
  for (unsigned long i = 0; i < pairs[9].GetLength(); ++i) {
    // 99 is no category, so a lookup that leaves the data word unset shows up in the comparison.
    std::uint64_t code = 99;
    pairs[9].GetValue(pairs[9].GetNameAt(i), text, &code);
    all.emplace_back(pairs[9].GetNameAt(i), code);
  }
  const std::vector<std::pair<std::string, std::uint64_t>> expected = {
      {"250", 1}, {"42", 9}, {"1200", 0}, {"17", 0}, {"18", 1}};
  EXPECT_EQ(all, expected);
  for (int i = 1; i < 8; ++i) EXPECT_EQ(pairs[i].GetLength(), 0u) << i;
}

// A code of accounts as its ninth and tenth lists.
struct Code {
  CplStrListPair ninth;
  CplStrListPair all;
  // Accounts of the ninth category go into both lists, since the full list has to contain them
  // too.
  Code(std::vector<const char*> ninth_numbers, std::vector<const char*> other_numbers) {
    for (const char* number : ninth_numbers) {
      ninth.SetValue(number, "");
      all.SetValue(number, "");
    }
    for (const char* number : other_numbers) all.SetValue(number, "");
  }
};

TEST(CoaCategories, NinthCategoriesCompare) {
  struct Case {
    const char* what;
    Code mine;
    Code theirs;
    int expected;
  };
  // An account that is ninth on one side but elsewhere on the other is a conflict and gives -1,
  // wherever it stands in the list. An account the other side lacks altogether, such as 30 in the
  // fifth row, gives 1 provided some account is shared.
  const Case cases[] = {
      {"the same", Code({"10", "20"}, {"250"}), Code({"10", "20"}, {"250"}), 0},
      {"both empty", Code({}, {"250"}), Code({}, {"250"}), -1},
      {"the other's empty", Code({"10"}, {}), Code({}, {"10"}), -1},
      {"no account shared", Code({"10"}, {}), Code({"30"}, {}), -1},
      {"the other has more", Code({"10"}, {}), Code({"10", "30"}, {}), 1},
      {"a conflict first", Code({"10", "20", "30"}, {}), Code({"20", "30"}, {"10"}), -1},
      {"a conflict last", Code({"10", "20", "30"}, {}), Code({"10", "20"}, {"30"}), -1},
      {"blank numbers pass", Code({" ", "10"}, {}), Code({"10", " "}, {}), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareNinthCategories(c.mine.ninth, c.mine.all, c.theirs.ninth, c.theirs.all), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace pl::accounts
