// libFuzzer target: a drawing point read from any text, as a point slot of
// a project file may hold. A text read as a point gives back a text that
// reads as the same point.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/util/point.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const CplPoint point(text.c_str());
  int xyz[3] = {};
  if (point.GetPoint(&xyz[0], &xyz[1], &xyz[2]) == 0) return 0;
  int again[3] = {};
  if (CplPoint(point.Text().c_str()).GetPoint(&again[0], &again[1], &again[2]) == 0) std::abort();
  for (int i = 0; i < 3; ++i) {
    if (again[i] != xyz[i]) std::abort();
  }
  return 0;
}
