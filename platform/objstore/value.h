// What an object file holds: slots (text, number with units, or list of
// texts) and facets (named, typed attributes of a slot, carrying a value of
// the same kinds).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pl::objstore {

enum class SlotKind : int { kText = 1, kNumber = 2, kList = 3 };

struct SlotValue {
  SlotKind kind = SlotKind::kText;
  std::string text;                // kText
  double number = 0;               // kNumber
  std::string units;               // kNumber; may be empty
  std::vector<std::string> list;   // kList

  static SlotValue Text(std::string text) {
    SlotValue value;
    value.text = std::move(text);
    return value;
  }
  static SlotValue Number(double number, std::string units = {}) {
    SlotValue value;
    value.kind = SlotKind::kNumber;
    value.number = number;
    value.units = std::move(units);
    return value;
  }
  static SlotValue List(std::vector<std::string> entries) {
    SlotValue value;
    value.kind = SlotKind::kList;
    value.list = std::move(entries);
    return value;
  }

  bool operator==(const SlotValue&) const = default;
};

struct NamedSlot {
  std::string name;
  SlotValue value;
};

// One facet of a slot. `type` is the facet type of the base classes (1 text,
// 2 real, 3 list, 4 flag, 6 integer; 0 for a plain value kept in a facet).
struct Facet {
  std::string name;
  int type = 0;
  SlotValue value;
};

// A slot's name with its facets.
struct SlotFacets {
  std::string slot;
  std::vector<Facet> facets;
};

}  // namespace pl::objstore
