// Inside platform/base: the positions of the names in a list (slots of a
// template, attributes of a slot), found by hash. Built once when a
// template file is read; a lookup hashes the name once and probes a table
// of a power-of-two size, so it needs no division and copies no text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace pl::base {

class TemplateNameIndex {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // Indexes position i under name_at(i) for i below `count`; of equal
  // names the first is found.
  template <typename NameAt>
  void Build(std::size_t count, NameAt name_at) {
    cells_.clear();
    mask_ = 0;
    if (count == 0) return;
    std::size_t size = 4;
    while (size < count * 2) size *= 2;
    cells_.assign(size, Cell{});
    mask_ = size - 1;
    for (std::size_t position = 0; position < count; ++position) {
      const std::string_view name = name_at(position);
      const std::uint64_t hash = HashOf(name);
      std::size_t at = hash & mask_;
      bool known = false;
      for (; cells_[at].position != 0; at = (at + 1) & mask_) {
        const Cell& cell = cells_[at];
        if (cell.hash == static_cast<std::uint32_t>(hash) && name_at(cell.position - 1) == name) {
          known = true;
          break;
        }
      }
      if (!known) cells_[at] = Cell{static_cast<std::uint32_t>(hash), static_cast<std::uint32_t>(position + 1)};
    }
  }

  // The position indexed under `name` (name_at as given to Build), else kNone.
  template <typename NameAt>
  std::size_t Find(std::string_view name, NameAt name_at) const {
    if (cells_.empty()) return kNone;
    const std::uint64_t hash = HashOf(name);
    for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
      const Cell& cell = cells_[at];
      if (cell.position == 0) return kNone;
      if (cell.hash == static_cast<std::uint32_t>(hash) && name_at(cell.position - 1) == name) {
        return cell.position - 1;
      }
    }
  }

 private:
  struct Cell {
    std::uint32_t hash = 0;
    std::uint32_t position = 0;  // position + 1; 0 marks an empty cell
  };

  // Eight bytes at a time, with a final mix so that the low bits (the
  // table cell) depend on every byte of a short name.
  static std::uint64_t HashOf(std::string_view name) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    std::uint64_t hash = name.size() * kMultiplier;
    const char* at = name.data();
    std::size_t left = name.size();
    for (; left >= 8; left -= 8, at += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, at, 8);
      hash = (hash ^ word) * kMultiplier;
      hash ^= hash >> 32;
    }
    if (left != 0) {
      // The last eight bytes when there are so many: one load, no copy of
      // a varying length.
      std::uint64_t word = 0;
      if (name.size() >= 8) {
        std::memcpy(&word, name.data() + name.size() - 8, 8);
      } else {
        std::memcpy(&word, at, left);
      }
      hash = (hash ^ word) * kMultiplier;
    }
    hash ^= hash >> 29;
    hash *= 0xBF58476D1CE4E5B9ULL;
    return hash ^ (hash >> 32);
  }

  std::vector<Cell> cells_;
  std::size_t mask_ = 0;
};

}  // namespace pl::base
