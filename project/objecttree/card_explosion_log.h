// Inside the object tree: the objects whose cards CplProjectObject::
// ExplodeCards was asked to explode, oldest first, by object name.
#pragma once

#include <string>
#include <vector>

namespace pl::objecttree {

std::vector<std::string>& ExplodedCardObjects();

}  // namespace pl::objecttree
