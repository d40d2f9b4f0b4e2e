// Inside the libraries: the columns of a listing of a library's entries,
// gathered whole before any reaches the caller's lists, so that a listing
// that fails part-way hands back nothing rather than a part that would pass
// for the whole.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/lists/str_list.h"

namespace pl::libraries {

template <std::size_t kColumns>
class ListedColumns {
 public:
  // The caller's lists; a null one is not filled.
  explicit ListedColumns(const std::array<CStrList*, kColumns>& targets) : targets_(targets) {}

  void Add(std::size_t column, std::string text) {
    if (targets_[column] != nullptr) rows_[column].push_back(std::move(text));
  }
  // Appends every column to its list.
  void HandOver() const {
    for (std::size_t column = 0; column < kColumns; ++column) {
      for (const std::string& text : rows_[column]) targets_[column]->Append(text.c_str());
    }
  }

 private:
  std::array<CStrList*, kColumns> targets_;
  std::array<std::vector<std::string>, kColumns> rows_;
};

}  // namespace pl::libraries
