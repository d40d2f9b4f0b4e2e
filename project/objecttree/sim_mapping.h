// Inside the object tree: the object of a case's mapping file ("projmap")
// that maps the simulator's blocks to components.
#pragma once

namespace pl::objecttree {

inline constexpr const char* kMappingObject = "Mapped Names (Source-PELORIN)";

}  // namespace pl::objecttree
