#include "platform/util/float_text.h"

#include <charconv>

std::string compiler_float_to_string(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
