// The main road's mapping of a scenario's simulated blocks to components:
// each block the import listed in the scenario's process file becomes a
// component of the equipment model its economic model maps to, in one area.
#pragma once

#include <string>
#include <vector>

class CplProject;

namespace plhost {

struct MappedBlocks {
  std::vector<std::string> components;  // object names of the components made
  std::vector<std::string> unmapped;    // display names of blocks without a model
};

// Maps the blocks of the open cached `project` into the area `area` (made
// when missing) and commits each component. False when the area or a
// component could not be made; `mapped` then holds what was made so far.
bool MapSimulatedBlocks(CplProject& project, const std::string& area, MappedBlocks& mapped);

}  // namespace plhost
