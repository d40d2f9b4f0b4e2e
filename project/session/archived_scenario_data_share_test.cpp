#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/generic_object.h"
#include "project/objecttree/cpl_project.h"
#include "project/session/cpl_archived_scenario.h"
#include "project/session/session_test_support.h"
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
  const pl::simimport::testing::ScopedShareTop none(nullptr);
  scenario.SetDatashareFile("/sims/other.xml");
  EXPECT_EQ(InputFile(), "/sims/other.xml");
  scenario.SetDatashareFile("");
  EXPECT_EQ(InputFile(), "/sims/other.xml");
  scenario.UpdateVeloraDataShare();
  CStrList blocks;
  blocks.Append("B1");
  CStrList ids;
  scenario.FindIds(blocks, ids);
  EXPECT_EQ(ids.GetLength(), 0U);
}

}  // namespace
}  // namespace pl::session
