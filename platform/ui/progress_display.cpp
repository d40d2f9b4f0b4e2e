/*
 * Shows progress on a C stream, either as one line redrawn in place or as separate lines. The bar
 * remembers title, heading, item and percentage, so a call changes its part and Draw rebuilds the
 * whole line. The plain form remembers just the title.
 */
#include "platform/ui/progress_display.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/com/text.h"

namespace pl::ui {
namespace {

constexpr int kBarCells = 20;

int Clamp(int percent) { return std::clamp(percent, 0, 100); }

}  // namespace

// The floor of 20 also keeps width_ - 1 positive in Draw, where it is cast to an unsigned size.
TerminalProgressBar::TerminalProgressBar(std::FILE* out, int width) : out_(out), width_(std::max(width, 20)) {}

void TerminalProgressBar::Open(std::string_view title) {
  title_ = title;
  heading_.clear();
  item_.clear();
  percent_ = 0;
  Draw();
}

void TerminalProgressBar::Write(int percent, int line, std::string_view text) {
  percent_ = Clamp(percent);
  if (line == 3) {
    heading_ = text;
    // A new heading begins a new step, so the item of the step before no longer applies.
    item_.clear();
  } else {
    item_ = text;
  }
  Draw();
}

void TerminalProgressBar::Close() {
  if (drawn_) std::fputc('\n', out_);
  std::fflush(out_);
  drawn_ = false;
}

void TerminalProgressBar::Draw() {
  // Rounds down: 42 percent gives 42 * 20 / 100 = 8 cells, and the bar is full only at 100.
  const int filled = percent_ * kBarCells / 100;
  std::string line = title_ + " [" + std::string(filled, '#') + std::string(kBarCells - filled, '-') + "] ";
  char number[8];
  std::snprintf(number, sizeof number, "%3d%%", percent_);
  line += number;
  if (!heading_.empty()) line += " " + heading_ + (item_.empty() ? "" : ":");
  if (!item_.empty()) line += " " + item_;
  // A line feed would move the cursor to the next row, where the carriage return could no longer
  // reach the start of the bar.
  std::replace(line.begin(), line.end(), '\n', ' ');
  // Carriage return, the line cut to the width, then erase the rest of the old one.
  const std::string shown(com::Utf8Prefix(line, static_cast<std::size_t>(width_ - 1)));
  std::fprintf(out_, "\r%s\x1b[K", shown.c_str());
  std::fflush(out_);
  drawn_ = true;
}

PlainLineProgress::PlainLineProgress(std::FILE* out) : out_(out) {}

void PlainLineProgress::Open(std::string_view title) {
  title_ = title;
  std::fprintf(out_, "%s\n", title_.c_str());
  std::fflush(out_);
}

void PlainLineProgress::Write(int percent, int /*line*/, std::string_view text) {
  if (text.empty()) return;
  std::fprintf(out_, "%s: %3d%% %.*s\n", title_.c_str(), Clamp(percent), static_cast<int>(text.size()), text.data());
  std::fflush(out_);
}

std::shared_ptr<ProgressSink> MakeConsoleProgress(std::FILE* out) {
  const int fd = ::fileno(out);
  if (fd >= 0 && ::isatty(fd)) {
    winsize size{};
    const int width = ::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
    return std::make_shared<TerminalProgressBar>(out, width);
  }
  return std::make_shared<PlainLineProgress>(out);
}

}  // namespace pl::ui
