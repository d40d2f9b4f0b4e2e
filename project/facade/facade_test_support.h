// Test fixture of the facade: an empty temporary home with a projects
// directory, and ways to lay down small object files and read them back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/status.h"
#include "project/core/object_file_slots.h"
#include "project/testing/home_test.h"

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

class FacadeTest : public pl::project::testing::HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    projects_ = MakeInstallDir("ProjectsDir", "projects");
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
    ASSERT_TRUE(pl::core::CreateObjectFile(name).ok()) << name;
    for (const ObjectSpec& object : objects) {
      ASSERT_TRUE(pl::core::CreateObject(name, object.name).ok()) << object.name;
      for (const SlotSpec& slot : object.slots) {
        const Status written = slot.number ? pl::core::PutNumber(name, object.name, slot.name, *slot.number, slot.units)
                                           : pl::core::PutText(name, object.name, slot.name, slot.text);
        ASSERT_TRUE(written.ok()) << slot.name;
      }
    }
    ASSERT_TRUE(pl::core::SaveAndCloseFile(name).ok());
  }

  // The text of a slot of an object file (opened for the read when closed).
  static std::string SlotText(const std::filesystem::path& file, const char* object, const char* slot) {
    const std::string name = file.string();
    const bool opened = !pl::core::IsFileOpen(name);
    if (opened && !pl::core::OpenFileForReading(name).ok()) return "<no file>";
    const Result<std::string> text = pl::core::ReadText(name, object, slot);
    if (opened) pl::IgnoreFailure(pl::core::CloseFile(name), "nothing was written");
    return text.ok() ? *text : "<no slot>";
  }

  std::filesystem::path projects_;
};

}  // namespace pl::facade::testing
