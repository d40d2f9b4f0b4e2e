// For tests of any layer: a progress window that keeps what it was shown, one
// text a call: "open <title>", "<percent> <line> <text>", "close".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/progress.h"

namespace pl::ui {

class RecordingProgress : public ProgressSink {
 public:
  void Open(std::string_view title) override { shown.push_back("open " + std::string(title)); }
  void Write(int percent, int line, std::string_view text) override {
    shown.push_back(std::to_string(percent) + " " + std::to_string(line) + " " + std::string(text));
  }
  void Close() override { shown.push_back("close"); }
  std::vector<std::string> shown;
};

}  // namespace pl::ui
