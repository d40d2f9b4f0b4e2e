/*
 * Tests port records, connections and their removal on a small project with a pump and two tanks.
 * SetUp gives every test three open ports, and the tests join the pump's Discharge to a tank's
 * Inlet, then read the result back from both sides through fresh info nodes. The second tank stays
 * unconnected and serves as the counterexample: a refused partner, an empty list, or a place for
 * many extra ports.
 */
#include "project/objecttree/connector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "project/core/object_file_slots.h"
#include "project/objecttree/objecttree_test_support.h"

namespace pl::objecttree::testing {
namespace {

class ConnectorTest : public ObjectTreeTest {
 protected:
  void SetUp() override {
    ObjectTreeTest::SetUp();
    // The area comes first because both tanks are built on it. The tanks are opened with validate
    // 1 and get their Inlet ports here, while the pump is opened with 0 and its Discharge port is
    // expected to be recorded already.
    area_ = std::make_unique<CplProjectObject>("Area 1", 155, *project_, 0);
    pump_ = std::make_unique<CplProjectObject>(kSampleComponent, 1705, *project_, 0);
    tank_ = std::make_unique<CplProjectObject>("VT  STORAGE   T-1", 1705, *area_, 1);
    drum_ = std::make_unique<CplProjectObject>("VT  STORAGE   T-2", 1705, *area_, 1);
    ASSERT_EQ(tank_->AddConnector("Inlet"), 1);
    ASSERT_EQ(drum_->AddConnector("Inlet"), 1);
    discharge_.reset(pump_->GetConnector("Discharge", 0));
    inlet_.reset(tank_->GetConnector("Inlet", 0));
    drum_inlet_.reset(drum_->GetConnector("Inlet", 0));
    ASSERT_EQ(discharge_->IsValid(), 1);
    ASSERT_EQ(inlet_->IsValid(), 1);
  }

  // Returns void because ASSERT_TRUE needs that; a failure ends this helper and is recorded
  // against the running test.
  void SetAutoMapping(std::uint32_t value) {
    ASSERT_TRUE(pl::settings::SetNumber(pl::settings::Root::kCurrentUser,
                                        std::string(pl::settings::kProductKey) + "\\Settings\\Process",
                                        "StreamToLineAutoMapping", value)
                    .ok());
  }

  // Members are destroyed in reverse order, so the connectors go before the components, and those
  // before their area.
  std::unique_ptr<CplProjectObject> area_, pump_, tank_, drum_;
  std::unique_ptr<CplConnector> discharge_, inlet_, drum_inlet_;
};

TEST_F(ConnectorTest, ConnectWritesBothHalvesOrNothing) {
  // Runs the whole sequence with the mapping setting off and on, as Connect takes an extra P&ID
  // step when it is on. Each round ends disconnected, which leaves the ports free for the next.
  for (const std::uint32_t mapping : {0u, 1u}) {
    SetAutoMapping(mapping);
    EXPECT_EQ(discharge_->Connect(project_.get(), *inlet_, 0), 0) << "number 0";
    EXPECT_EQ(discharge_->IsConnected(), 0);
    EXPECT_EQ(inlet_->IsConnected(), 0);

    EXPECT_EQ(discharge_->Connect(project_.get(), *inlet_, 5), 1) << "mapping " << mapping;
    CplConnectorInfoNode far_end;
    ASSERT_EQ(discharge_->GetConnectedInfo(far_end), 1);
    EXPECT_STREQ(far_end.ObjectName(), "VT  STORAGE   T-1");
    EXPECT_STREQ(far_end.Name(), "Inlet");
    EXPECT_EQ(far_end.Connection(), 5u);
    EXPECT_EQ(far_end.ClassId(), 1705u);
    // The file name is not the stored one: GetConnectedInfo derives it from the far end's class,
    // here 1705.
    EXPECT_STREQ(far_end.Fn(), "PROJNCN");
    ASSERT_EQ(inlet_->GetConnectedInfo(far_end), 1);
    EXPECT_STREQ(far_end.ObjectName(), kSampleComponent);
    EXPECT_STREQ(far_end.Name(), "Discharge");

    // The drum's port is free but the pump's is not. Connect checks both before writing, so the
    // drum must show no half and the pump must keep number 5.
    EXPECT_EQ(drum_inlet_->Connect(project_.get(), *discharge_, 6), 0) << "a connected port";
    EXPECT_EQ(drum_inlet_->IsConnected(), 0);
    ASSERT_EQ(discharge_->GetConnectedInfo(far_end), 1);
    EXPECT_EQ(far_end.Connection(), 5u) << "unchanged";

    // Connect was called on the pump's port, so this shows that either end can undo the
    // connection.
    EXPECT_EQ(inlet_->Disconnect(project_.get()), 1) << "from the other side";
    EXPECT_EQ(discharge_->IsConnected(), 0);
    EXPECT_EQ(inlet_->IsConnected(), 0);
    EXPECT_EQ(inlet_->Disconnect(project_.get()), 0) << "nothing left to disconnect";
  }
}

TEST_F(ConnectorTest, PortsAndWhatTheyAreConnectedTo) {
  const std::string connection_file = File("PROJNCN");
  // Opened by the test first, so that the sessions inside Connect find the file already in use and
  // must leave it open when they end.
  ASSERT_TRUE(pl::core::OpenFileForWriting(connection_file).ok());
  ASSERT_EQ(discharge_->Connect(project_.get(), *inlet_, 9), 1);
  EXPECT_TRUE(pl::core::IsFileOpen(connection_file)) << "the caller's open file stays open";
  ASSERT_TRUE(pl::core::CloseFile(connection_file).ok());

  CplConnectorInfoNode* own = discharge_->GetInfoNode();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->Connection(), 9u);
  EXPECT_STREQ(own->Type(), "Discharge");

  std::unique_ptr<TList<CplConnectorInfoNode>> ports(pump_->GetConnectors(PL_DIRECTION_EITHER, 0, nullptr));
  ASSERT_TRUE(ports);
  EXPECT_EQ(ports->GetLength(), 2u) << "Suction and Discharge";
  // The second argument 1 narrows the list to connected ports: two ports with 0, then Discharge
  // alone.
  ports.reset(pump_->GetConnectors(PL_DIRECTION_EITHER, 1, nullptr));
  ASSERT_TRUE(ports);
  ASSERT_EQ(ports->GetLength(), 1u);
  EXPECT_STREQ(ports->ItemAt(0)->Name(), "Discharge");

  std::unique_ptr<TList<CplConnectorInfoNode>> far_ends(
      pump_->GetConnectedObjects(PL_DIRECTION_EITHER, nullptr, "DISCHARGE"));
  ASSERT_TRUE(far_ends);
  ASSERT_EQ(far_ends->GetLength(), 1u);
  EXPECT_STREQ(far_ends->ItemAt(0)->ObjectName(), "VT  STORAGE   T-1");
  // With no far end, GetConnectedObjects gives null, whereas GetConnectors gives an empty list, as
  // checked at the end of this test.
  EXPECT_EQ(pump_->GetConnectedObjects(PL_DIRECTION_EITHER, nullptr, "Suction"), nullptr);
  EXPECT_EQ(drum_->GetConnectedObjects(PL_DIRECTION_EITHER, nullptr, nullptr), nullptr);

  EXPECT_EQ(pump_->HasConnectedConnector("Discharge"), 1);
  EXPECT_EQ(pump_->HasConnectedConnector("Suction"), 0);
  EXPECT_EQ(pump_->AddConnector("Suction"), 0) << "recorded already";
  EXPECT_EQ(pump_->GetConnector("Drain", 0), nullptr);
  // Built directly because GetConnector returns null for an unrecorded port. Delete then stops at
  // its Exists check and returns 0.
  CplConnector drain(pump_.get(), "Drain", 0);
  EXPECT_EQ(drain.IsValid(), 0);
  EXPECT_EQ(drain.Delete(), 0) << "a port that is not recorded";

  std::unique_ptr<TList<CplConnectorInfoNode>> none(drum_->GetConnectors(PL_DIRECTION_EITHER, 1, nullptr));
  ASSERT_TRUE(none);
  EXPECT_EQ(none->GetLength(), 0u);
}

TEST_F(ConnectorTest, LongPortListsAreReadWhole) {
  // More than 65,536 characters of port names.
  constexpr int kCount = 100;
  const std::string padding(700, 'n');
  // The names come to 100 x 700 characters of padding plus 190 digits (10 of one digit, 90 of
  // two), 70,190 in all.
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(drum_->AddConnector((padding + std::to_string(i)).c_str()), 1) << i;
  std::unique_ptr<TList<CplConnectorInfoNode>> ports(drum_->GetConnectors(PL_DIRECTION_EITHER, 0, nullptr));
  ASSERT_TRUE(ports);
  // The extra one is the Inlet from SetUp. It is recorded first, so index 100 holds the last added
  // name, the one ending in 99.
  ASSERT_EQ(ports->GetLength(), static_cast<unsigned long>(kCount + 1));
  EXPECT_EQ(std::string(ports->ItemAt(kCount)->Name()), padding + std::to_string(kCount - 1));
  EXPECT_EQ(drum_->HasConnector((padding + "99").c_str()), 1);
}

TEST_F(ConnectorTest, DeletingAComponentDisconnectsItsPartner) {
  ASSERT_EQ(discharge_->Connect(project_.get(), *inlet_, 3), 1);
  // Deleting the tank has to clear three things: the half in the pump's record, the tank's own
  // entry in the connection file, and its slot in the area.
  EXPECT_EQ(tank_->Delete(), 1);
  EXPECT_EQ(discharge_->IsConnected(), 0) << "the pump's half went with the tank";
  EXPECT_FALSE(HasObject("PROJNCN", "VT  STORAGE   T-1"));
  EXPECT_EQ(Slot("proj", kSampleArea, "VT  STORAGE   T-1"), "<no slot>");
}

}  // namespace
}  // namespace pl::objecttree::testing
