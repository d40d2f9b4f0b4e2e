// Test support of specs decks: decks written card by card with
// each field at its column, and a fixture on the installation's sample
// scenario P1/BaseCase (the area "Area 1" with the pump "DCP CENTRIF
// P-101") with the process-wide template list.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/fs/path_text.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/session/session_test_support.h"
#include "project/templates/cpl_template_list.h"

namespace pl::session::testing {

// A card holding each text at its column (from 1), blanks between.
inline std::string Card(const std::vector<std::pair<std::size_t, std::string>>& fields) {
  std::string card;
  for (const auto& [column, text] : fields) {
    if (card.size() < column - 1) card.resize(column - 1, ' ');
    card.replace(column - 1, text.size(), text);
  }
  return card;
}

// An area's first card, a pipeline area's, and a pump's two cards.
inline std::string AreaCard(const std::string& name) { return Card({{1, "U01"}, {10, name}}); }
inline std::string PipelineAreaCard(const std::string& name) { return Card({{1, "GP1"}, {6, name}}); }
inline std::string PumpCards(const std::string& name, const std::string& description = "Feed pump") {
  return Card({{1, "Q"}, {75, description}}) + "\n" + Card({{1, "DCP "}, {21, "CENTRIF"}, {41, "    1"}, {56, name}});
}

class SpecDeckTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    project_ = OpenSample();
    ASSERT_EQ(project_->IsValid(), 1);
  }
  void TearDown() override {
    project_.reset();
    templates_.reset();
    SessionTest::TearDown();
  }

  // The template list, made once the test's templates are written.
  void LoadTemplates() {
    templates_.reset();
    templates_ = std::make_unique<CplTemplateList>();
  }

  std::unique_ptr<CplProject> OpenSample() {
    return std::make_unique<CplProject>(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
  }
  // A new project of the inch-pound template.
  std::unique_ptr<CplProject> NewProject(const char* name) {
    auto made = std::make_unique<CplProject>(0, name, "BaseCase", 1, "US_IP", nullptr, 0);
    EXPECT_EQ(made->IsValid(), 1) << name;
    return made;
  }

  // The deck of `cards` (one card a line) written to `name` in the test's
  // directory.
  std::string WriteDeck(const std::string& name, const std::vector<std::string>& cards) {
    const std::filesystem::path path = dir_ / name;
    std::ofstream out(path, std::ios::binary);
    for (const std::string& card : cards) out << card << "\n";
    return path.string();
  }

  static std::string TextOf(const std::string& file, const std::string& object, const char* slot) {
    CplGenericObject item(0, file.c_str(), object.c_str(), 0);
    char text[512] = {};
    return item.IsValid() != 0 && item.GetValue(slot, text, sizeof text) != 0 ? text : "<none>";
  }
  static std::string SlotOf(CplProject& project, const std::string& object, const char* slot) {
    return TextOf(project.FnWithPath(), object, slot);
  }
  static bool HasObject(CplProject& project, const std::string& object) {
    return SlotOf(project, object, "__CLASS_ID__") != "<none>";
  }
  // The class of the area shown as `display_name`, 0 when there is none.
  static unsigned long AreaClass(CplProject& project, const std::string& display_name) {
    for (const unsigned long class_id : {155ul, 165ul}) {
      if (CplProjectObject(display_name.c_str(), class_id, project, 0).IsValid() != 0) return class_id;
    }
    return 0;
  }

  std::unique_ptr<CplProject> project_;
  std::unique_ptr<CplTemplateList> templates_;
};

}  // namespace pl::session::testing
