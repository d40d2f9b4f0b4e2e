// The text the project layer writes on the process's standard output (the
// echo of every card deck written, the progress dots of the deck readers):
// it goes to one process-wide text sink. The default sink writes to
// standard output; a host sends it elsewhere (plhost: standard error, so
// that its own output stays clean) and tests capture it.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/export.h"

namespace pl::ui {

class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void Write(std::string_view text) = 0;
};

// A sink that writes to a C stream (not owned; it must outlive the sink)
// and flushes after every text.
PL_EXPORT std::shared_ptr<TextSink> MakeStreamTextSink(std::FILE* stream);

// Replaces the sink and returns the one it replaced; null drops the text.
PL_EXPORT std::shared_ptr<TextSink> SetTextSink(std::shared_ptr<TextSink> sink);

// Writes `text` to the current sink, exactly as given.
PL_EXPORT void WriteText(std::string_view text);

// Captures the text written for its lifetime (for tests) and puts the
// previous sink back when it ends.
class PL_EXPORT ScopedTextCapture {
 public:
  ScopedTextCapture();
  ~ScopedTextCapture();
  ScopedTextCapture(const ScopedTextCapture&) = delete;
  ScopedTextCapture& operator=(const ScopedTextCapture&) = delete;

  // The text written since the capture began (or since the last Take), and
  // forgets it.
  std::string Take();

 private:
  class Capture;
  std::shared_ptr<Capture> m_capture;
  std::shared_ptr<TextSink> m_previous;
};

}  // namespace pl::ui
