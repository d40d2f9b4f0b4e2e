/*
 * Sends text to one process-wide sink, kept in a function-local static behind one mutex. A write
 * copies the shared pointer under the lock and calls the sink after releasing it, so a sink may
 * itself call SetTextSink without deadlock, and one replaced midway stays alive until the write
 * returns. A capture swaps itself in when built and puts the previous sink back when destroyed, so
 * nested captures must end in reverse order.
 */
#include "platform/ui/text_output.h"

#include <mutex>
#include <utility>

namespace pl::ui {
namespace {

class StreamTextSink : public TextSink {
 public:
  explicit StreamTextSink(std::FILE* stream) : m_stream(stream) {}
  void Write(std::string_view text) override {
    std::fwrite(text.data(), 1, text.size(), m_stream);
    std::fflush(m_stream);
  }

 private:
  std::FILE* m_stream;
};

std::mutex& TextSinkMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<TextSink>& CurrentTextSink() {
  // Built on first use, so text written during another file's static initialization finds a sink.
  static std::shared_ptr<TextSink> sink = MakeStreamTextSink(stdout);
  return sink;
}

std::shared_ptr<TextSink> TextSinkCopy() {
  std::lock_guard<std::mutex> guard(TextSinkMutex());
  return CurrentTextSink();
}

}  // namespace

std::shared_ptr<TextSink> MakeStreamTextSink(std::FILE* stream) { return std::make_shared<StreamTextSink>(stream); }

std::shared_ptr<TextSink> SetTextSink(std::shared_ptr<TextSink> sink) {
  std::lock_guard<std::mutex> guard(TextSinkMutex());
  return std::exchange(CurrentTextSink(), std::move(sink));
}

void WriteText(std::string_view text) {
  if (auto sink = TextSinkCopy()) sink->Write(text);
}

class ScopedTextCapture::Capture : public TextSink {
 public:
  void Write(std::string_view text) override {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_text.append(text);
  }
  std::string Take() {
    std::lock_guard<std::mutex> guard(m_mutex);
    // The exchange leaves a known empty string, so the next Take starts afresh.
    return std::exchange(m_text, std::string());
  }

 private:
  std::mutex m_mutex;
  std::string m_text;
};

ScopedTextCapture::ScopedTextCapture()
    : m_capture(std::make_shared<Capture>()), m_previous(SetTextSink(m_capture)) {}

ScopedTextCapture::~ScopedTextCapture() { SetTextSink(std::move(m_previous)); }

std::string ScopedTextCapture::Take() { return m_capture->Take(); }

}  // namespace pl::ui
