/*
 * Tests the node without files first: how SetFn divides a file name, what copies and SetInfo carry
 * over, and the order by name in a sorted TList. The last test opens objects through the fixture's
 * sample project and holds them in unique_ptr, because the caller owns what Instantiate answers.
 * The nulls expected there mark the conditions under which a node opens nothing.
 */
#include "project/objecttree/object_info_node.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "project/config/project_config.h"
#include "project/objecttree/objecttree_test_support.h"

namespace pl::objecttree::testing {
namespace {

std::string Or(const char* text) { return text != nullptr ? text : "<null>"; }

TEST(ObjectInfoNodeTest, SetFnSplitsPathAndName) {
  struct Case {
    const char* file;
    const char* file_after;
    const char* path_after;
  };
  const Case cases[] = {
      {"PROJNAZ", "PROJNAZ", "C:\\before\\"},
      {"C:\\work\\P1\\BaseCase\\PROJNAZ", "PROJNAZ", "C:\\work\\P1\\BaseCase\\"},
      {"/tmp/P1/proj", "proj", "/tmp/P1/"},
      {"temp.001", "temp", "C:\\before\\"},
      {"deck.d01", "deck.d01", "C:\\before\\"},
      {"notes.txt", "notes.txt", "C:\\before\\"},
      {nullptr, nullptr, "C:\\before\\"},
  };
  for (const Case& c : cases) {
    CplObjectInfoNode node;
    // Path and file hold something beforehand, so the null case shows that the file is cleared
    // while the path stays, and the bare names show that they do not touch the path.
    node.SetPath("C:\\before\\");
    node.SetFn("old");
    node.SetFn(c.file);
    EXPECT_EQ(Or(node.Fn()), Or(c.file_after)) << Or(c.file);
    EXPECT_EQ(Or(node.Path()), Or(c.path_after)) << Or(c.file);
  }
}

TEST(ObjectInfoNodeTest, FnWithPathAndCopies) {
  CplObjectInfoNode node("obj", "proj", "C:\\dir", 3, 1705, nullptr);
  EXPECT_STREQ(node.FnWithPath(), "C:\\dir\\proj");
  node.SetPath("C:\\dir\\");
  EXPECT_STREQ(node.FnWithPath(), "C:\\dir\\proj");
  node.SetPath(nullptr);
  EXPECT_STREQ(node.FnWithPath(), "proj");

  node.SetRelation(1000001);
  CplObjectInfoNode copy(node);
  EXPECT_EQ(copy.Relation(), 1000001u);
  EXPECT_EQ(copy.Oi(), 3u);
  // Starts with a slot so that the assignment must remove it, not merely copy what `node` has set.
  CplObjectInfoNode assigned("x", "f", nullptr, 0, 0, "slot");
  assigned = node;
  EXPECT_EQ(assigned.SlotName(), nullptr);
  EXPECT_STREQ(assigned.ObjectName(), "obj");
  assigned.SetInfo("y", "C:\\d\\g", "ignored", 0, 9, nullptr);
  EXPECT_EQ(assigned.Relation(), 1000001u) << "SetInfo keeps the relation";
  EXPECT_STREQ(assigned.Path(), "C:\\d\\") << "the path comes from the file";
}

TEST(ObjectInfoNodeTest, OrderByObjectName) {
  struct Case {
    const char* a;
    const char* b;
    int less;
  };
  // Bytes decide, not the alphabet: "B" (0x42) comes before "a" (0x61), and "ab" before the longer
  // "abc".
  const Case cases[] = {
      {nullptr, nullptr, 0}, {nullptr, "a", 1}, {"a", nullptr, 0}, {"a", "b", 1},
      {"b", "a", 0},         {"a", "a", 0},     {"B", "a", 1},     {"ab", "abc", 1},
  };
  for (const Case& c : cases) {
    CplObjectInfoNode a(c.a, nullptr, nullptr, 0, 0, nullptr);
    CplObjectInfoNode b(c.b, nullptr, nullptr, 0, 0, nullptr);
    EXPECT_EQ(a < b, c.less) << Or(c.a) << " < " << Or(c.b);
  }
  TList<CplObjectInfoNode> list;
  for (const char* name : {"pump", "area", "tank"}) {
    CplObjectInfoNode node(name, nullptr, nullptr, 0, 0, nullptr);
    // The node ends with its round of the loop, so the names read below must come from nodes the
    // list keeps itself.
    list.AddSorted(&node, 0);
  }
  EXPECT_STREQ(list.ItemAt(0)->ObjectName(), "area");
  EXPECT_STREQ(list.ItemAt(2)->ObjectName(), "tank");
}

using ObjectInfoNodeInstantiateTest = ObjectTreeTest;

TEST_F(ObjectInfoNodeInstantiateTest, OpensOnlyWhatFits) {
  // Class 0 makes the node look the class up in the file, which it finds through the path set
  // next.
  CplObjectInfoNode pump_node(kSampleComponent, "proj", nullptr, 0, 0, nullptr);
  pump_node.SetPath(scenario_.c_str());
  std::unique_ptr<CplProjectObject> pump(pump_node.Instantiate(*project_, 0));
  ASSERT_TRUE(pump) << "the class is read from the file";
  EXPECT_EQ(pump->ClassId(), 1705u);
  EXPECT_EQ(pump_node.Instantiate(*pump, 0), nullptr) << "a component is no parent";
  EXPECT_EQ(pump_node.InstantiateStream(*project_, 0), nullptr) << "not a stream class";

  CplObjectInfoNode area_node(kSampleArea, "proj", nullptr, 0, 155, nullptr);
  std::unique_ptr<CplProjectObject> area(area_node.Instantiate(*project_, 0));
  ASSERT_TRUE(area);
  std::unique_ptr<CplProjectObject> child(pump_node.Instantiate(*area, 0));
  EXPECT_TRUE(child);

  // The class is given, so the null comes from the validity test of the object and not from a
  // failed look-up.
  CplObjectInfoNode missing("DCP CENTRIF   P-999", "proj", nullptr, 0, 1705, nullptr);
  EXPECT_EQ(missing.Instantiate(*project_, 0), nullptr);

  CplProjectConfig config(0, 2205, File("STD").c_str(), "Standard Basis Input File", "P1", "BaseCase", 0, nullptr);
  CplObjectInfoNode no_class("Contractor Sets", "STD", nullptr, 0, 0, "1");
  EXPECT_EQ(no_class.Instantiate(config, 0), nullptr) << "no class, no look-up";
  DisplayList(nullptr, nullptr);
}

}  // namespace
}  // namespace pl::objecttree::testing
