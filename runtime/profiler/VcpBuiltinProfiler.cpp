/*
 * Times nested sections with a depth counter and a single start time. Enter reads the clock only
 * at depth zero and Leave only when it brings the depth back to zero; the difference goes to the
 * run's total and to the current slot, if there is one. Nothing here is locked, so calls on one
 * profiler must not overlap between threads.
 */
#include "runtime/profiler/VcpBuiltinProfiler.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>

#include "platform/fs/regular_file.h"

namespace pl::runtime {
namespace {

std::int64_t SteadyTicks() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

}  // namespace

VcpBuiltinProfiler::Clock VcpBuiltinProfiler::SteadyClock() {
  using Period = std::chrono::steady_clock::period;
  // The period is the length of a tick in seconds, so its inverse is the frequency: 1/1000000000
  // gives 1000000000 ticks per second.
  return {&SteadyTicks, static_cast<std::int64_t>(Period::den / Period::num)};
}

void VcpBuiltinProfiler::Start(const char* first, const char* second) {
  char name[kMaxFileName + 1];
  const int length = std::snprintf(name, sizeof name, "%s%s%d.txt", second != nullptr ? second : "",
                                   first != nullptr ? first : "", static_cast<int>(run_number_));
  // snprintf returns the length the whole text needs, even when it cuts it: 255 is accepted, 256
  // leaves the name empty.
  file_name_ = length > 0 && static_cast<std::size_t>(length) <= kMaxFileName ? name : "";
  start_count_ = clock_.now();
  section_ticks_ = 0;
  calls_ = 0;
  depth_ = 0;
  for (auto& entry : entries_) entry.reset();
  current_entry_ = nullptr;
}

void VcpBuiltinProfiler::End() {
  // Read before the file is opened, so that writing the report does not count as run time.
  const std::int64_t now = clock_.now();
  const double frequency = static_cast<double>(clock_.frequency);
  // Taking the name out closes the run: a second End finds it empty and writes nothing.
  const std::string file_name = std::exchange(file_name_, std::string());
  pl::fs::StdioFile file;
  if (!file_name.empty()) {
    if (auto stream = pl::fs::OpenRegularStream(file_name, "w"); stream.ok()) file = std::move(*stream);
  }
  if (file != nullptr) {
    std::fprintf(file.get(), "      Total Time  %g\n", static_cast<double>(section_ticks_) / frequency);
    std::fprintf(file.get(), " GrandTotal Time  %g\n", static_cast<double>(now - start_count_) / frequency);
    std::fprintf(file.get(), "   numcalls  %d\n\n", static_cast<int>(calls_));
    for (const auto& entry : entries_) {
      if (entry == nullptr) continue;
      std::fprintf(file.get(), "  %s,    %d    %g\n", entry->name.c_str(), static_cast<int>(entry->count),
                   static_cast<double>(entry->ticks) / frequency);
    }
  }
  for (auto& entry : entries_) entry.reset();
  // Points into `entries_`, so it must be cleared with them; otherwise a late Leave would write to
  // a freed entry.
  current_entry_ = nullptr;
  // Buffered output may fail only at the close, so the number rises after a successful one;
  // otherwise the next run uses the same number again.
  if (file != nullptr && std::fclose(file.release()) == 0) ++run_number_;
}

void VcpBuiltinProfiler::Enter(std::int32_t index, const char* name) {
  if (depth_++ != 0) return;
  VcpBuiltinEntry* entry = nullptr;
  if (index >= 0 && index < kSlots) {
    auto& slot = entries_[static_cast<std::size_t>(index)];
    if (slot == nullptr) slot = std::make_unique<VcpBuiltinEntry>(name);
    entry = slot.get();
  }
  EnterOutermost(entry);
}

void VcpBuiltinProfiler::Enter() {
  if (depth_++ != 0) return;
  EnterOutermost(nullptr);
}

void VcpBuiltinProfiler::EnterOutermost(VcpBuiltinEntry* entry) {
  current_entry_ = entry;
  // Read after the slot has been created, so that its allocation is not timed.
  section_start_count_ = clock_.now();
  ++calls_;
}

void VcpBuiltinProfiler::Leave() {
  if (--depth_ != 0) return;
  const std::int64_t now = clock_.now();
  const std::int64_t elapsed = now - section_start_count_;
  section_ticks_ += elapsed;
  if (current_entry_ != nullptr) {
    ++current_entry_->count;
    current_entry_->ticks += elapsed;
  }
  section_start_count_ = now;
}

VcpBuiltinProfiler& TheBuiltinProfiler() {
  static std::int32_t run_number = 0;
  static VcpBuiltinProfiler profiler(run_number, VcpBuiltinProfiler::SteadyClock());
  return profiler;
}

}  // namespace pl::runtime
