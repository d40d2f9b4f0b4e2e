// The flat functions over one cached scenario, on a scenario made from the
// template project of the default installation.
#include <gtest/gtest.h>

#include "project/api/pl_api.h"
#include "project/objecttree/cpl_project.h"
#include "project/session/project_functions.h"
#include "project/session/session_test_support.h"

namespace pl::session {
namespace {

class ProjectFunctionsTest : public testing::SessionTest {
 protected:
  // The base class is set up first. The 1 with the template name creates the scenario; the
  // accessor ends with this function, so each test opens its own with 0.
  void SetUp() override {
    SessionTest::SetUp();
    const CplProject created(0, "P", "S", 1, "US_IP", nullptr, 0);
    ASSERT_EQ(created.IsValid(), 1);
  }
};

TEST_F(ProjectFunctionsTest, NumberedWhenTheNextReportGroupIsAboveZero) {
  const struct {
    double next_group;
    int numbered;
  } cases[] = {{0, 0}, {-3, 0}, {5, 1}};
  // The inner block commits the value and destroys its accessor before plIsProjectNumbered opens
  // another one on the same scenario.
  for (const auto& c : cases) {
    {
      CplProject project(0, "P", "S", 0, nullptr, nullptr, 0);
      ASSERT_EQ(project.IsValid(), 1);
      ASSERT_EQ(project.SetValue("NextNewReportGroupNumber", c.next_group, "", 0), 1);
      project.Commit();
    }
    EXPECT_EQ(plIsProjectNumbered("P", "S"), c.numbered) << c.next_group;
  }
  EXPECT_EQ(plIsProjectNumbered("P", "Missing"), 0);
  EXPECT_EQ(plIsProjectNumbered("", "S"), 0);
}

TEST_F(ProjectFunctionsTest, NoFlagsRenumberAndDisconnectNothing) {
  // The scenario exists and opens, so the 0 comes from falling past the three flag tests in
  // plRenumberProject.
  EXPECT_EQ(plRenumberProject("P", "S", 0, 0), 0);
  CplProject project(0, "P", "S", 0, nullptr, nullptr, 0);
  ASSERT_EQ(project.IsValid(), 1);
  EXPECT_EQ(DisconnectStreamapi(&project, "S1", 3005, 0, 0), 0);
}

}  // namespace
}  // namespace pl::session
