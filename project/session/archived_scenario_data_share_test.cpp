/*
 * Runs a scenario's data share operations against real share files and the process-wide share top.
 * Each test first sets that top, to a built share or to null, because the operations act on
 * whatever is open. The results are then read from the scenario's stored input file, the files on
 * disk and the top itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/generic_object.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/data_share_access.h"
#include "project/session/cpl_archived_scenario.h"
#include "project/session/session_test_support.h"
#include "platform/vdb/engine.h"
#include "simimport/testing/named_shares.h"
#include "simimport/testing/scoped_share_top.h"
#include "simimport/testing/share_builder.h"

namespace pl::session {
namespace {

namespace stdfs = std::filesystem;

class DataShareTest : public testing::SessionTest {
 protected:
  std::string InputFile() {
    CplProject project(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
    CplGenericObject information(0, (stdfs::path(project.Path()) / "projinfo").c_str(), "Project Information");
    char text[512] = {};
    return information.GetValue("Input File", text, sizeof text) != 0 ? text : "<none>";
  }
};

TEST_F(DataShareTest, ASimulationFileIsRecordedAsGivenAndItsDataShareFileGoesToTheShare) {
  CplArchivedScenario scenario("P1", "BaseCase");
  const stdfs::path sims = dir_ / "sims";
  stdfs::create_directories(sims);
  auto share = pl::simimport::testing::ShareBuilder::Create(sims / "first.vds");
  ASSERT_TRUE(share.ok()) << share.status().message();
  const pl::simimport::testing::ScopedShareTop open(share->top());

  // The share was built as first.vds. Recording Case.XML keeps that path, capitals included, as
  // the input file, but points the open share at Case.vds beside it, which the later save creates.
  const std::string simulation = (sims / "Case.XML").string();
  scenario.SetDatashareFile(simulation.c_str());
  EXPECT_EQ(InputFile(), simulation);
  scenario.UpdateVeloraDataShare();
  EXPECT_TRUE(stdfs::exists(sims / "Case.vds"));

  // Names that are no block of the share give no identifier.
  CStrList blocks;
  blocks.Append("NO-SUCH-BLOCK");
  CStrList ids;
  scenario.FindIds(blocks, ids);
  EXPECT_EQ(ids.GetLength(), 0U);
}

TEST_F(DataShareTest, WithoutAnOpenShareOnlyTheInputFileIsWritten) {
  CplArchivedScenario scenario("P1", "BaseCase");
  // With a null top the save does nothing and the block lookup returns before it reads a name, so
  // only the recorded input file can change.
  const pl::simimport::testing::ScopedShareTop none(nullptr);
  scenario.SetDatashareFile("/sims/other.xml");
  EXPECT_EQ(InputFile(), "/sims/other.xml");
  // An empty name returns before anything is written, so the earlier path stays.
  scenario.SetDatashareFile("");
  EXPECT_EQ(InputFile(), "/sims/other.xml");
  scenario.UpdateVeloraDataShare();
  CStrList blocks;
  blocks.Append("B1");
  CStrList ids;
  scenario.FindIds(blocks, ids);
  EXPECT_EQ(ids.GetLength(), 0U);
}

TEST_F(DataShareTest, ConnectingOpensTheScenariosInputFileUnlessAShareIsOpen) {
  pl::vdb::RegisterEngine();
  const stdfs::path file = dir_ / "F-A.vds";
  ASSERT_TRUE(pl::simimport::testing::MakeShare("F-A", file).ok());
  CplArchivedScenario scenario("P1", "BaseCase");
  scenario.SetSimulator(PL_SIMULATOR_A);
  const pl::simimport::testing::ScopedShareTop none(nullptr);
  // The scenario has no input file yet, so the connect returns without making a simulation case
  // and the top stays null.
  scenario.ConnectToVeloraDataShare();
  EXPECT_EQ(CplSimulationCase::GetVdbTop(), nullptr) << "no input file named";

  // No share is open here, so this only records the path. The connect then reads it back and opens
  // it through a short-lived case, and the top outlives that case.
  scenario.SetDatashareFile(file.c_str());
  scenario.ConnectToVeloraDataShare();
  IVdbTop* opened = CplSimulationCase::GetVdbTop();
  ASSERT_NE(opened, nullptr);
  std::optional<VcpTopRecord> top = pl::objecttree::datashare::TopRecord(opened);
  ASSERT_TRUE(top);
  VcpFlowsheet main = top->MainFlowsheet();
  EXPECT_NE(main.Blocks().ValueAt("E-100").Record(), nullptr) << "the input file's share";
  // A second connect returns as soon as it finds a top, so the pointer must be the same one.
  scenario.ConnectToVeloraDataShare();
  EXPECT_EQ(CplSimulationCase::GetVdbTop(), opened) << "an open share stays";
  // The share the case opened goes with the test.
  CplSimulationCase(0, nullptr, nullptr, nullptr, PL_SIMULATOR_A);
}

}  // namespace
}  // namespace pl::session
