// VcpBuiltinProfiler: a small wall-clock profiler. `Start` opens a run and
// names its report file (second text, first text, run number, ".txt"); `End`
// writes the report: the section total, the run's elapsed time, the number of
// outermost sections and one line per named entry. Sections nest; only the
// outermost one is timed and counted. One process-wide object serves
// VcpStartBuiltin/VcpEndBuiltin; tests make their own with their own clock
// and run counter.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace pl::runtime {

// One named entry: the outermost sections accounted to it and their ticks.
struct VcpBuiltinEntry {
  explicit VcpBuiltinEntry(const char* entry_name) : name(entry_name != nullptr ? entry_name : "") {}

  std::int32_t count = 0;
  std::int64_t ticks = 0;
  std::string name;
};

class VcpBuiltinProfiler {
 public:
  static constexpr int kSlots = 30;
  // The longest report file name, in bytes.
  static constexpr std::size_t kMaxFileName = 255;

  // A tick counter and its ticks per second.
  struct Clock {
    std::int64_t (*now)();
    std::int64_t frequency;
  };
  static Clock SteadyClock();

  VcpBuiltinProfiler(std::int32_t& run_number, Clock clock) : run_number_(run_number), clock_(clock) {}
  VcpBuiltinProfiler(const VcpBuiltinProfiler&) = delete;
  VcpBuiltinProfiler& operator=(const VcpBuiltinProfiler&) = delete;

  // Opens a run, dropping what an unended one held. A report name longer than
  // kMaxFileName leaves the run without a report.
  void Start(const char* first, const char* second);
  // Writes the report of the open run, if it has a file that can be created,
  // and closes the run; the run number rises only when a report was written.
  void End();
  // Enters a section accounted to slot `index` (named `name` when the slot is
  // new); an index outside the slots counts in the totals only.
  void Enter(std::int32_t index, const char* name);
  void Enter();
  void Leave();

 private:
  void EnterOutermost(VcpBuiltinEntry* entry);

  std::int32_t& run_number_;
  Clock clock_;
  std::int64_t start_count_ = 0;
  std::int64_t section_start_count_ = 0;
  std::int64_t section_ticks_ = 0;
  std::int32_t calls_ = 0;
  std::string file_name_;
  std::int32_t depth_ = 0;
  std::array<std::unique_ptr<VcpBuiltinEntry>, kSlots> entries_;
  VcpBuiltinEntry* current_entry_ = nullptr;
};

// The process-wide profiler behind VcpStartBuiltin and VcpEndBuiltin.
VcpBuiltinProfiler& TheBuiltinProfiler();

}  // namespace pl::runtime
