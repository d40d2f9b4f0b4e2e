/*
 * Checks which file a CplSysODB names and who closes it. The fixture gives the settings a home
 * inside the test's own directory, so "SystemCacheDir" is unset until a test sets it.
 */
#include "platform/base/sys_odb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/objstore/open_files.h"
#include "platform/objstore/test_dir.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"

namespace {

class SysOdbTest : public pl::objstore::testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ASSERT_TRUE(pl::settings::SetHome((dir_ / "home").string()).ok());
  }
  void TearDown() override {
    // The home is cleared before the base fixture is torn down, the reverse of the order in SetUp.
    pl::settings::ClearHome();
    StoreTest::TearDown();
  }
  bool IsOpen(const std::string& file) { return pl::objstore::OpenFiles::Instance().IsOpen(file); }
};

TEST_F(SysOdbTest, WithoutASystemDirectoryNoFileIsNamedOrOpened) {
  // A bare "pxprop" of the current directory is not the system's.
  ASSERT_EQ(CplODB(0, "pxprop", 1).Exists(), 1);
  CplSysODB database(0, "pxprop");
  EXPECT_STREQ(database.DB(), "");
  EXPECT_EQ(database.Exists(), 0);
  EXPECT_EQ(database.Open(0), 0);
}

TEST_F(SysOdbTest, TheFileLiesInTheSystemDirectoryAndIsClosedOnlyByWhoOpenedIt) {
  const std::string system = (dir_ / "system").string();
  ASSERT_EQ(PlRegSetInstallDir("SystemCacheDir", system.c_str()), 1);
  const std::string file = system + "\\pxprop";
  EXPECT_STREQ(CplSysODB(0, "pxprop").DB(), file.c_str());
  // The path is named although the directory does not exist yet; existence is a separate question.
  EXPECT_EQ(CplSysODB(0, "pxprop").Exists(), 0);

  std::filesystem::create_directory(dir_ / "system");
  ASSERT_EQ(CplODB(0, file.c_str(), 1).Exists(), 1);
  // With the file already open through `before`, it must still be open after `database` is gone;
  // otherwise the destructor of `database` must close it.
  for (const bool open_before : {false, true}) {
    CplODB before(0, file.c_str());
    if (open_before) {
      ASSERT_EQ(before.Open(0), 1);
    }
    {
      CplSysODB database(7, "pxprop");
      ASSERT_EQ(database.Exists(), 1);
      ASSERT_EQ(database.Open(0), 1);
      EXPECT_TRUE(IsOpen(file));
    }
    EXPECT_EQ(IsOpen(file), open_before) << open_before;
  }
}

}  // namespace
