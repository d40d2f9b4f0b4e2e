// Which classes of the object tree copy and how: an object that owns what it
// opened has one owner (copying is refused at compile time); descriptors and
// values copy deeply, so copies never share what either releases.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "project/objecttree/connector.h"
#include "project/objecttree/connector_info_node.h"
#include "project/objecttree/multiple_component.h"
#include "project/objecttree/nb_specs.h"
#include "project/objecttree/object_cache.h"
#include "project/objecttree/object_cache_entry.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/ref_component.h"
#include "project/objecttree/stream.h"
#include "project/objecttree/sub_entry.h"

namespace {

template <typename T>
constexpr bool kSingleOwner = !std::is_copy_constructible_v<T> && !std::is_copy_assignable_v<T>;
template <typename T>
constexpr bool kValue = std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>;

static_assert(kSingleOwner<CplObject> && kSingleOwner<CplItemObject> && kSingleOwner<CplLineBase>);
static_assert(kSingleOwner<CplStream> && kSingleOwner<CplProjectObject> && kSingleOwner<CplConnector>);
static_assert(kSingleOwner<CplRefComponent> && kSingleOwner<CplMultipleComponent>);
static_assert(kSingleOwner<cplObjectCache> && kSingleOwner<cplObjectClassEntry>);
static_assert(kValue<CplObjectInfoNode> && kValue<CplConnectorInfoNode> && kValue<CplNBSpecs> &&
              kValue<CplSubEntry>);
static_assert(std::has_virtual_destructor_v<CplObjectInfoNode> && std::has_virtual_destructor_v<cplObjectClassEntry>);

TEST(CopyingTest, InfoNodesCopyDeeplyAndStartEmpty) {
  CplConnectorInfoNode source("Pump", "proj", "Inlet", 4, 1705, "in", 9);
  source.SetRelation(1000001);
  CplConnectorInfoNode copy(source);
  CplConnectorInfoNode assigned;
  CplObjectInfoNode& through_base = assigned;
  through_base = source;  // the node part through the base's assignment
  assigned = source;
  source.SetObjectName("Changed");
  source.SetName("Outlet");
  source.SetType("out");
  source.Clear();
  for (const CplConnectorInfoNode* node : {&copy, &assigned}) {
    EXPECT_STREQ(node->ObjectName(), "Pump");
    EXPECT_STREQ(node->Fn(), "proj");
    EXPECT_STREQ(node->Name(), "Inlet");
    EXPECT_STREQ(node->Type(), "in");
    EXPECT_EQ(node->Connection(), 9u);
    EXPECT_EQ(node->Relation(), 1000001u);
  }

  // Array elements are built with every text null and every number 0.
  const auto nodes = std::make_unique<CplConnectorInfoNode[]>(3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(nodes[i].ObjectName(), nullptr);
    EXPECT_EQ(nodes[i].Name(), nullptr);
    EXPECT_EQ(nodes[i].Fn(), nullptr);
    EXPECT_EQ(nodes[i].Oi() + nodes[i].ClassId() + nodes[i].Relation() + nodes[i].Connection(), 0u);
  }
}

class OwnedObjectsTest : public pl::objecttree::testing::ObjectTreeTest {};

TEST_F(OwnedObjectsTest, SetsReleaseTheObjectsTheyOpenedOnce) {
  // Deleted through the value-object base, a set releases each object it
  // opened exactly once (a sanitizer run sees any second release or leak).
  std::unique_ptr<CplValueObject> set = std::make_unique<CplMultipleComponent>(0, 25023, *project_);
  auto* pumps = static_cast<CplMultipleComponent*>(set.get());
  ASSERT_NE(pumps->GetObjAt(0), nullptr);
  const std::string held = pumps->GetObjAt(0)->ObjectName();
  set.reset();
  CplProjectObject again(held.c_str(), 1705, *project_, 0);
  EXPECT_EQ(again.IsValid(), 1) << "releasing an object never deletes what it names";
}

}  // namespace
