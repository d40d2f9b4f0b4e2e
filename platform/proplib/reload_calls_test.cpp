/*
 * Checks that IsReloadWrap answers 1 only when the accessor's own directory has both a filled
 * "Input File" in projinfo and the flowsheet list in the case file. PutText writes these step by
 * step, so the answer turns from 0 to 1 within one test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/base.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/test_dir.h"
#include "platform/proplib/proplib.h"

namespace {

using ReloadCallsTest = pl::objstore::testing::StoreTest;

// ASSERT_EQ returns from this helper only, so the calling test goes on after a failed step. The
// test writes projinfo twice, so the steps must also answer 1 when file and object are there
// already.
void PutText(const std::string& file, const char* object, const char* slot, const char* text) {
  if (_pl_ld_32(file.c_str()) == 0) {
    ASSERT_EQ(_pl_ld_22(file.c_str()), 1);
  }
  ASSERT_EQ(_pl_ld_20(file.c_str(), object, ""), 1);
  ASSERT_EQ(_pl_ld_13(file.c_str(), object, slot, text), 1);
  ASSERT_EQ(_pl_ld_34(file.c_str()), 1);
}

TEST_F(ReloadCallsTest, AReloadNeedsAnInputFileAndAReadSimulationInTheAccessorsDirectory) {
  const std::filesystem::path scenario = dir_ / "P" / "BaseCase";
  std::filesystem::create_directories(scenario);
  CplBaseObject project(0, (scenario / "proj").c_str(), "__PROJECT_OBJECT");
  const std::string projinfo = (scenario / "projinfo").string();
  const std::string proc = (scenario / "proc").string();

  EXPECT_EQ(IsReloadWrap(&project, "proc"), 0) << "nothing there";
  PutText(projinfo, "Project Information", "Input File", "");
  // The flowsheet list is in place from here on, so the empty text alone keeps the next answer at
  // 0.
  PutText(proc, "_parent_object_", "FS-1", "");
  EXPECT_EQ(IsReloadWrap(&project, "proc"), 0) << "an empty input file";
  PutText(projinfo, "Project Information", "Input File", "/sim/case.xml");
  EXPECT_EQ(IsReloadWrap(&project, "proc"), 1);
  EXPECT_EQ(IsReloadWrap(&project, "ovrproc"), 0) << "no simulation in that file";
  EXPECT_EQ(IsReloadWrap(nullptr, "proc"), 0);

  // The same files in the current directory count for nothing.
  PutText((dir_ / "projinfo").string(), "Project Information", "Input File", "/sim/case.xml");
  CplBaseObject elsewhere(0, (dir_ / "Q" / "proj").c_str(), "__PROJECT_OBJECT");
  EXPECT_EQ(IsReloadWrap(&elsewhere, "proc"), 0);
}

}  // namespace
