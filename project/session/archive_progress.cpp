/*
 * Shows packing progress in the status window, which the constructor opens and the destructor
 * closes, and rewrites it through a callback only when the whole percentage changes.
 */
#include "project/session/archive_progress.h"

#include <utility>

#include "platform/ui/progress.h"

namespace pl::session {
namespace {
// The line of the window that heads a step.
constexpr int kStepLine = 3;
}  // namespace

ArchiveProgressWindow::ArchiveProgressWindow(const char* title, std::string step) : step_(std::move(step)) {
  status_init(title);
  status_write(0, kStepLine, step_.c_str());
  // Matches the 0 just written, so reports below one percent write nothing.
  shown_ = 0;
}

ArchiveProgressWindow::~ArchiveProgressWindow() { status_close(); }

pl::archive::ArchiveProgress ArchiveProgressWindow::Reporter() {
  return [this](std::size_t done, std::size_t total) {
    // Rounds down, so 1 of 3 gives 33; no entries count as 100, which avoids dividing by zero.
    const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
    if (percent == shown_) return;
    shown_ = percent;
    status_write(percent, kStepLine, step_.c_str());
  };
}

}  // namespace pl::session
