// Inside the object tree: the numbers of areas and items as the object
// lists read them (a number slot, or a text slot holding a number; older
// scenarios keep reference numbers as texts).
#pragma once

#include <optional>

class CplValueObject;

namespace pl::objecttree {

// The slot's number: a number slot's, or the number a text slot begins
// with; nothing when the slot is missing or holds no number.
std::optional<double> SlotNumber(CplValueObject& object, const char* slot);

// The slot read as text and converted as atoi converts it (0 for a text
// without a number); nothing when the slot is missing.
std::optional<int> SlotTextAsInteger(CplValueObject& object, const char* slot);

}  // namespace pl::objecttree
