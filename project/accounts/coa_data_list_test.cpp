/*
 * Covers the list of code-of-accounts entries: sorted insertion, searching, and ownership. The
 * list stores its own copy of each entry together with a data word, and several tests depend on
 * the difference between an entry with equal contents and the very object the list holds.
 */
#include "project/config/coa_data_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The default position of -1 stands for no position, which makes comparisons fall back to the
// account number.
CplCOADataItem Entry(std::uint32_t account, int position = -1) {
  CplCOADataItem entry;
  entry.SetCOANumber(account);
  entry.SetPos(position);
  return entry;
}

std::vector<std::uint32_t> Accounts(const CplCOADataList& list) {
  std::vector<std::uint32_t> accounts;
  for (int i = 0; list.GetCOAAt(i) != nullptr; ++i) accounts.push_back(list.GetCOAAt(i)->GetCOANumber());
  return accounts;
}

TEST(CplCOADataListTest, SortsByPositionWhenBothHaveOneElseByAccount) {
  CplCOADataList list;
  // Positions run against the account numbers, so the order 300, 200, 100 can only come from the
  // positions.
  CplCOADataItem third = Entry(100, 3);
  CplCOADataItem first = Entry(300, 1);
  CplCOADataItem second = Entry(200, 2);
  list.AddSorted(&third, 0);
  list.AddSorted(&first, 0);
  list.AddSorted(&second, 0);
  EXPECT_EQ(Accounts(list), (std::vector<std::uint32_t>{300, 200, 100}));

  CplCOADataItem no_position = Entry(50);
  // One side has no position, so the accounts decide: 50 comes before 300. Two entries of account
  // 300 are ordered by positions 9 and 1.
  EXPECT_EQ(list.CompareItem(&no_position, &first), -1);
  EXPECT_EQ(list.CompareItem(&first, &no_position), 1);
  CplCOADataItem same_account = Entry(300, 9);
  EXPECT_EQ(list.CompareItem(&same_account, &first), 1);
  EXPECT_EQ(list.CompareItem(&same_account, &no_position), 1);
}

TEST(CplCOADataListTest, FindsTheFirstEntryOfAnAccountWhateverItsPosition) {
  CplCOADataList list;
  EXPECT_EQ(list.FindPosByCOA(100), -1);
  CplCOADataItem a = Entry(100, 5);
  CplCOADataItem b = Entry(200, 6);
  list.Append(&a, 0);
  list.Append(&b, 0);
  list.Append(&b, 0);
  // Account 200 is held at indices 1 and 2; the lower one is returned.
  EXPECT_EQ(list.FindPosByCOA(200), 1);
  EXPECT_EQ(list.FindPosByCOA(300), -1);
}

TEST(CplCOADataListTest, HoldsIndependentCopiesWithTheirDataWords) {
  CplCOADataList list;
  CplCOADataItem source = Entry(100);
  list.Append(&source, 7);
  list.Append(&source, 8);
  source.SetCOANumber(999);
  std::uint64_t data = 0;
  ASSERT_NE(list.GetCOAAt(1, &data), nullptr);
  EXPECT_EQ(data, 8U);
  EXPECT_NE(list.GetCOAAt(0), list.GetCOAAt(1));
  EXPECT_EQ(Accounts(list), (std::vector<std::uint32_t>{100, 100}));
  EXPECT_EQ(list.GetCOAAt(2), nullptr);
  EXPECT_EQ(list.GetCOAAt(-1), nullptr);

  CplCOADataItem front = Entry(1);
  // With null as the place to insert at, the entry goes to the front.
  list.Insert(nullptr, &front, 3);
  EXPECT_EQ(Accounts(list), (std::vector<std::uint32_t>{1, 100, 100}));
  // Membership goes by contents, since the list holds a copy and not this object; Delete, by
  // contrast, wants the held object itself.
  EXPECT_EQ(list.IsMember(&front), 1);
  EXPECT_EQ(list.IsMember(static_cast<CplCOADataItem*>(nullptr)), 0);
}

TEST(CplCOADataListTest, DeleteRemovesOnlyTheHeldObject) {
  CplCOADataList list;
  CplCOADataItem source = Entry(100);
  list.Append(&source, 0);
  list.Append(&source, 0);
  EXPECT_EQ(list.Delete(&source), 0);  // equal, but not held
  EXPECT_EQ(list.Delete(nullptr), 0);
  EXPECT_EQ(list.Delete(list.GetCOAAt(1)), 1);
  EXPECT_EQ(list.GetLength(), 1U);
}

TEST(CplCOADataListTest, CopiesAndAssignmentsHoldTheirOwnEntriesSoTheyCompareUnequal) {
  CplCOADataList list;
  CplCOADataItem a = Entry(100);
  CplCOADataItem b = Entry(200);
  list.Append(&a, 1);
  list.Append(&b, 2);

  // Copy returns a new list that the caller must delete.
  const std::unique_ptr<CplCOADataList> copy(list.Copy());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Accounts(*copy), Accounts(list));
  // List equality looks at which objects are held, so a copy with the same accounts is unequal,
  // while a list equals itself and two empty lists are equal.
  EXPECT_EQ(*copy == list, 0);
  EXPECT_EQ(list == list, 1);
  EXPECT_EQ(CplCOADataList() == CplCOADataList(), 1);

  CplCOADataList assigned;
  // The entry already there must be replaced, not added to.
  assigned.Append(&a, 0);
  assigned = list;
  std::uint64_t data = 0;
  assigned.GetCOAAt(1, &data);
  EXPECT_EQ(Accounts(assigned), (std::vector<std::uint32_t>{100, 200}));
  EXPECT_EQ(data, 2U);
  EXPECT_NE(assigned.GetCOAAt(0), list.GetCOAAt(0));
  const CplCOADataList& same = assigned;
  // Assigning a list to itself must not lose its entries.
  assigned = same;
  EXPECT_EQ(assigned.GetLength(), 2U);
}

}  // namespace
