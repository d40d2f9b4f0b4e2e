// The fixture of the standard-basis upgrade tests: the item-set fixture's
// scenario "P1/BaseCase" (its "STD" the basis, reset to the template's for
// each case), the template and card-layout lists of an initialised module,
// the scenario as the current directory, and the message boxes and progress
// recorded.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/value_object.h"
#include "platform/fs/files.h"
#include "platform/ui/box_recorder.h"
#include "platform/ui/progress_recorder.h"
#include "project/config/item_set_test_support.h"
#include "project/core/object_file_slots.h"
#include "project/decks/card_parser_array_list.h"
#include "project/templates/cpl_template_list.h"
#include "project/testing/old_scenario.h"

namespace pl::upgrade::testing {

namespace old = pl::project::testing::old_scenario;

class BasisUpdateTest : public pl::config::testing::ItemSetTest {
 protected:
  void SetUp() override {
    ItemSetTest::SetUp();
    templates_ = std::make_unique<CplTemplateList>();
    layouts_ = std::make_unique<CplCardParserArrayList>();
    previous_progress_ = pl::ui::SetProgressSink(progress_);
    ASSERT_TRUE(pl::fs::SetCurrentDirectory(scenario_.string()).ok());
  }
  void TearDown() override {
    pl::ui::SetProgressSink(previous_progress_);
    layouts_.reset();
    templates_.reset();
    ItemSetTest::TearDown();
  }

  // The basis as the template project has it.
  void FreshBasis() const {
    const auto source = InstallDir("TemplateProjectsDir") / "US_IP" / "BaseCase" / "STD";
    ASSERT_TRUE(pl::core::CopyObjectFile(source.string(), std_).ok());
  }

  // The build a step receives for a stamp: unsigned, an unstamped basis
  // arriving as the largest 32-bit number.
  static unsigned long BuildOf(old::Build build) { return build ? static_cast<unsigned long>(*build) : 4294967295UL; }
  static std::string Label(old::Build build) { return build ? std::to_string(*build) : "unstamped"; }

  // A slot's text in any object file (its first line); "<none>" when missing.
  static std::string FileValue(const std::string& file, const char* object, const char* slot) {
    CplValueObject holder(1, file.c_str(), object);
    char text[512] = "";
    if (holder.GetValue(slot, text, sizeof text) == 0) return "<none>";
    const std::string value = text;
    return value.substr(0, value.find('\n'));
  }

  bool Shown(const std::string& line) const {
    return std::find(progress_->shown.begin(), progress_->shown.end(), line) != progress_->shown.end();
  }

  pl::ui::ScopedBoxRecorder boxes_;
  std::shared_ptr<pl::ui::RecordingProgress> progress_ = std::make_shared<pl::ui::RecordingProgress>();

 private:
  std::unique_ptr<CplTemplateList> templates_;
  std::unique_ptr<CplCardParserArrayList> layouts_;
  std::shared_ptr<pl::ui::ProgressSink> previous_progress_;
};

}  // namespace pl::upgrade::testing
