/*
 * Exercises the library calls through their public functions and compares CurrentState with what
 * was handed over. The State is shared by the whole process, so each test starts and ends with
 * ResetState; a script or record left behind would change what the next test finds. The tests
 * cover the kept design and stream state, the date texts in both directions, and the scripted
 * answers.
 */
#include "platform/proplib/proplib.h"

#include <gtest/gtest.h>

namespace pl::proplib {
namespace {

TEST(PropertyLibraryTest, KeepsTheDesignCriteriaStateAndRecordsRequests) {
  ResetState();
  EXPECT_EQ(lib_prop_init_set_pxprop_file_name_api(0, "/inst/sys/Pxprop"), 1);
  EXPECT_EQ(Is_pxl_initialized(), 0);
  // An empty file name is refused before the state is touched, so the next check still finds the
  // design criteria stopped.
  EXPECT_EQ(pxl_initialize(3, ""), 0);
  EXPECT_EQ(Is_pxl_initialized(), 0);
  EXPECT_EQ(pxl_initialize(3, "P1\\BaseCase\\DESIGN"), 1);
  EXPECT_EQ(Is_pxl_initialized(), 1);
  EXPECT_EQ(pwd_set_proj_file_security("proj"), 1);
  EXPECT_EQ(ProcRel_Instantiate(), 1);
  // Recorded, though there is no process file to relate.
  EXPECT_EQ(ProcRel_SetProcessRelations(0, "proc", "P1"), 0);
  EXPECT_EQ(ProcRel_Destruct(), 1);
  // Task "size" with both names goes on to RunSizing, which must not fail although the test has
  // made no object file "ZYR10000".
  EXPECT_EQ(pxlhxst_ovr(2, "ovrcomp", "ZYR10000", "size", "", nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(st_prop_Initialize_api(0, "", "BaseCase"), 0);
  EXPECT_EQ(st_prop_Initialize_api(0, "P1", "BaseCase"), 1);
  EXPECT_EQ(plsupd_update_pls_Files("", 0, 0), 0);
  EXPECT_EQ(plsupd_update_pls_Files("/inst/ref", 0, 1), 1);
  // One empty name of the four is enough to refuse, and a refused call leaves no entry, so
  // report_updates holds one line below.
  EXPECT_EQ(plsupd_obpls_update("STD", "Standard Basis Input File", "", "/inst/ref"), 0);
  EXPECT_EQ(plsupd_obpls_update("STD", "Standard Basis Input File", "/inst/adr", "/inst/ref"), 1);

  // A snapshot: the st_prop_terminate call below does not change it, so the check after that call
  // asks CurrentState again.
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

TEST(PropertyLibraryTest, ReportTextsReadAndWriteOneForm) {
  ResetState();
  std::time_t start = 0;
  std::time_t finish = 0;
  std::time_t base = 0;
  ASSERT_EQ(rep_gen_get_time_from_str("07-Mar-2026", &start), 1);
  ASSERT_EQ(rep_gen_get_time_from_str("07-Mar-2027", &finish), 1);
  // A text that does not read leaves `start` alone, which the "07-Mar-2026" written further down
  // relies on.
  EXPECT_EQ(rep_gen_get_time_from_str("7 March 2026", &start), 0);
  ASSERT_EQ(rep_gen_get_time_from_quarter_str("2Q 2026", &base), 1);
  EXPECT_EQ(rep_gen_get_time_from_quarter_str("5Q 2026", &base), 0);
  char text[32];
  ASSERT_EQ(rep_gen_get_time_str(base, text), 1);
  EXPECT_STREQ(text, "01-Apr-2026");
  ASSERT_EQ(rep_gen_get_time_str(start, text), 1);
  EXPECT_STREQ(text, "07-Mar-2026");
  unsigned long days = 0;
  ASSERT_EQ(rep_gen_get_duartion_str(start, finish, &days), 1);
  // No 29 February lies between the two dates.
  EXPECT_EQ(days, 365u);
  EXPECT_EQ(rep_gen_get_file_time_str("/no/such/file", text), 0);
  EXPECT_EQ(CurrentState().calls.front(), "rep_gen_get_time_from_str|07-Mar-2026");
  ResetState();
}

TEST(PropertyLibraryTest, CallsAnswerFromTheScript) {
  ResetState();
  EXPECT_EQ(api_util_main_function(1, "UTIL"), 1);
  SetAnswer("api_util_main_function", 0);
  SetAnswer("SzSSSizing", 7);
  EXPECT_EQ(api_util_main_function(1, "UTIL"), 0);
  EXPECT_EQ(SzSSSizing(1, "ovrcomp", "ZYR10000", "size", "", nullptr, 1, nullptr, nullptr, nullptr), 7);
  EXPECT_EQ(fl_class_classify_fluids_api_wrap(nullptr, nullptr), 1);
  // Both api_util_main_function calls are listed, the one answered 0 too; the double bar is the
  // empty text argument.
  EXPECT_EQ(CurrentState().calls,
            (std::vector<std::string>{"api_util_main_function|1|UTIL", "api_util_main_function|1|UTIL",
                                      "SzSSSizing|1|ovrcomp|ZYR10000|size||1", "fl_class_classify_fluids_api_wrap"}));
  ResetState();
  EXPECT_EQ(api_util_main_function(1, "UTIL"), 1);
  ResetState();
}

}  // namespace
}  // namespace pl::proplib
