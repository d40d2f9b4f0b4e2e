#include "platform/proplib/proplib.h"

#include <gtest/gtest.h>

namespace pl::proplib {
namespace {

TEST(PropertyLibraryTest, KeepsTheDesignCriteriaStateAndRecordsRequests) {
  ResetState();
  EXPECT_EQ(lib_prop_init_set_pxprop_file_name_api(0, "/inst/sys/Pxprop"), 1);
  EXPECT_EQ(Is_pxl_initialized(), 0);
  EXPECT_EQ(pxl_initialize(3, ""), 0);
  EXPECT_EQ(Is_pxl_initialized(), 0);
  EXPECT_EQ(pxl_initialize(3, "P1\\BaseCase\\DESIGN"), 1);
  EXPECT_EQ(Is_pxl_initialized(), 1);
  EXPECT_EQ(pwd_set_proj_file_security("proj"), 1);
  EXPECT_EQ(ProcRel_Instantiate(), 1);
  EXPECT_EQ(ProcRel_SetProcessRelations(0, "proc", "P1"), 1);
  EXPECT_EQ(ProcRel_Destruct(), 1);
  EXPECT_EQ(pxlhxst_ovr(2, "ovrcomp", "ZYR10000", "size", "", nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(st_prop_Initialize_api(0, "", "BaseCase"), 0);
  EXPECT_EQ(st_prop_Initialize_api(0, "P1", "BaseCase"), 1);
  EXPECT_EQ(plsupd_update_pls_Files("", 0, 0), 0);
  EXPECT_EQ(plsupd_update_pls_Files("/inst/ref", 0, 1), 1);
  EXPECT_EQ(plsupd_obpls_update("STD", "Standard Basis Input File", "", "/inst/ref"), 0);
  EXPECT_EQ(plsupd_obpls_update("STD", "Standard Basis Input File", "/inst/adr", "/inst/ref"), 1);

  State state = CurrentState();
  EXPECT_EQ(state.pxprop_file, "/inst/sys/Pxprop");
  EXPECT_EQ(state.design_user, 3u);
  EXPECT_EQ(state.design_file, "P1\\BaseCase\\DESIGN");
  EXPECT_EQ(state.secured_files, std::vector<std::string>{"proj"});
  EXPECT_EQ(state.process_relations, std::vector<std::string>{"proc|P1"});
  EXPECT_FALSE(state.process_relations_open);
  ASSERT_EQ(state.sizing_requests.size(), 1u);
  EXPECT_EQ(state.sizing_requests[0].mode, 2);
  EXPECT_EQ(state.sizing_requests[0].file, "ovrcomp");
  EXPECT_EQ(state.sizing_requests[0].task, "size");
  EXPECT_TRUE(state.stream_properties_started);
  EXPECT_EQ(state.stream_properties_scenario, "P1|BaseCase");
  EXPECT_EQ(state.report_refreshes, std::vector<std::string>{"/inst/ref|0|1"});
  EXPECT_EQ(state.report_updates, std::vector<std::string>{"STD|Standard Basis Input File|/inst/adr|/inst/ref"});
  EXPECT_EQ(st_prop_terminate(), 1);
  EXPECT_FALSE(CurrentState().stream_properties_started);

  EXPECT_EQ(pxl_terminate(), 1);
  EXPECT_EQ(Is_pxl_initialized(), 0);
  ResetState();
}

}  // namespace
}  // namespace pl::proplib
