/*
 * Runs ChooseFile against a table of policy answers and checks both the name returned and the
 * record that reached the sink.
 */
#include "platform/ui/file_choice_dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pl::ui {
namespace {

TEST(FileChoiceDialogTest, AnswersOnlyOneOfTheFilesOfferedAndCancelsOtherwise) {
  const std::vector<std::string> offered = {"Old.pzp", "Older.pzp"};
  const struct {
    std::optional<std::string> answer;
    std::string chosen;
  } cases[] = {
      {"Older.pzp", "Older.pzp"},
      {std::nullopt, ""},
      {"../elsewhere/x.pzp", ""},
      {"Missing.pzp", ""},
  };
  for (const auto& c : cases) {
    // Built anew for each case, so records() holds this case's request alone.
    const ScopedFileChoiceRecorder recorder(c.answer);
    EXPECT_EQ(ChooseFile("/arch/P/S", "pzp", offered), c.chosen) << c.answer.value_or("<cancel>");
    ASSERT_EQ(recorder.records().size(), 1u);
    EXPECT_EQ(recorder.records()[0].directory, "/arch/P/S");
    EXPECT_EQ(recorder.records()[0].extension, "pzp");
    EXPECT_EQ(recorder.records()[0].offered, offered);
    EXPECT_EQ(recorder.records()[0].chosen, c.chosen);
  }
  // The recorders are gone and have put the earlier policy back; the silent sink keeps this
  // request off standard error until null restores the default.
  SetFileChoiceSink([](const FileChoiceRecord&) {});
  EXPECT_EQ(ChooseFile("/arch/P/S", "pzp", offered), "") << "without a policy the dialog is cancelled";
  SetFileChoiceSink(nullptr);
}

}  // namespace
}  // namespace pl::ui
