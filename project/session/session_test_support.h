// Test fixture of project sessions: the default installation laid out in a
// temporary home, with its archive as the current project location; the
// current directory, the open object files and the current project are put
// back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/base/project_path.h"
#include "platform/fs/files.h"
#include "platform/fs/temp.h"
#include "platform/installation/layout.h"
#include "platform/objstore/open_files.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"

namespace pl::session::testing {

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto made = pl::fs::TempDirectory::Create("pl_session_test");
    ASSERT_TRUE(made.ok()) << made.status().message();
    temp_.emplace(std::move(*made));
    home_ = temp_->path() / "home";
    ASSERT_TRUE(pl::installation::LayOut(PL_INSTALLATION_BUILD_DIR, home_.string()).ok());
    ASSERT_TRUE(pl::settings::SetHome(home_.string()).ok());
    archive_ = InstallDir(PlRegGetProjectArchiveDir());
    cache_ = InstallDir("ProjectsDir");
    ASSERT_EQ(CplProjectPath::SetArchiveLocation(archive_.c_str()), 1);
  }
  void TearDown() override {
    pl::objstore::OpenFiles::Instance().CloseAll();
    CplProjectPath::SetProject(nullptr);
    CplProjectPath::SetScenario(nullptr);
    CplProjectPath::SetArchiveLocation(nullptr);
    pl::settings::ClearHome();
  }

  static std::filesystem::path InstallDir(const char* key) {
    char dir[512] = {};
    EXPECT_EQ(PlRegGetInstallDir(key, dir, sizeof dir), 1) << key;
    return dir;
  }

  pl::fs::CurrentDirectoryGuard cwd_guard_;
  std::optional<pl::fs::TempDirectory> temp_;
  std::filesystem::path home_;
  std::filesystem::path archive_;
  std::filesystem::path cache_;
};

}  // namespace pl::session::testing
