// Test fixture of the object tree: a temporary home laid out from the default
// installation, whose cache holds the sample scenario P1/BaseCase (the area
// "Area 1" with the component "DCP CENTRIF   P-101"), and small ways to read
// its object files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "project/core/object_file_slots.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/testing/home_test.h"

namespace pl::objecttree::testing {

inline constexpr const char* kSampleArea = "__AREA__Area 1 ";
inline constexpr const char* kSampleComponent = "DCP CENTRIF   P-101";

class ObjectTreeTest : public pl::project::testing::InstalledHomeTest {
 protected:
  void SetUp() override {
    InstalledHomeTest::SetUp();
    scenario_ = cache_ / "P1" / "BaseCase";
    project_ = std::make_unique<CplProject>(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
    ASSERT_EQ(project_->IsValid(), 1);
  }
  void TearDown() override {
    project_.reset();
    InstalledHomeTest::TearDown();
  }

  // A file of the scenario, as the object-file store names it.
  std::string File(const char* name) const { return (scenario_ / name).string(); }

  // The text of a slot ("<no object>", "<no slot>" when missing).
  std::string Slot(const char* file, const char* object, const char* slot) const {
    const std::string name = File(file);
    const bool opened = !pl::core::IsFileOpen(name);
    if (opened && !pl::core::OpenFileForReading(name).ok()) return "<no file>";
    std::string text;
    if (!pl::core::ObjectExists(name, object)) {
      text = "<no object>";
    } else {
      text = pl::core::ReadTextOr(name, object, slot, "<no slot>");
    }
    if (opened) pl::IgnoreFailure(pl::core::CloseFile(name), "nothing was written");
    return text;
  }

  bool HasObject(const char* file, const char* object) const { return Slot(file, object, "") != "<no object>"; }

  // Writes text slots into an object of a scenario file (made when missing).
  void Put(const char* file, const char* object, std::initializer_list<std::pair<const char*, const char*>> slots) {
    const std::string name = File(file);
    if (!pl::core::OpenFileForWriting(name).ok()) {
      ASSERT_TRUE(pl::core::CreateObjectFile(name).ok()) << name;
    }
    ASSERT_TRUE(pl::core::CreateObject(name, object).ok()) << object;
    for (const auto& [slot, text] : slots) ASSERT_TRUE(pl::core::PutText(name, object, slot, text).ok()) << slot;
    ASSERT_TRUE(pl::core::SaveAndCloseFile(name).ok());
  }

  std::filesystem::path scenario_;
  std::unique_ptr<CplProject> project_;
};

}  // namespace pl::objecttree::testing
