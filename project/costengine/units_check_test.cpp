#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/message_box.h"
#include "project/api/pl_api.h"
#include "project/core/current_project.h"
#include "project/core/object_file_slots.h"
#include "project/costengine/app_tasks.h"
#include "project/objecttree/cpl_project.h"
#include "project/testing/home_test.h"

namespace pl::costengine {
namespace {

// Answers each box by the next step of a script, which may first do what a
// user would do while the box is up; records the boxes. The default button
// once the script is done.
class ScriptedUser {
 public:
  using Step = std::function<int()>;
  explicit ScriptedUser(std::vector<Step> steps)
      : steps_(steps.begin(), steps.end()),
        previous_sink_(ui::SetMessageBoxSink([this](const ui::MessageBoxRecord& box) { boxes_.push_back(box); })),
        previous_policy_(ui::SetMessageBoxPolicy([this](const ui::MessageBoxRecord& box) {
          if (steps_.empty()) return box.default_answer;
          const Step step = steps_.front();
          steps_.pop_front();
          return step();
        })) {}
  ~ScriptedUser() {
    ui::SetMessageBoxSink(previous_sink_);
    ui::SetMessageBoxPolicy(previous_policy_);
  }
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;

  const std::vector<ui::MessageBoxRecord>& boxes() const { return boxes_; }

 private:
  std::deque<Step> steps_;
  std::vector<ui::MessageBoxRecord> boxes_;
  ui::BoxSink previous_sink_;
  ui::BoxPolicy previous_policy_;
};

// The sample project P1 whose simulation uses the units KG and M, with
// only KG defined in its simulator-units file.
class UnitsCheckTest : public project::testing::InstalledHomeTest {
 protected:
  void SetUp() override {
    InstalledHomeTest::SetUp();
    ASSERT_EQ(plInit("Velora Pelorin"), 1);
    ASSERT_EQ(plLogin(nullptr, nullptr), 1);
    ASSERT_EQ(facade::SetCurrentProjectScenario("P1", "BaseCase"), 1);
    project_ = std::make_unique<CplProject>(1, "P1", "BaseCase", 0, nullptr, nullptr, 0);
    ASSERT_EQ(project_->IsValid(), 1);
    for (const char* unit : {"KG", "M"}) Put("proc", "_units_object_", unit);
    Put("ZYRUNTUN", "definitions object name", "KG");
  }
  void TearDown() override {
    project_.reset();
    plTerminate();
    InstalledHomeTest::TearDown();
  }

  // A slot written and saved at once.
  void Put(const char* file, const char* object, const char* slot) {
    ASSERT_TRUE(core::OpenFileForWriting(file).ok()) << file;
    ASSERT_TRUE(core::PutText(file, object, slot, "").ok());
    ASSERT_TRUE(core::SaveAndCloseFile(file).ok());
  }
  // A definition made in the open units file, as an editor leaves it:
  // written, not yet saved.
  static int DefineWhileAsked(const char* unit) {
    EXPECT_TRUE(core::OpenFileForWriting("ZYRUNTUN").ok());
    EXPECT_TRUE(core::PutText("ZYRUNTUN", "definitions object name", unit, "").ok());
    return IDYES;
  }
  static int Verify() { return CplAppTasks::sim_unit_verify(1, "P1", "BaseCase"); }

  std::unique_ptr<CplProject> project_;
};

TEST_F(UnitsCheckTest, AllUnitsDefinedAskNothingAndAnswerZero) {
  Put("ZYRUNTUN", "definitions object name", "M");
  ScriptedUser user({});
  EXPECT_EQ(Verify(), 0);
  EXPECT_TRUE(user.boxes().empty());
}

TEST_F(UnitsCheckTest, AReloadThatCompletesTheUnitsAnswersOne) {
  ScriptedUser user({[] { return DefineWhileAsked("M"); }});
  EXPECT_EQ(Verify(), 1);
  ASSERT_EQ(user.boxes().size(), 1u);
  const ui::MessageBoxRecord& box = user.boxes()[0];
  EXPECT_EQ(box.caption, "WARNING!! Undefined Simulator units");
  EXPECT_EQ(box.icon, ui::BoxIcon::kError);
  EXPECT_EQ(box.buttons, (std::vector<int>{IDYES, IDNO}));
  EXPECT_EQ(box.text,
            "Some Simulator Units of measure are undefined.\n\n  Note that if the undefined units are for flowrate, "
            "duty \ntemperature, pressure, or density values then results may be invalid.\n\nDo you wish to define "
            "Simulator Units now?\n");
  EXPECT_LT(box.text.size(), 256u);
}

TEST_F(UnitsCheckTest, TheQuestionComesAgainOnlyWhileTheUnitsFileChanges) {
  {
    // A host that always answers Yes is asked once when nothing changes.
    ScriptedUser user({[] { return IDYES; }, [] { return IDYES; }, [] { return IDYES; }});
    EXPECT_EQ(Verify(), 0);
    EXPECT_EQ(user.boxes().size(), 1u);
  }
  {
    // A definition that still leaves one missing is asked about again.
    Put("proc", "_units_object_", "BTU");
    ScriptedUser user({[] { return DefineWhileAsked("M"); }, [] { return IDNO; }});
    EXPECT_EQ(Verify(), 0);
    EXPECT_EQ(user.boxes().size(), 2u);
  }
  {
    ScriptedUser user({[] { return IDNO; }});
    EXPECT_EQ(Verify(), 0);
    EXPECT_EQ(user.boxes().size(), 1u);
  }
}

}  // namespace
}  // namespace pl::costengine
