// The progress window while a scenario is packed or unpacked: open for the
// life of the object, written with the share of entries done each time the
// whole percentage changes.
#pragma once

#include <memory>
#include <string>

#include "platform/archive/zip_engine.h"

namespace pl::session {

class ArchiveProgressWindow {
 public:
  // `title` heads the window; `step` names the work on its heading line.
  ArchiveProgressWindow(const char* title, std::string step);
  ~ArchiveProgressWindow();
  ArchiveProgressWindow(const ArchiveProgressWindow&) = delete;
  ArchiveProgressWindow& operator=(const ArchiveProgressWindow&) = delete;

  // The callback for the archive engine; valid while this window lives.
  pl::archive::ArchiveProgress Reporter();

 private:
  std::string step_;
  int shown_ = -1;
};

}  // namespace pl::session
