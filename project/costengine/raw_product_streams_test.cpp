#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/settings/registry.h"
#include "platform/ui/box_recorder.h"
#include "project/api/pl_api.h"
#include "project/core/object_file_slots.h"
#include "project/costengine/app_tasks.h"
#include "project/testing/home_test.h"

namespace pl::costengine {
namespace {

namespace stdfs = std::filesystem;

class RawProductStreamsTest : public project::testing::InstalledHomeTest {
 protected:
  void SetUp() override {
    InstalledHomeTest::SetUp();
    ASSERT_EQ(plInit("Velora Pelorin"), 1);
    ASSERT_EQ(plLogin(nullptr, nullptr), 1);
  }
  void TearDown() override {
    plTerminate();
    InstalledHomeTest::TearDown();
  }
  static int Basis(const char* unit) {
    std::string text = unit;
    return CplAppTasks::GetUnitBasis(text.data(), 0);
  }

  ui::ScopedBoxRecorder boxes_;
};

TEST_F(RawProductStreamsTest, TheBasisOfARateUnitComesFromThePropertyDatabase) {
  struct Case {
    const char* unit;
    int basis;
  };
  const Case kCases[] = {
      {"M3/H", 1}, {"CF/H", 1}, {"GAL/H", 1}, {"KG/H", 2}, {"LB/H", 2},   {"TONNE/H", 2},
      {"KJ/H", 3}, {"BTU/H", 3}, {"KWH/H", 3}, {"KMOL/H", 0}, {"KG", 0}, {"", 0},
  };
  const std::string database = InstallDir("SystemCacheDir").string() + "/pxprop";
  for (const bool open_before : {false, true}) {
    if (open_before) {
      ASSERT_TRUE(core::OpenFileForReading(database).ok());
    }
    for (const Case& c : kCases) EXPECT_EQ(Basis(c.unit), c.basis) << c.unit;
    // The database is left open exactly when it was open before.
    EXPECT_EQ(core::IsFileOpen(database), open_before);
  }
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(RawProductStreamsTest, WithoutThePropertyDatabaseEveryUnitHasNoBasisAndTheMessageNamesItsPath) {
  const stdfs::path odd = MakeInstallDir("SystemCacheDir", "system %s %n");
  EXPECT_EQ(Basis("KG/H"), 0);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].caption, "Message");
  EXPECT_EQ(boxes_.boxes()[0].text,
            "The program is not installed properly. Could not locate " + odd.string() + "\\pxprop database.");
}

}  // namespace
}  // namespace pl::costengine
