/*
 * Checks the dialog's result and buffers without a choice, with one that fits and with one too
 * long.
 */
#include "platform/ui/project_dialog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ProjectDialogTest, AnswersTheHostsChoiceAndIsCancelledWithoutOne) {
  char project[pl::ui::kProjectDialogNameSize] = "before";
  char scenario[pl::ui::kProjectDialogNameSize] = "before";
  pl::ui::SetProjectChoice(std::nullopt);
  EXPECT_EQ(TqwDlg_ProjScenario(1, project, scenario), 0);
  EXPECT_STREQ(project, "before");

  pl::ui::SetProjectChoice(pl::ui::ProjectChoice{"P1", "Case 2"});
  EXPECT_EQ(TqwDlg_ProjScenario(1, project, scenario), 1);
  EXPECT_STREQ(project, "P1");
  EXPECT_STREQ(scenario, "Case 2");

  // With its terminator the name needs 261 bytes, one too many, so P1 from the call before must
  // remain.
  pl::ui::SetProjectChoice(pl::ui::ProjectChoice{std::string(260, 'p'), "S"});
  EXPECT_EQ(TqwDlg_ProjScenario(1, project, scenario), 0) << "a name that does not fit its buffer";
  EXPECT_STREQ(project, "P1");
  pl::ui::SetProjectChoice(std::nullopt);
}

}  // namespace
