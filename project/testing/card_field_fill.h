// A value that fills a card field, for the tests that write objects as
// cards and read them back.
#pragma once

#include <algorithm>
#include <string>

namespace pl::project::testing {

// Letters for a text field (slot type 0) of `length` columns; for a number
// as many digits as fit (at most four), with a fraction where a real one
// has room. `seed` makes the values of neighbouring fields differ.
inline std::string CardFieldFill(long slot_type, long length, int seed) {
  if (slot_type == 0) {
    std::string text;
    for (long i = 0; i < length; ++i) text.push_back(static_cast<char>('A' + (seed + i) % 26));
    return text;
  }
  const long digits = std::min(length, 4L);
  std::string number = std::to_string(1 + seed % 9);
  while (static_cast<long>(number.size()) < digits)
    number.push_back(static_cast<char>('0' + (seed + number.size()) % 10));
  const bool real = slot_type % 2 == 0;
  if (real && length >= 4) number.replace(number.size() - 2, 1, ".");
  return number;
}

}  // namespace pl::project::testing
