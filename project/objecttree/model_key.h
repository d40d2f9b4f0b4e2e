// Inside the object tree: a component's object name is its model key of 14
// characters followed by its user name.
#pragma once

#include <cstddef>

namespace pl::objecttree {

inline constexpr std::size_t kModelKeyLength = 14;

}  // namespace pl::objecttree
