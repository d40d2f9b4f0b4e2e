// Hierarchy blocks and sub-flowsheets read through a whole import: boundary
// connectors, the parent-object registry, and which sub-flowsheets are walked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/odb.h"
#include "platform/lists/str_list.h"
#include "platform/services/display_mapper.h"
#include "platform/vdb/engine.h"
#include "records/process/VcpConnection.h"
#include "records/process/VcpHierarchy.h"
#include "records/process/VcpUoBlock.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/testing/scenario_test_support.h"
#include "simimport/testing/share_builder.h"

namespace pl::simimport::testing {
namespace {

class HierarchyTest : public ScenarioFixture {
 protected:
  void SetUp() override {
    ScenarioFixture::SetUp();
    pl::vdb::RegisterEngine();
    auto made = ShareBuilder::Create(dir_ / "h.vds");
    ASSERT_TRUE(made.ok()) << made.status().message();
    share_.emplace(std::move(*made));
  }
  void TearDown() override {
    share_.reset();
    DisplayMapper::Close();
    // The share the import left open goes with the test.
    CplSimulationCase(0, nullptr, nullptr, nullptr, PL_SIMULATOR_A);
    ScenarioFixture::TearDown();
  }

  // Saves the share and imports it; `display` names blocks for the user.
  void Import(PL_SIMULATOR_TYPE type, const std::vector<std::pair<std::string, std::string>>& display = {}) {
    ASSERT_TRUE(share_->Save().ok());
    const std::string path = (dir_ / "h.vds").string();
    share_.reset();
    SetSimulator(type);
    ASSERT_EQ(DisplayMapper::OpenCreate(scenario_.string().c_str()), 1);
    for (const auto& [node, text] : display) ASSERT_EQ(DisplayMapper::SetNodeData(node.c_str(), text.c_str()), 1);
    CplSimulationCase sim_case(0, "P1", "BaseCase", path.c_str(), type);
    ASSERT_TRUE(sim_case.Read());
  }

  bool Has(const std::string& object) { return CplODB(0, ProcFile().c_str()).ObjectExists(object.c_str()) != 0; }
  std::string Text(const std::string& object, const char* slot) {
    char text[512] = {};
    if (CplODB(0, ProcFile().c_str()).GetValue(object.c_str(), slot, text, sizeof text) == 0) return "-";
    return text;
  }
  std::vector<std::string> Slots(const std::string& object) {
    CStrList names;
    CplODB(0, ProcFile().c_str()).GetSlots(object.c_str(), names);
    return names.Texts();
  }

  std::optional<ShareBuilder> share_;
};

// IN and a heat stream Q enter H1, OUT leaves it; inside "Simulation" IN2
// runs through M-1 to OUT2. "Economics" holds E-1.
struct HierarchyShare {
  std::string h1, in, out, in2, out2, mixer, economics_block;
};

HierarchyShare FillHierarchy(ShareBuilder& share) {
  VcpFlowsheet& main = share.Main();
  VcpHierarchy h1 = share.Block<VcpHierarchy>(main, "Hierarchy", "H1");
  VcpFlowsheet inside = share.SubFlowsheet(h1, "Simulation");
  VcpFlowsheet economics = share.SubFlowsheet(h1, "Economics");
  VcpUoBlock mixer = share.Block<VcpUoBlock>(inside, "Mixer", "M-1");
  VcpUoBlock cost = share.Block<VcpUoBlock>(economics, "Mixer", "E-1");
  VcpStream in = share.Stream(main, "IN");
  VcpStream heat = share.Stream(main, "Q");
  heat.StreamKind() = 2;
  VcpStream out = share.Stream(main, "OUT");
  VcpStream in2 = share.Stream(inside, "IN2");
  VcpStream out2 = share.Stream(inside, "OUT2");
  share.Connect(in, nullptr, nullptr, &h1, "F");
  share.Connect(heat, nullptr, nullptr, &h1, "Q");
  share.Connect(out, &h1, "P", nullptr, nullptr);
  share.Connect(in2, nullptr, nullptr, &mixer, "F");
  share.Connect(out2, &mixer, "P", nullptr, nullptr);
  h1.InnerFeedStreams().Append(VcpConnection(in.ToConnection()), in2);
  h1.InnerFeedStreams().Append(VcpConnection(heat.ToConnection()), in2);
  h1.InnerProductStreams().Append(VcpConnection(out.FromConnection()), out2);
  return {h1.Guid(), in.Guid(), out.Guid(), in2.Guid(), out2.Guid(), mixer.Guid(), cost.Guid()};
}

TEST_F(HierarchyTest, BoundaryStreamsGetNumberedConnectorsNamedUnderTheHierarchy) {
  struct Case {
    PL_SIMULATOR_TYPE type;
    const char* feed;
    const char* product;
  };
  for (const Case& c : {Case{PL_SIMULATOR_A, "H1.$C-1_in", "H1.$C-2_out"},
                        Case{PL_SIMULATOR_B, "$C-1_in_@H1", "$C-2_out_@H1"}}) {
    SCOPED_TRACE(c.feed);
    if (!share_) {
      auto made = ShareBuilder::Create(dir_ / "h.vds");
      ASSERT_TRUE(made.ok()) << made.status().message();
      share_.emplace(std::move(*made));
    }
    const HierarchyShare ids = FillHierarchy(*share_);
    Import(c.type, {{ids.h1, "H1"}});

    EXPECT_EQ(Text(c.feed, "INLET STREAM"), ids.in);
    EXPECT_EQ(Text(c.feed, "EXIT STREAM"), ids.in2);
    EXPECT_EQ(Text(c.product, "INLET STREAM"), ids.out2);
    EXPECT_EQ(Text(c.product, "EXIT STREAM"), ids.out);
    EXPECT_EQ(Slots(c.feed), (std::vector<std::string>{"INLET STREAM", "EXIT STREAM", "ITEM MODEL", "HIDE DURING MAP"}));
    EXPECT_EQ(Text(c.feed, "ITEM MODEL"), "CONNECT");
    EXPECT_EQ(Text(c.feed, "HIDE DURING MAP"), "Yes");
    const std::vector<std::string> h1_slots = Slots(ids.h1);
    EXPECT_NE(std::find(h1_slots.begin(), h1_slots.end(), c.feed), h1_slots.end());
    EXPECT_NE(std::find(h1_slots.begin(), h1_slots.end(), c.product), h1_slots.end());
    EXPECT_FALSE(Has(c.type == PL_SIMULATOR_A ? "H1.$C-3_in" : "$C-3_in_@H1")) << "the heat stream gets none";
    EXPECT_EQ(Slots("_parent_object_"), (std::vector<std::string>{ids.h1}));
    EXPECT_EQ(Text("_parent_object_", ids.h1.c_str()), ids.h1);
    EXPECT_TRUE(Has(ids.mixer)) << "the sub-flowsheet is walked";
    EXPECT_FALSE(Has(ids.economics_block)) << "\"Economics\" is not";
    DisplayMapper::Close();
    CplSimulationCase(0, nullptr, nullptr, nullptr, PL_SIMULATOR_A);
    std::filesystem::remove(dir_ / "h.vds");
  }
}

TEST_F(HierarchyTest, EverySubFlowsheetButEconomicsIsWalkedOnceAsAFlowsheetOfItsOwn) {
  VcpFlowsheet& main = share_->Main();
  VcpHierarchy h2 = share_->Block<VcpHierarchy>(main, "Hierarchy", "H2");
  share_->SubFlowsheet(h2, "Economics");
  VcpFlowsheet first = share_->SubFlowsheet(h2, "First");
  VcpFlowsheet second = share_->SubFlowsheet(h2, "Second");
  VcpUoBlock in_first = share_->Block<VcpUoBlock>(first, "Mixer", "M-A");
  VcpUoBlock in_second = share_->Block<VcpUoBlock>(second, "Mixer", "M-B");
  // A boundary stream makes the connector flowsheet, named by the first entry.
  VcpStream in = share_->Stream(main, "IN");
  VcpStream inner = share_->Stream(first, "IN-A");
  share_->Connect(in, nullptr, nullptr, &h2, "F");
  h2.InnerFeedStreams().Append(VcpConnection(in.ToConnection()), inner);
  // A plain block's sub-flowsheets, "economics" in any case skipped.
  VcpUoBlock pipe = share_->Block<VcpUoBlock>(main, "Pipe", "PIPE-1");
  VcpFlowsheet left = share_->SubFlowsheet(pipe, "Left");
  VcpFlowsheet right = share_->SubFlowsheet(pipe, "Right");
  VcpFlowsheet costs = share_->SubFlowsheet(pipe, "ECONOMICS");
  VcpUoBlock in_left = share_->Block<VcpUoBlock>(left, "Mixer", "M-L");
  VcpUoBlock in_right = share_->Block<VcpUoBlock>(right, "Mixer", "M-R");
  VcpUoBlock in_costs = share_->Block<VcpUoBlock>(costs, "Mixer", "M-C");
  const std::vector<std::string> read = {in_first.Guid(), in_second.Guid(), in_left.Guid(), in_right.Guid()};
  const std::string skipped = in_costs.Guid();
  Import(PL_SIMULATOR_A);

  for (const std::string& block : read) EXPECT_TRUE(Has(block)) << block;
  EXPECT_FALSE(Has(skipped));
  for (const char* flowsheet : {"First", "Second", "Left", "Right"}) EXPECT_TRUE(Has(flowsheet)) << flowsheet;
}

TEST_F(HierarchyTest, ASubFlowsheetHoldingAnAncestorIsNotReadAgain) {
  VcpFlowsheet& main = share_->Main();
  VcpUoBlock outer = share_->Block<VcpUoBlock>(main, "Pipe", "X");
  VcpFlowsheet sub = share_->SubFlowsheet(outer, "Sub");
  VcpUoBlock inner = share_->Block<VcpUoBlock>(sub, "Pipe", "Y");
  inner.SubFlowsheets().Append("Back", main);
  inner.SubFlowsheets().Append("Again", sub);
  const std::string inner_guid = inner.Guid();
  Import(PL_SIMULATOR_A);
  EXPECT_TRUE(Has(inner_guid));
}

}  // namespace
}  // namespace pl::simimport::testing
