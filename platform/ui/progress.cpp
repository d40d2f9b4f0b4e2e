/*
 * Forwards the status_* calls for opening, writing and closing to the sink the host installed, and
 * drops them when there is none. The sink pointer is process-wide and guarded by a mutex. The flag
 * is a separate atomic that the sink is not told about.
 */
#include "platform/ui/progress.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace pl::ui {
namespace {

std::mutex& ProgressSinkMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<ProgressSink>& CurrentProgressSink() {
  static std::shared_ptr<ProgressSink> sink;
  return sink;
}

std::atomic<int> status_flag{0};

// The copied shared_ptr keeps the sink alive through the call even if SetProgressSink replaces it
// meanwhile, and lets the sink run without the mutex held.
std::shared_ptr<ProgressSink> ProgressSinkCopy() {
  std::lock_guard<std::mutex> guard(ProgressSinkMutex());
  return CurrentProgressSink();
}

}  // namespace

std::shared_ptr<ProgressSink> SetProgressSink(std::shared_ptr<ProgressSink> sink) {
  std::lock_guard<std::mutex> guard(ProgressSinkMutex());
  return std::exchange(CurrentProgressSink(), std::move(sink));
}

}  // namespace pl::ui

int status_init(const char* title, const char* /*first*/, const char* /*second*/) {
  if (auto sink = pl::ui::ProgressSinkCopy()) sink->Open(title != nullptr ? title : "");
  return 1;
}

int status_write(int percent, int line, const char* text) {
  if (auto sink = pl::ui::ProgressSinkCopy()) sink->Write(percent, line, text != nullptr ? text : "");
  return 1;
}

int status_close() {
  if (auto sink = pl::ui::ProgressSinkCopy()) sink->Close();
  return 1;
}

int status_get_flag() { return pl::ui::status_flag.load(); }

int status_set(int flag) {
  pl::ui::status_flag.store(flag);
  return 1;
}

int status_set_handles(std::intptr_t /*instance*/, std::intptr_t /*window*/) { return 1; }
