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

#include "platform/objstore/loader.h"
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

  std::filesystem::path projects_;
};

}  // namespace pl::facade::testing
