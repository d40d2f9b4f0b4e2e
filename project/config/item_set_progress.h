// The status window of the grid exchange and wage data of the item sets:
// opened with a title and the heading "Specifications", told each entry with
// the share done rounded up, closed when the holder goes.
#pragma once

#include <string>

namespace pl::config {

class ExchangeProgress {
 public:
  explicit ExchangeProgress(const char* title);
  ~ExchangeProgress();
  ExchangeProgress(const ExchangeProgress&) = delete;
  ExchangeProgress& operator=(const ExchangeProgress&) = delete;

  // Entry `done` (counting from 1) of `all`, named `name`.
  void Entry(unsigned long done, unsigned long all, const std::string& name);
};

}  // namespace pl::config
