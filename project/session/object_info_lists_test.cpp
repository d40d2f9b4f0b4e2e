// The project layer's owning lists of object infos, connector infos and
// port numbers: private copies in, copies out, order by the element's order.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/lists/tlist.h"
#include "project/objecttree/connector_info_node.h"
#include "project/objecttree/object_info_node.h"

namespace {

// Fills small lists of three element types, changes the caller's object after handing it over, and
// reads the lists back, so storage shared with the caller would show as a changed name. Info
// builds nodes that differ only in their name, so the comparison cases turn on nothing else.
CplObjectInfoNode Info(const char* name) { return CplObjectInfoNode(name, "proj", nullptr, 0, 1705, nullptr); }

TEST(ObjectInfoListsTest, ItemsAreIndependentCopiesOfWhatWasPutIn) {
  CplObjectInfoNode caller = Info("A");
  {
    TList<CplObjectInfoNode> list;
    list.Append(&caller, 7);
    // The same node goes in twice: the list must hold two elements at different addresses, told
    // apart by their data, 7 and 8.
    list.Append(&caller, 8);
    caller.SetObjectName("changed");
    ASSERT_EQ(list.GetLength(), 2u);
    EXPECT_NE(list.ItemAt(0), list.ItemAt(1));
    for (unsigned long i = 0; i < 2; ++i) EXPECT_STREQ(list.ItemAt(i)->ObjectName(), "A");

    CplObjectInfoNode out = Info("untouched");
    std::uint64_t data = 0;
    EXPECT_EQ(list.GetItemAt(1, out, &data), 1);
    EXPECT_STREQ(out.ObjectName(), "A");
    EXPECT_EQ(data, 8u);
    // With two elements, index 2 is the first one past the end. A failed read answers 0 and leaves
    // the "A" of the earlier read in place.
    EXPECT_EQ(list.GetItemAt(2, out), 0);
    EXPECT_EQ(list.GetItemAt(-1, out), 0);
    EXPECT_STREQ(out.ObjectName(), "A");
  }
  // The list is destroyed by now, so this also shows that it deleted its own copies and not the
  // caller's node.
  EXPECT_STREQ(caller.ObjectName(), "changed");
}

TEST(ObjectInfoListsTest, CompareOrdersByObjectNameByteForByte) {
  TList<CplObjectInfoNode> list;
  CplObjectInfoNode unnamed;
  CplObjectInfoNode other_unnamed;
  // "a" (0x61) sorts after "B" (0x42); an order that ignored case would give -1 there. A node
  // without a name equals another such node and precedes a named one.
  const struct {
    CplObjectInfoNode a;
    CplObjectInfoNode b;
    int order;
  } cases[] = {{Info("A"), Info("B"), -1}, {Info("B"), Info("A"), 1},     {Info("a"), Info("B"), 1},
               {unnamed, other_unnamed, 0}, {unnamed, Info("A"), -1}, {Info("A"), unnamed, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(list.CompareItem(const_cast<CplObjectInfoNode*>(&c.a), const_cast<CplObjectInfoNode*>(&c.b)), c.order)
        << (c.a.ObjectName() ? c.a.ObjectName() : "(none)");
  }
}

TEST(ObjectInfoListsTest, ConnectorInfosAndPortNumbersAreOwnedCopiesToo) {
  CplConnectorInfoNode connector;
  connector.SetObjectName("P-1");
  TList<CplConnectorInfoNode> connectors;
  connectors.Append(&connector, 0);
  connector.SetObjectName("P-2");
  EXPECT_STREQ(connectors.ItemAt(0)->ObjectName(), "P-1");

  TList<unsigned long> ports;
  // The order is numeric and keeps duplicates: as text, 200 would come before 30, and both 4s must
  // remain.
  for (unsigned long port : {30ul, 4ul, 200ul, 4ul, 1ul}) ports.AddSorted(&port, 0);
  std::string order;
  for (unsigned long i = 0; i < ports.GetLength(); ++i) order += std::to_string(*ports.ItemAt(i)) + " ";
  EXPECT_EQ(order, "1 4 4 30 200 ");
  unsigned long out = 99;
  EXPECT_EQ(ports.GetItemAt(static_cast<int>(ports.GetLength()), out), 0);
  EXPECT_EQ(out, 99u);
}

}  // namespace
