/*
 * Copies the API version text into a caller's buffer, cut and terminated when it does not fit.
 */
#include <cstring>

#include "project/api/pl_api.h"

namespace {
constexpr char kApiVersion[] = "1.0 beta 1";
}  // namespace

int plGetAPIVersion(char* buffer, int size) {
  if (buffer == nullptr || size < 1) return 0;
  const std::size_t capacity = static_cast<std::size_t>(size);
  // The array's size counts the terminator: 10 characters need 11 bytes, so size 10 yields "1.0
  // beta " and 0.
  if (capacity < sizeof kApiVersion) {
    std::memcpy(buffer, kApiVersion, capacity - 1);
    buffer[capacity - 1] = '\0';
    return 0;
  }
  std::memcpy(buffer, kApiVersion, sizeof kApiVersion);
  return 1;
}
