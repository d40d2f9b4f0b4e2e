// Inside the object tree: the slot in which an explosion records the build of
// the program that made it.
#pragma once

namespace pl::objecttree {

inline constexpr const char* kExplosionStamp = "Explosion Build Number";

}  // namespace pl::objecttree
