// What the column readers share: the column's name, the names and objects
// they make beside the column object, and the slot texts of side equipment.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "records/process/VcpStream.h"
#include "runtime/properties/VcpReal.h"
#include "runtime/properties/VcpString.h"
#include "simimport/open/CplSimulationOp.h"
#include "simimport/open/array_entries.h"

class VcpBlock;

namespace pl::simimport::columns {

// `name` qualified with the parent block of the object's flowsheet when the
// flowsheet is a sub-flowsheet.
std::string Qualified(const CplSimulationOp& object, std::string name);

// The block's name, qualified as above.
std::string ColumnName(const CplSimulationOp& column, VcpBlock& record);

// "<owner> - <label>".
std::string Joined(std::string_view owner, std::string_view label);

// `name` cut to the 255 bytes of a display name, on a character boundary.
std::string DisplayName(std::string name);

// What follows `prefix` (compared with case) and one separator character;
// empty when nothing follows; none when `key` does not begin with `prefix`.
std::optional<std::string> KeySuffix(const char* key, std::string_view prefix);

// "FM-UTIL-<name>".
std::string UtilityId(std::string_view name);

// A units text to write with a value: none for the empty text.
inline const char* UnitsOrNone(const std::string& units) { return units.empty() ? nullptr : units.c_str(); }

// The text of a string property; none when it is missing.
std::optional<std::string> TextOf(VcpString& property);

// An object beside the column object, in the column's object file by its
// full path, whatever the current directory.
std::unique_ptr<CplSimulationOp> MakeObject(const CplSimulationOp& column, const std::string& name);

// Sets a text slot of an object of the column's object file, making the
// object first when it is not there.
void SetFileSlot(const CplSimulationOp& column, const char* object, const char* slot, const char* text);

// The "Hidden" flag facet on the four identity slots of `object`.
void HideIdentitySlots(CplSimulationOp& object);

}  // namespace pl::simimport::columns

namespace pl::simimport::columns {

// Whether a real property holds a value.
inline bool Present(double value) { return value != VcpReal::missing; }

inline double MolarFlowOf(VcpStream stream) { return stream.MolarFlowRate(); }

}  // namespace pl::simimport::columns
