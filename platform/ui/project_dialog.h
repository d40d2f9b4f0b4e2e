// The property library's dialog in which the user picks a project and a
// scenario of the archive, without a window: it answers the project and
// scenario the host chose beforehand (SetProjectChoice), and is cancelled
// when the host chose none.
#pragma once

#include <optional>
#include <string>

#include "platform/export.h"

// Mode 1 opens a scenario. Fills the 260-byte buffers and answers 1 when a
// choice is set; 0 (buffers untouched) when there is none or a name does not
// fit its buffer.
PL_EXPORT int TqwDlg_ProjScenario(int mode, char* project, char* scenario);

namespace pl::ui {

inline constexpr std::size_t kProjectDialogNameSize = 260;

struct ProjectChoice {
  std::string project;
  std::string scenario;
};

// What the dialog answers from now on; nullopt cancels it.
PL_EXPORT void SetProjectChoice(std::optional<ProjectChoice> choice);

}  // namespace pl::ui
