// The progress window of the project layer, without a window: the status_*
// calls go to the progress sink the host sets (none by default: progress is
// then not shown). The calls answer 1 and never fail; a write with no window
// opened is passed on all the same. The host chooses a display with
// MakeConsoleProgress (progress_display.h) or brings its own sink.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/export.h"
#include "platform/ui/window.h"

namespace pl::ui {

// What the host shows. Lines: 3 is the heading of a step ("Specifications"),
// 4 the item at hand; the callers use no other line with text.
class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void Open(std::string_view title) = 0;
  virtual void Write(int percent, int line, std::string_view text) = 0;
  virtual void Close() = 0;
};

// Returns the sink it replaces; null shows nothing.
PL_EXPORT std::shared_ptr<ProgressSink> SetProgressSink(std::shared_ptr<ProgressSink> sink);

}  // namespace pl::ui

// Opens the window with a title; the two further texts are not shown.
PL_EXPORT int status_init(const char* title, const char* first = nullptr, const char* second = nullptr);
// Shows `text` on `line` with the percentage done.
PL_EXPORT int status_write(int percent, int line, const char* text);
PL_EXPORT int status_close();
// A flag the caller keeps with the status library (0 until set).
PL_EXPORT int status_get_flag();
PL_EXPORT int status_set(int flag);
// The owner of the window; kept for nothing, as no window exists.
PL_EXPORT int status_set_handles(std::intptr_t instance, std::intptr_t window);
