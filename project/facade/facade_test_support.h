// Test fixture of the facade: a temporary home holding the settings and the
// installation directories, and a way to lay down small object files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/project_path.h"
#include "platform/fs/files.h"
#include "platform/fs/test_files.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/open_files.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"

namespace pl::facade::testing {

// One slot to write: a text, or a number with units.
struct SlotSpec {
  std::string name;
  std::string text;
  std::optional<double> number;
  std::string units;
};

inline SlotSpec Text(std::string name, std::string text) { return {std::move(name), std::move(text), {}, {}}; }
inline SlotSpec Number(std::string name, double number, std::string units = {}) {
  return {std::move(name), {}, number, std::move(units)};
}

struct ObjectSpec {
  std::string name;
  std::vector<SlotSpec> slots;
};

class FacadeTest : public pl::fs::testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    home_ = dir_ / "home";
    ASSERT_TRUE(pl::settings::SetHome(home_.string()).ok());
    projects_ = dir_ / "projects";
    std::filesystem::create_directories(projects_);
    ASSERT_EQ(PlRegSetInstallDir("ProjectsDir", projects_.c_str()), 1);
  }
  void TearDown() override {
    pl::IgnoreFailure(pl::objstore::OpenFiles::Instance().CloseAll(), "only clears the table for the next test");
    CplProjectPath::SetProject(nullptr);
    CplProjectPath::SetScenario(nullptr);
    CplProjectPath::SetArchiveLocation(nullptr);
    pl::settings::ClearHome();
  }

  // A directory of the installation, created and registered under `key`.
  std::filesystem::path InstallDir(const char* key, const std::string& relative) {
    const std::filesystem::path path = dir_ / relative;
    std::filesystem::create_directories(path);
    EXPECT_EQ(PlRegSetInstallDir(key, path.c_str()), 1);
    return path;
  }

  // A cache scenario directory under the projects directory.
  std::filesystem::path Scenario(const std::string& project, const std::string& scenario) {
    const std::filesystem::path path = projects_ / project / scenario;
    std::filesystem::create_directories(path);
    return path;
  }

  // Writes an object file (`file` without ".aee") holding the objects given.
  static void MakeObjectFile(const std::filesystem::path& file, const std::vector<ObjectSpec>& objects) {
    const std::string name = file.string();
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(_pl_ld_22(name.c_str()), 1) << name;
    for (const ObjectSpec& object : objects) {
      ASSERT_EQ(_pl_ld_20(name.c_str(), object.name.c_str(), ""), 1) << object.name;
      for (const SlotSpec& slot : object.slots) {
        const int written =
            slot.number ? _pl_ld_12(name.c_str(), object.name.c_str(), slot.name.c_str(), *slot.number,
                                    slot.units.c_str())
                        : _pl_ld_13(name.c_str(), object.name.c_str(), slot.name.c_str(), slot.text.c_str());
        ASSERT_EQ(written, 1) << slot.name;
      }
    }
    ASSERT_EQ(_pl_ld_34(name.c_str()), 1);
  }

  // The text of a slot of an object file (opened for the read when closed).
  static std::string SlotText(const std::filesystem::path& file, const char* object, const char* slot) {
    const std::string name = file.string();
    const bool opened = _pl_ld_57(name.c_str()) == 0;
    if (opened && _pl_ld_31(name.c_str()) == 0) return "<no file>";
    std::string text(kSlotTextBufferSize, '\0');
    const bool read = pl::objstore::ReadSlotText(name.c_str(), object, slot, text.data(), text.size(), "") != 0;
    if (opened) _pl_ld_33(name.c_str());
    if (!read) return "<no slot>";
    text.resize(text.find('\0'));
    return text;
  }

  std::filesystem::path home_;
  std::filesystem::path projects_;
  pl::fs::CurrentDirectoryGuard cwd_guard_;
};

}  // namespace pl::facade::testing
