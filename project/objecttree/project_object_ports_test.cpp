// Ports of components on their reference components, connection records and
// their rebuilding, on the demo scenario (pump, drum, tower and streams).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "project/objecttree/connector.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/stream.h"
#include "project/testing/demo_scenario.h"

namespace pl::objecttree::testing {
namespace {

using pl::project::testing::ConnectDemoStream;
using pl::project::testing::kDemoDrum;
using pl::project::testing::kDemoPump;
using pl::project::testing::kDemoTower;

// The record slots a sizing round trip rewrites are the component's own.
class RecordedComponent : public CplProjectObject {
 public:
  using CplProjectObject::CplProjectObject;
  using CplProjectObject::GetConnectInfo;
  using CplProjectObject::GetConnectInfoSlots;
};

// Opens the demo project's components and prints their connections as one line of text, so that a
// test compares ports and targets in a single check.
class ComponentPortsTest : public pl::project::testing::DemoScenarioTest {
 protected:
  // The closing 0 opens a component that the scenario already holds; NewComponent passes 1 to
  // create one.
  std::unique_ptr<CplProjectObject> Component(const char* name) {
    return std::make_unique<CplProjectObject>(name, 1705, *project_, 0);
  }
  // The new component is made from a model inside Area 1 and has no connectors until the test adds
  // or connects them.
  std::unique_ptr<CplProjectObject> NewComponent(const char* name, const char* model) {
    CplProjectObject area("Area 1", 155, *project_, 0);
    return std::make_unique<CplProjectObject>(name, 1705, model, area, 1);
  }

  // "port=target" for each connected port of the direction, joined by ",".
  std::string Connections(CplProjectObject& component, PL_DIRECTION_TYPE direction) {
    const std::unique_ptr<TList<CplConnectorInfoNode>> ports(component.GetConnectors(direction, 1, nullptr));
    std::string text;
    for (unsigned long i = 0; ports && i < ports->GetLength(); ++i) {
      const std::unique_ptr<CplConnector> own(ports->ItemAt(i)->InstantiateConnector(*project_, 0));
      CplConnectorInfoNode far_end;
      // A port whose connector or far end cannot be read is left out of the text instead of
      // failing the test.
      if (!own || own->GetConnectedInfo(far_end) == 0) continue;
      text += std::string(text.empty() ? "" : ",") + ports->ItemAt(i)->Name() + "=" + far_end.ObjectName();
    }
    return text;
  }
};

// Covers the choice of a free port, the function of a named port, and the inputs for which both
// answer 0.
TEST_F(ComponentPortsTest, FreePortsAndFunctionsComeFromTheModelsReferenceComponent) {
  const auto drum = Component(kDemoDrum);
  struct Case {
    const char* function;
    PL_DIRECTION_TYPE direction;
    const char* port;  // null: none
  };
  // The drum has several feed inlets and the first is taken, so a FEED request must move on to
  // Inlet 2. The lower-case row shows that the function's case does not matter, and the last two
  // rows show a wrong direction and an empty function.
  const Case cases[] = {
      {"FEED", PL_DIRECTION_IN, "Inlet 2"},  // Inlet 1 carries S-1
      {"feed", PL_DIRECTION_EITHER, "Inlet 2"}, {"LIQUID", PL_DIRECTION_OUT, "Liquid Outlet"},
      {"VAPOR", PL_DIRECTION_OUT, nullptr},  // its only port carries S-2
      {"FEED", PL_DIRECTION_OUT, nullptr},      {"", PL_DIRECTION_IN, nullptr},
  };
  for (const Case& c : cases) {
    char port[512] = "unchanged";
    EXPECT_EQ(drum->SelectFreePort(c.function, port, c.direction), c.port != nullptr ? 1 : 0) << c.function;
    if (c.port != nullptr) {
      EXPECT_STREQ(port, c.port);
    }
  }
  EXPECT_EQ(drum->SelectFreePort("FEED", nullptr, PL_DIRECTION_IN), 0);

  char function[512] = {};
  ASSERT_EQ(drum->GetPortFunction("Inlet 3", function), 1);
  EXPECT_STREQ(function, "FEED");
  EXPECT_EQ(drum->GetPortFunction("Nope", function), 0);
  EXPECT_EQ(drum->GetPortFunction("", function), 0);
  // Inlet 3 is a port the drum knows, but an area is not of the component class, so the answer is
  // 0 before any symbol is opened.
  EXPECT_EQ(CplProjectObject("Area 1", 155, *project_, 0).GetPortFunction("Inlet 3", function), 0);
  char port[512] = {};
  EXPECT_EQ(NewComponent("X-1", "VT  STORAGE")->SelectFreePort("FEED", port, PL_DIRECTION_IN), 0)
      << "a model without drawing reference";
}

// Follows FilterPortsList through its three sources by adding ports first and then changing which
// reference applies.
TEST_F(ComponentPortsTest, PortListsFollowTheStoredReferenceElseTheModelsElseKeepEveryPort) {
  const auto names = [&](CplProjectObject& item, PL_DIRECTION_TYPE direction, const char* function) {
    const std::unique_ptr<TList<CplConnectorInfoNode>> ports(item.GetConnectors(direction, 0, function));
    std::string text;
    for (unsigned long i = 0; ports && i < ports->GetLength(); ++i) {
      text += std::string(text.empty() ? "" : ",") + ports->ItemAt(i)->Name();
    }
    return text;
  };
  // Three ports are recorded, but Seal Flush is not on the pump's symbol, so it is missing from
  // every list below.
  const auto pump = NewComponent("P-2", "DCP CENTRIF");
  ASSERT_EQ(pump->AddConnector("Discharge"), 1);
  ASSERT_EQ(pump->AddConnector("Seal Flush"), 1);
  ASSERT_EQ(pump->AddConnector("Suction"), 1);
  EXPECT_EQ(names(*pump, PL_DIRECTION_EITHER, nullptr), "Discharge,Suction") << "the model's symbol";
  EXPECT_EQ(names(*pump, PL_DIRECTION_IN, "FEED"), "Suction");
  EXPECT_EQ(names(*pump, PL_DIRECTION_OUT, "FEED"), "");
  // The drum's reference on a pump must not turn the pump's ports into a drum's: the list stays as
  // the model's symbol gives it.
  ASSERT_EQ(pump->SetDwgReferenceObject(PL_DWG_PFD, "RCDRUM:DRUM", PL_REF_COMPONENT), 1);
  EXPECT_EQ(names(*pump, PL_DIRECTION_EITHER, nullptr), "Discharge,Suction") << "a stale reference is repaired";

  const auto tank = NewComponent("T-8", "VT  STORAGE");
  ASSERT_EQ(tank->AddConnector("Inlet"), 1);
  ASSERT_EQ(tank->AddConnector("Outlet"), 1);
  // With neither a stored reference nor a model symbol the filter cannot be applied, so even
  // Outlet is listed for an IN and FEED request.
  EXPECT_EQ(names(*tank, PL_DIRECTION_IN, "FEED"), "Inlet,Outlet") << "no symbol at all";
  ASSERT_EQ(tank->AddConnector("Inlet 1"), 1);
  ASSERT_EQ(tank->SetDwgReferenceObject(PL_DWG_PFD, "RCDRUM:DRUM", PL_REF_COMPONENT), 1);
  // Once the drum's symbol is stored on the tank it decides alone: Inlet 1 is on it, while Inlet
  // and Outlet are not and drop out.
  EXPECT_EQ(names(*tank, PL_DIRECTION_EITHER, nullptr), "Inlet 1") << "the stored reference";
}

// Checks the text records made from connections: which ports get one, how the records are numbered
// and what each contains.
TEST_F(ComponentPortsTest, RecordsNameTheStreamsOfConnectedPortsByPosition) {
  const auto drum = Component(kDemoDrum);
  // Inlet 2 leads to a component, Inlet 3 to a stream; the outlet is freed.
  const auto tower = Component(kDemoTower);
  const std::unique_ptr<CplConnector> inlet(drum->GetConnector("Inlet 2", 0));
  const std::unique_ptr<CplConnector> overhead(tower->GetConnector("Overhead", 0));
  ASSERT_EQ(inlet->Connect(project_.get(), *overhead, 50), 1);
  ASSERT_EQ(ConnectDemoStream(*project_, kDemoDrum, "Inlet 3", "S-4", 3305, PL_DIRECTION_IN, 51), 1);
  ASSERT_EQ(drum->DisconnectStreamsofType(*project_, PL_DIRECTION_OUT), 1);
  // A second call finds no outgoing stream and says so with 0, which tells "nothing done" from
  // "disconnected".
  EXPECT_EQ(drum->DisconnectStreamsofType(*project_, PL_DIRECTION_OUT), 0) << "nothing left";

  CStrList names;
  CStrList values;
  EXPECT_EQ(drum->GetConnectedPortsAllInfo(*project_, names, values), 1);
  // The number is the port's position among the inlets, not a running count. Inlet 1 gives 0 and
  // Inlet 3 gives 2; Inlet 2 is passed over because it leads to the tower and not to a stream.
  EXPECT_EQ(names.GetTextList(','), "_in_0_,_in_2_,__STREAMS__IN,__STREAMS__EX");
  // A record holds the stream's name, its kind and the port's function on three lines. The
  // __STREAMS__ entries list the record names of one direction, and the list for the freed outlets
  // is empty.
  const std::vector<std::string> expected = {"S-1\nUSER ADDED PROCESS\nFEED", "S-4\nUSER ADDED PROCESS\nFEED",
                                             "_in_0_\n_in_2_", ""};
  EXPECT_EQ(values.Texts(), expected);

  const auto bare = NewComponent("X-2", "DCP CENTRIF");
  names = CStrList();
  values = CStrList();
  EXPECT_EQ(bare->GetConnectedPortsAllInfo(*project_, names, values), 0) << "no port recorded";
  EXPECT_EQ(names.GetLength(), 0u);
}

// Moves two feeds and one vapor stream to a tower and adds records that are odd on purpose, to
// show which of them lead to a connection.
TEST_F(ComponentPortsTest, RebuildingPutsEachStreamOnTheFirstFreePortOfItsFunction) {
  // The drum's records, taken over by a tower (a model with one feed port).
  const auto drum = Component(kDemoDrum);
  ASSERT_EQ(ConnectDemoStream(*project_, kDemoDrum, "Inlet 2", "S-4", 3305, PL_DIRECTION_IN, 60), 1);
  CStrList names;
  CStrList values;
  ASSERT_EQ(drum->GetConnectedPortsAllInfo(*project_, names, values), 1);
  // The drum gives up its streams before the tower takes them over; the records were read before
  // that, while the connections still existed.
  ASSERT_EQ(drum->DisconnectStreamsofType(*project_, PL_DIRECTION_EITHER), 1);
  EXPECT_EQ(Connections(*drum, PL_DIRECTION_EITHER), "");
  ASSERT_EQ(CplStream("CW", 3105, *project_, 1).IsValid(), 1);

  const auto tower = NewComponent("T-2", "DTW TOWER");
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    ASSERT_EQ(tower->SetValue(names.GetTextAt(i), values.GetTextAt(i), 0), 1);
  }
  // _ex_1_ names the utility stream created above and can be connected. _ex_2_ names a stream that
  // the test never creates, and _ex_3_ lacks the line with the function.
  ASSERT_EQ(tower->SetValue("_ex_1_", "CW\nUSER ADDED UTILITY\nLIQUID", 0), 1);
  ASSERT_EQ(tower->SetValue("_ex_2_", "GONE\nUSER ADDED PROCESS\nVAPOR", 0), 1);
  ASSERT_EQ(tower->SetValue("_ex_3_", "CW\nUSER ADDED PROCESS", 0), 1);
  // Replaces the list copied from the drum. It also holds an empty line and _ex_9_, for which no
  // record is written, and neither may stop the rebuilding.
  ASSERT_EQ(tower->SetValue("__STREAMS__EX", "_ex_0_\n_ex_1_\n\n_ex_2_\n_ex_3_\n_ex_9_", 0), 1);
  EXPECT_EQ(tower->ProcessAllConnections(), 1);

  // Both incoming records ask for FEED, and the tower has one such port. S-1 is listed first and
  // takes it.
  EXPECT_EQ(Connections(*tower, PL_DIRECTION_IN), "Feed=S-1") << "S-4 found no free feed port";
  EXPECT_EQ(Connections(*tower, PL_DIRECTION_OUT), "Overhead=S-2,Bottoms=CW");
  const std::unique_ptr<CplConnector> bottoms(tower->GetConnector("Bottoms", 0));
  CplConnectorInfoNode far_end;
  ASSERT_EQ(bottoms->GetConnectedInfo(far_end), 1);
  EXPECT_EQ(far_end.ClassId(), 3105u);
  EXPECT_EQ(far_end.Connection(), 100000000u);

  // Opens the same component again by name, so the slots are read through a second object and not
  // from the one that wrote them.
  RecordedComponent recorded(tower->ObjectName(), 1705, *project_, 0);
  CStrList slots;
  CStrList texts;
  ASSERT_EQ(recorded.GetConnectInfo(slots, texts), 1);
  // Rebuilding leaves the records in place, including those that led to no connection, and they
  // come in the order of the two lists.
  EXPECT_EQ(slots.GetTextList(','), "_in_0_,_in_1_,_ex_0_,_ex_1_,_ex_2_,_ex_3_,_ex_9_,__STREAMS__IN,__STREAMS__EX");
  EXPECT_STREQ(texts.GetTextAt(1), "S-4\nUSER ADDED PROCESS\nFEED");
  EXPECT_STREQ(texts.GetTextAt(6), "") << "a listed record that is missing";
  EXPECT_EQ(NewComponent("T-3", "DTW TOWER")->ProcessAllConnections(), 0) << "no records";
}

// Class 3105 is that of STEAM, and S-2 and S-3 must survive. The stream itself is deleted, not
// merely disconnected, so opening it again fails.
TEST_F(ComponentPortsTest, DeletingStreamsOfAClassLeavesTheOthersConnected) {
  const auto tower = Component(kDemoTower);
  EXPECT_EQ(tower->DeleteConnectedStreamsofClass(*project_, 3105), 1);
  EXPECT_EQ(CplStream("STEAM", 3105, *project_, 0).IsValid(), 0);
  EXPECT_EQ(Connections(*tower, PL_DIRECTION_EITHER), "Feed=S-2,Bottoms=S-3");
  EXPECT_EQ(CplStream("S-2", 3305, *project_, 0).IsValid(), 1);
}

}  // namespace
}  // namespace pl::objecttree::testing
