/*
 * Keeps the host's choice in one process-wide optional and copies it into the caller's buffers on
 * each call, until the host replaces it.
 */
#include "platform/ui/project_dialog.h"

#include <cstring>

namespace pl::ui {
namespace {

std::optional<ProjectChoice>& Choice() {
  static std::optional<ProjectChoice> choice;
  return choice;
}

}  // namespace

void SetProjectChoice(std::optional<ProjectChoice> choice) { Choice() = std::move(choice); }

}  // namespace pl::ui

int TqwDlg_ProjScenario(int /*mode*/, char* project, char* scenario) {
  const auto& choice = pl::ui::Choice();
  if (!choice || project == nullptr || scenario == nullptr) return 0;
  // Both sizes are checked before either copy, so no buffer is filled alone; 259 characters still
  // fit.
  if (choice->project.size() >= pl::ui::kProjectDialogNameSize ||
      choice->scenario.size() >= pl::ui::kProjectDialogNameSize) {
    return 0;
  }
  std::memcpy(project, choice->project.c_str(), choice->project.size() + 1);
  std::memcpy(scenario, choice->scenario.c_str(), choice->scenario.size() + 1);
  return 1;
}
