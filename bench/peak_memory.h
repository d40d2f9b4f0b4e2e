// The memory a piece of work takes at its peak, for the benchmarks that bound
// memory: the process's resident high-water mark is reset before the work
// (Linux, /proc/self/clear_refs) and read after it, less what was resident
// before. Freed heap is handed back first, so that memory a former step left
// to the allocator is not counted as the work's own.
#pragma once

#include <malloc.h>

#include <cstddef>
#include <fstream>
#include <string>

namespace pl::bench {

namespace peak_memory {

// A "Vm...:" line of /proc/self/status in bytes; 0 when it cannot be read.
inline std::size_t StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stoull(line.substr(field.size() + 1)) * 1024;
  }
  return 0;
}

}  // namespace peak_memory

// The peak resident bytes `work` adds; 0 when the high-water mark cannot be
// reset.
template <typename Work>
std::size_t PeakBytesOver(Work work) {
  ::malloc_trim(0);
  const bool reset = static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5");
  const std::size_t before = peak_memory::StatusBytes("VmRSS");
  work();
  const std::size_t peak = peak_memory::StatusBytes("VmHWM");
  return reset && peak > before ? peak - before : 0;
}

}  // namespace pl::bench
