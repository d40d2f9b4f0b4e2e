// Hierarchy blocks and sub-flowsheets read through a whole import: boundary
// connectors, the parent-object registry, and which sub-flowsheets are walked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/display_mapper.h"
#include "records/process/VcpConnection.h"
#include "records/process/VcpHierarchy.h"
#include "records/process/VcpUoBlock.h"
#include "simimport/testing/import_test_support.h"
#include "simimport/testing/share_fillers.h"

namespace pl::simimport::testing {
namespace {

class HierarchyTest : public ImportFixture {
 protected:
  // The base goes first because the display mapper is opened on the scenario path, which the base
  // fixture provides.
  void SetUp() override {
    ImportFixture::SetUp();
    ASSERT_EQ(DisplayMapper::OpenCreate(scenario_.string().c_str()), 1);
  }
  void TearDown() override {
    // Closed before the base fixture is torn down, in the reverse of the order in SetUp.
    DisplayMapper::Close();
    ImportFixture::TearDown();
  }

  // One text row as the dump prints it, so expected dumps can be put together from slot and value.
  static std::string Line(const std::string& slot, const std::string& text) {
    return "  \"" + slot + "\" text \"" + text + "\"\n";
  }
};

// Follows one feed and one product across the boundary of H1, once for each form of connector
// name.
TEST_F(HierarchyTest, BoundaryStreamsGetNumberedConnectorsNamedUnderTheHierarchy) {
  struct Case {
    PL_SIMULATOR_TYPE type;
    const char* feed;
    const char* product;
  };
  // Both rounds expect numbers 1 and 2, so the connector count must start anew with each import.
  for (const Case& c : {Case{PL_SIMULATOR_A, "H1.$C-1_in", "H1.$C-2_out"},
                        Case{PL_SIMULATOR_B, "$C-1_in_@H1", "$C-2_out_@H1"}}) {
    SCOPED_TRACE(c.feed);
    SetSimulator(c.type);
    // Declared outside the callback, since the GUIDs are filled in while the share is built but
    // compared after the import.
    HierarchyH1 ids;
    ASSERT_TRUE(Import(
        [&](ShareBuilder& share) {
          ids = FillHierarchyH1(share);
          // The hierarchy's object is found under its GUID; this entry ties that GUID to H1, the
          // text the connector names carry.
          DisplayMapper::SetNodeData(ids.h1.c_str(), "H1");
        },
        c.type));

    // The feed enters from the outer stream and leaves into the inner one; the product below has
    // the two roles swapped.
    EXPECT_EQ(Object(c.feed), Line("EXIT STREAM", ids.inner_feed) + Line("HIDE DURING MAP", "Yes") +
                                  Line("INLET STREAM", ids.feed) + Line("ITEM MODEL", "CONNECT"));
    EXPECT_EQ(Object(c.product), Line("EXIT STREAM", ids.product) + Line("HIDE DURING MAP", "Yes") +
                                     Line("INLET STREAM", ids.inner_product) + Line("ITEM MODEL", "CONNECT"));
    // The rest of the hierarchy's dump is not fixed here; only the two connector slots, which have
    // empty text, are searched for.
    const std::string h1 = Object(ids.h1);
    EXPECT_NE(h1.find(Line(c.feed, "")), std::string::npos) << h1;
    EXPECT_NE(h1.find(Line(c.product, "")), std::string::npos) << h1;
    EXPECT_EQ(dump_.find("$C-3"), std::string::npos) << "the heat stream gets no connector";
    EXPECT_EQ(Object("_parent_object_"), Line(ids.h1, ids.h1));
    EXPECT_TRUE(Has(ids.mixer)) << "the sub-flowsheet is walked";
    EXPECT_FALSE(Has(ids.economics_block)) << "\"Economics\" is not";
  }
}

// Covers both a hierarchy and a plain block with several sub-flowsheets. Each holds one mixer,
// whose object shows whether that sub-flowsheet was walked.
TEST_F(HierarchyTest, EverySubFlowsheetButEconomicsIsWalkedOnceAsAFlowsheetOfItsOwn) {
  std::string read[4];
  std::string skipped;
  ASSERT_TRUE(Import([&](ShareBuilder& share) {
    VcpFlowsheet& main = share.Main();
    VcpHierarchy h2 = share.Block<VcpHierarchy>(main, "Hierarchy", "H2");
    // As the first entry it also lends its name to the connector flowsheet, and First and Second
    // must be walked all the same.
    share.SubFlowsheet(h2, "Economics");
    VcpFlowsheet first = share.SubFlowsheet(h2, "First");
    VcpFlowsheet second = share.SubFlowsheet(h2, "Second");
    read[0] = share.Block<VcpUoBlock>(first, "Mixer", "M-A").Guid();
    read[1] = share.Block<VcpUoBlock>(second, "Mixer", "M-B").Guid();
    // A boundary stream makes the connector flowsheet, named by the first entry.
    VcpStream in = share.Stream(main, "IN");
    VcpStream inner = share.Stream(first, "IN-A");
    share.Connect(in, nullptr, nullptr, &h2, "F");
    // The key has to be the outer stream's inlet connection, because ReadBoundary looks up the
    // inner stream by the connection it finds on the hierarchy.
    h2.InnerFeedStreams().Append(VcpConnection(in.ToConnection()), inner);
    // A plain block's sub-flowsheets, "economics" in any case skipped.
    VcpUoBlock pipe = share.Block<VcpUoBlock>(main, "Pipe", "PIPE-1");
    VcpFlowsheet left = share.SubFlowsheet(pipe, "Left");
    VcpFlowsheet right = share.SubFlowsheet(pipe, "Right");
    VcpFlowsheet costs = share.SubFlowsheet(pipe, "ECONOMICS");
    read[2] = share.Block<VcpUoBlock>(left, "Mixer", "M-L").Guid();
    read[3] = share.Block<VcpUoBlock>(right, "Mixer", "M-R").Guid();
    skipped = share.Block<VcpUoBlock>(costs, "Mixer", "M-C").Guid();
  }));

  for (const std::string& block : read) EXPECT_TRUE(Has(block)) << block;
  EXPECT_FALSE(Has(skipped));
  // The walked sub-flowsheets have objects too, found under their entry names.
  for (const char* flowsheet : {"First", "Second", "Left", "Right"}) EXPECT_TRUE(Has(flowsheet)) << flowsheet;
}

// Main holds X, X holds Sub, Sub holds Y, and Y points back to both Main and Sub. Following either
// entry would lead round to Y again, so the import has to end although the records form a loop.
TEST_F(HierarchyTest, ASubFlowsheetHoldingAnAncestorIsNotReadAgain) {
  std::string inner_guid;
  ASSERT_TRUE(Import([&](ShareBuilder& share) {
    VcpUoBlock outer = share.Block<VcpUoBlock>(share.Main(), "Pipe", "X");
    VcpFlowsheet sub = share.SubFlowsheet(outer, "Sub");
    VcpUoBlock inner = share.Block<VcpUoBlock>(sub, "Pipe", "Y");
    inner.SubFlowsheets().Append("Back", share.Main());
    inner.SubFlowsheets().Append("Again", sub);
    inner_guid = inner.Guid();
  }));
  EXPECT_TRUE(Has(inner_guid));
}

// Sub-flowsheets nested deeper than the stack bears are not read: the walk
// stops 64 levels below the main flowsheet.
TEST_F(HierarchyTest, SubFlowsheetsAreReadSixtyFourLevelsDeepAtMost) {
  // The index is the depth: guids[0] belongs to the block in the main flowsheet, guids[1] to the
  // block one level below.
  std::vector<std::string> guids;
  ASSERT_TRUE(Import([&](ShareBuilder& share) {
    VcpFlowsheet flowsheet = share.Main();
    // Goes far beyond the limit, so the walk has to stop by itself and not for want of records.
    for (int level = 0; level < 500; ++level) {
      VcpHierarchy block = share.Block<VcpHierarchy>(flowsheet, "Hierarchy", ("H" + std::to_string(level)).c_str());
      guids.push_back(block.Guid());
      // The next block is filed in this new sub-flowsheet, which makes the nesting one level
      // deeper on each pass.
      flowsheet = share.SubFlowsheet(block, "Simulation");
    }
  }));
  EXPECT_TRUE(Has(guids[64])) << "64 levels below the main flowsheet";
  // The block at level 65 is the first one left out, which fixes the limit exactly together with
  // the line above.
  EXPECT_FALSE(Has(guids[65]));
}

}  // namespace
}  // namespace pl::simimport::testing
