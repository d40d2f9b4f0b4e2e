// Test fixtures of the project layer: a temporary home the settings point
// at, and everything a test may make current (object files, project,
// scenario, archive location, home, working directory) put back afterwards.
//   HomeTest           an empty home; the test registers the directories it needs.
//   InstalledHomeTest  the default installation laid out in the home, its
//                      archive being the current project location.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/project_path.h"
#include "platform/fs/test_files.h"
#include "platform/installation/layout.h"
#include "platform/objstore/open_files.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"

namespace pl::project::testing {

class HomeTest : public pl::fs::testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    home_ = dir_ / "home";
    ASSERT_TRUE(pl::settings::SetHome(home_.string()).ok());
  }
  void TearDown() override {
    pl::IgnoreFailure(pl::objstore::OpenFiles::Instance().CloseAll(), "only clears the table for the next test");
    CplProjectPath::SetProject(nullptr);
    CplProjectPath::SetScenario(nullptr);
    CplProjectPath::SetArchiveLocation(nullptr);
    pl::settings::ClearHome();
  }

  // `relative` under the test's directory, created and registered as the
  // installation directory `key`.
  std::filesystem::path MakeInstallDir(const char* key, const std::string& relative) {
    const std::filesystem::path path = dir_ / relative;
    std::filesystem::create_directories(path);
    EXPECT_EQ(PlRegSetInstallDir(key, path.c_str()), 1) << key;
    return path;
  }

  // The installation directory registered under `key`.
  static std::filesystem::path InstallDir(const char* key) {
    char dir[512] = {};
    EXPECT_EQ(PlRegGetInstallDir(key, dir, sizeof dir), 1) << key;
    return dir;
  }

  std::filesystem::path home_;
};

class InstalledHomeTest : public HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    const Status laid = pl::installation::LayOut(PL_INSTALLATION_BUILD_DIR, home_.string());
    ASSERT_TRUE(laid.ok()) << laid.message();
    archive_ = InstallDir(PlRegGetProjectArchiveDir());
    cache_ = InstallDir("ProjectsDir");
    ASSERT_EQ(CplProjectPath::SetArchiveLocation(archive_.c_str()), 1);
  }

  std::filesystem::path archive_;  // the project archive, current location
  std::filesystem::path cache_;    // the projects cache
};

}  // namespace pl::project::testing
