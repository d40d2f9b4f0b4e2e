// libFuzzer target: the texts that other programs and sessions leave for the
// cost-engine tasks (the engine's electricity summary, a session file), on
// any bytes. Nothing may crash; a lock path found is always that of a lock
// file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "project/costengine/work_file_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static_cast<void>(pl::costengine::ElectricityTotal(bytes));
  const auto lock = pl::costengine::RecordedLockPath(bytes);
  constexpr std::string_view kEnd = "/PROJECT.LCK";
  if (lock && (lock->size() < kEnd.size() || lock->compare(lock->size() - kEnd.size(), kEnd.size(), kEnd) != 0)) {
    std::abort();
  }
  return 0;
}
