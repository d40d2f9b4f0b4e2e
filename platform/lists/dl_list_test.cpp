/*
 * Exercises the untyped list through TList, with an element type that counts its live instances
 * and with plain unsigned longs. The counting type shows how many copies a list makes and when it
 * frees them, while the numbers make positions and order easy to read back. The last test collects
 * the stamps it meets and checks each new one against those before it. Each test builds its own
 * lists, and the shared instance count has to be back at zero at the end of the test that reads
 * it.
 */
#include "platform/lists/dl_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/lists/tlist.h"

namespace {

// A value type that counts its live instances, so the test sees every copy
// the list makes and deletes.
struct Tracked {
  static int live;
  std::string name;
  explicit Tracked(std::string n) : name(std::move(n)) { ++live; }
  Tracked(const Tracked& other) : name(other.name) { ++live; }
  // Assignment replaces the name of an instance already counted, so the count stays as it is.
  Tracked& operator=(const Tracked& other) = default;
  ~Tracked() { --live; }
  bool operator<(const Tracked& other) const { return name < other.name; }
};
int Tracked::live = 0;

std::string Names(const TList<Tracked>& list) {
  std::string out;
  for (unsigned long i = 0; i < list.GetLength(); ++i) out += list.ItemAt(i)->name + ",";
  return out;
}

TEST(TListTest, StoresIndependentCopiesAndDeletesThemWithTheList) {
  {
    Tracked a("A");
    auto* list = new TList<Tracked>();
    list->Append(&a, 7);
    list->Append(&a, 8);
    EXPECT_EQ(Tracked::live, 3);
    a.name = "changed";
    Tracked out("");
    std::uint64_t data = 0;
    ASSERT_EQ(list->GetItemAt(1, out, &data), 1);
    EXPECT_EQ(out.name, "A");
    EXPECT_EQ(data, 8u);
    EXPECT_NE(list->ItemAt(0), list->ItemAt(1));

    out.name = "untouched";
    EXPECT_EQ(list->GetItemAt(2, out), 0);  // index == length
    EXPECT_EQ(list->GetItemAt(-1, out), 0);
    EXPECT_EQ(out.name, "untouched");

    TList<Tracked> copy(*list);
    // The local, the output object and two items in each of the two lists: 1 + 1 + 2 + 2 = 6.
    // Deleting the first list takes away two, and removing one entry of the copy takes away one
    // more.
    EXPECT_EQ(Tracked::live, 6);
    delete list;  // the caller's `a` and the copy's items survive
    EXPECT_EQ(Tracked::live, 4);
    EXPECT_EQ(Names(copy), "A,A,");
    copy.RemoveAt(0);
    EXPECT_EQ(Tracked::live, 3);
  }
  // Checked outside the block, once the copy's destructor has freed its last item.
  EXPECT_EQ(Tracked::live, 0);
}

TEST(TListTest, OrdersByTheElementsLessThan) {
  TList<Tracked> list;
  Tracked a("A"), b("B");
  EXPECT_EQ(list.CompareItem(&a, &b), -1);
  EXPECT_EQ(list.CompareItem(&b, &a), 1);
  EXPECT_EQ(list.CompareItem(&a, &a), 0);

  for (const char* name : {"C", "A", "B", "A"}) {
    Tracked t(name);
    list.AddSorted(&t, 0);
  }
  EXPECT_EQ(Names(list), "A,A,B,C,");
  Tracked probe("B");
  EXPECT_EQ(list.FindPos(&probe), 2);
  EXPECT_EQ(list.IsMember(&probe), 1);
  probe.name = "Z";
  EXPECT_EQ(list.FindPos(&probe), -1);
}

TEST(TListTest, UnsignedLongsSortNumerically) {
  TList<unsigned long> list;
  // Sorted as text these would come out as 10, 100, 2, 9, so the expected order shows a comparison
  // by value.
  for (unsigned long v : {10ul, 9ul, 100ul, 2ul}) EXPECT_GE(list.AddSorted(&v, v), 0);
  unsigned long value = 0;
  std::uint64_t data = 0;
  std::string order;
  for (int i = 0; list.GetItemAt(i, value, &data); ++i) {
    EXPECT_EQ(data, value);
    order += std::to_string(value) + ",";
  }
  EXPECT_EQ(order, "2,9,10,100,");
}

TEST(DLListTest, PositionsInsertsAndRemovals) {
  TList<unsigned long> list;
  unsigned long one = 1, two = 2, three = 3, four = 4;
  list.Append(&two, 0);
  list.Prepend(&one, 0);
  // The list is 1, 2 here. Position 2 is its length, so the 4 goes at the end, and the 3 then goes
  // in before it.
  EXPECT_EQ(list.InsertAt(2, &four, 0), 1);
  EXPECT_EQ(list.InsertAt(2, &three, 0), 1);
  EXPECT_EQ(list.InsertAt(9, &three, 0), 0);
  std::string order;
  for (unsigned long i = 0; i < list.GetLength(); ++i) order += std::to_string(*list.ItemAt(i));
  EXPECT_EQ(order, "1234");

  EXPECT_EQ(list.SetData(3, 44), 1);
  EXPECT_EQ(list.GetAt(3)->GetData(), 44u);
  EXPECT_EQ(list.SetData(4, 1), 0);
  unsigned long nine = 9;
  EXPECT_EQ(list.SetAt(0, &nine), 1);
  EXPECT_EQ(*list.ItemAt(0), 9u);
  EXPECT_EQ(list.GetIndex(list.GetAt(2)), 2);

  TList<unsigned long> other;
  EXPECT_EQ(list.GetIndex(other.GetFirst()), -1);
  list.Remove(list.GetAt(1));
  EXPECT_EQ(list.GetLength(), 3u);
  list.Reverse();
  EXPECT_EQ(*list.ItemAt(0), 4u);

  other.AppendList(list, 0);
  other.AppendList(list, 1);  // all already members
  // Three items are there already, so the append must stop at the original three and give 3 + 3 =
  // 6.
  other.AppendList(other, 0);  // onto itself: doubles once
  EXPECT_EQ(other.GetLength(), 6u);
  other.RemoveAll();
  EXPECT_EQ(other.IsEmpty(), 1);
}

// Every change of items or order gives the list a stamp no list had before;
// a copy is a list of its own.
TEST(DLListTest, EveryChangeOfItemsOrOrderGivesAStampNeverSeenBefore) {
  TList<unsigned long> list;
  std::vector<std::uint64_t> seen{list.Stamp()};
  const auto changed = [&](const char* step) {
    for (const std::uint64_t stamp : seen) EXPECT_NE(list.Stamp(), stamp) << step;
    seen.push_back(list.Stamp());
  };
  unsigned long one = 1, two = 2;
  list.Append(&one, 0);
  changed("append");
  list.AddSorted(&two, 0);
  changed("add sorted");
  list.SetAt(0, &two);
  changed("set");
  // Both items are 2 by now, so the order reads the same afterwards, yet the stamp still has to be
  // a new one.
  list.Reverse();
  changed("reverse");
  const TList<unsigned long> copy(list);
  for (const std::uint64_t stamp : seen) EXPECT_NE(copy.Stamp(), stamp);
  seen.push_back(copy.Stamp());
  list.RemoveAt(0);
  changed("remove");
  const std::uint64_t kept = list.Stamp();
  EXPECT_EQ(list.GetAt(0) != nullptr, true);
  EXPECT_EQ(list.Stamp(), kept);  // reading changes nothing
}

}  // namespace
