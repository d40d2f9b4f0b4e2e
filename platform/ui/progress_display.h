// Two displays of progress for a command-line host: a bar redrawn in place
// on a terminal, and plain lines for a log or a pipe.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/export.h"
#include "platform/ui/progress.h"

namespace pl::ui {

// One line, redrawn: "title [#####-----]  40% heading: item", cut to the
// width; the line is ended when the window closes.
class PL_EXPORT TerminalProgressBar : public ProgressSink {
 public:
  TerminalProgressBar(std::FILE* out, int width);
  void Open(std::string_view title) override;
  void Write(int percent, int line, std::string_view text) override;
  void Close() override;

 private:
  void Draw();

  std::FILE* out_;
  int width_;
  std::string title_;
  std::string heading_;
  std::string item_;
  int percent_ = 0;
  bool drawn_ = false;
};

// A line for the title and one per text written: "title:  40% text".
class PL_EXPORT PlainLineProgress : public ProgressSink {
 public:
  explicit PlainLineProgress(std::FILE* out);
  void Open(std::string_view title) override;
  void Write(int percent, int line, std::string_view text) override;
  void Close() override {}

 private:
  std::FILE* out_;
  std::string title_;
};

// The bar when `out` is a terminal (as wide as the terminal), else plain lines.
PL_EXPORT std::shared_ptr<ProgressSink> MakeConsoleProgress(std::FILE* out);

}  // namespace pl::ui
