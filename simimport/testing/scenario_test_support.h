// ScenarioFixture: the installed home of the project layer's tests with the
// scenario P1/BaseCase in the cache, ready for an import: its "proc" holds a
// stream the user kept ("S-KEEP", class 705, with slots) and an old block
// ("B-OLD", class 405), and its "projinfo" names the simulator of the
// simulation. Shares made by the test go into its temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "project/core/object_file_slots.h"
#include "project/core/pl_types.h"
#include "project/testing/home_test.h"
#include "simimport/testing/named_shares.h"

namespace pl::simimport::testing {

class ScenarioFixture : public pl::project::testing::InstalledHomeTest {
 protected:
  void SetUp() override {
    InstalledHomeTest::SetUp();
    scenario_ = cache_ / "P1" / "BaseCase";
    ASSERT_TRUE(std::filesystem::is_directory(scenario_)) << scenario_;
    const std::string proc = ProcFile();
    if (!pl::core::OpenFileForWriting(proc).ok()) {
      ASSERT_TRUE(pl::core::CreateObjectFile(proc).ok()) << proc;
    }
    ASSERT_TRUE(pl::core::CreateObject(proc, "S-KEEP").ok());
    ASSERT_TRUE(pl::core::PutText(proc, "S-KEEP", "__CLASS_ID__", "705").ok());
    ASSERT_TRUE(pl::core::PutText(proc, "S-KEEP", "Display Name", "Kept stream").ok());
    ASSERT_TRUE(pl::core::PutNumber(proc, "S-KEEP", "TEMPERATURE", 350.5, "K").ok());
    ASSERT_TRUE(pl::core::CreateObject(proc, "B-OLD").ok());
    ASSERT_TRUE(pl::core::PutText(proc, "B-OLD", "__CLASS_ID__", "405").ok());
    ASSERT_TRUE(pl::core::SaveAndCloseFile(proc).ok());
  }

  std::string ProcFile() const { return (scenario_ / "proc").string(); }

  // Records the simulator in "Input File Format" of "projinfo".
  void SetSimulator(PL_SIMULATOR_TYPE type) {
    const std::string info = (scenario_ / "projinfo").string();
    if (!pl::core::OpenFileForWriting(info).ok()) {
      ASSERT_TRUE(pl::core::CreateObjectFile(info).ok()) << info;
    }
    ASSERT_TRUE(pl::core::EnsureObject(info, "Project Information").ok());
    const char* format = type == PL_SIMULATOR_B ? "Velora TRELIX" : "Flowmar";
    ASSERT_TRUE(pl::core::PutText(info, "Project Information", "Input File Format", format).ok());
    ASSERT_TRUE(pl::core::SaveAndCloseFile(info).ok());
  }

  // The named share written into the test's directory.
  std::filesystem::path Share(const char* name, const char* file) {
    const std::filesystem::path path = dir_ / file;
    const Status made = MakeShare(name, path);
    EXPECT_TRUE(made.ok()) << made.message();
    return path;
  }

  std::filesystem::path scenario_;
};

}  // namespace pl::simimport::testing
