// The classes of an area's index sets, whose cards follow the area's own and
// which its X card groups fill.
#pragma once

namespace pl::objecttree {

inline constexpr unsigned long kMaterialIndexSet = 2363;
inline constexpr unsigned long kManhourIndexSet = 2362;

}  // namespace pl::objecttree
