// Test fixture of the component operations: the installation's sample
// scenario P1/BaseCase, as the host's "project create-demo" leaves a project
// (the area "Area 1" with the pump "DCP CENTRIF   P-101"), grown to three
// components on the installation's reference components and five streams:
//
//   FEED (3305) -> pump Suction;  pump Discharge -> S-1 (3305) -> drum Inlet 1
//   drum Vapor Outlet -> S-2 (3305) -> tower Feed
//   STEAM (3105) -> tower Reflux;  tower Bottoms -> S-3 (3305)
//
// Each component records every port of its reference component and keeps
// its PFD reference ("LIBRARY:SYMBOL" of the table "DWGREF"). The
// stream-to-line mapping is off, as installed. A test that needs a data
// share makes its own.
#pragma once

#include <memory>

#include "project/core/pl_types.h"
#include "project/objecttree/cpl_project.h"
#include "project/testing/home_test.h"

namespace pl::project::testing {

inline constexpr const char* kDemoProject = "P1";
inline constexpr const char* kDemoScenario = "BaseCase";
inline constexpr const char* kDemoArea = "Area 1";
inline constexpr const char* kDemoPump = "DCP CENTRIF   P-101";  // RCPUMP:PUMP
inline constexpr const char* kDemoDrum = "DHT HORIZ DRUMD-1";    // RCDRUM:DRUM
inline constexpr const char* kDemoTower = "DTW TOWER     T-1";   // RCTOWER:TOWER

// Connects `port` of the component `component` to the stream `stream` of
// `stream_class` (made when missing): the stream's "Outlet" feeds an inlet
// port (`direction` 1), an outlet port (2) feeds the stream's "Inlet", under
// the connection `number` (the scenario uses 1 to 7). 1/0.
int ConnectDemoStream(CplProject& project, const char* component, const char* port, const char* stream,
                      unsigned long stream_class, PL_DIRECTION_TYPE direction, unsigned long number);

// Adds the drum, the tower and the streams above to the open sample
// scenario; 1/0.
int MakeDemoScenario(CplProject& project);

class DemoScenarioTest : public InstalledHomeTest {
 protected:
  void SetUp() override {
    InstalledHomeTest::SetUp();
    project_ = std::make_unique<CplProject>(0, kDemoProject, kDemoScenario, 0, nullptr, nullptr, 0);
    ASSERT_EQ(project_->IsValid(), 1);
    ASSERT_EQ(MakeDemoScenario(*project_), 1);
  }
  void TearDown() override {
    project_.reset();
    InstalledHomeTest::TearDown();
  }

  std::unique_ptr<CplProject> project_;
};

}  // namespace pl::project::testing
