// The main road's mapping of a scenario's simulated blocks to components:
// each block the import listed in the scenario's process file becomes a
// component of the equipment model its economic model maps to, in one area,
// connected to the simulator streams of its block.
#pragma once

#include <string>
#include <vector>

class CplProject;

namespace plhost {

struct MappedComponent {
  std::string name;                  // its object name
  std::vector<std::string> streams;  // display names of the streams connected to it
};

struct MappedBlocks {
  std::vector<MappedComponent> components;
  std::vector<std::string> unmapped;    // display names of blocks without a model
};

// Maps the blocks of the open cached `project` into the area `area` (made
// when missing), commits each component and connects its streams. False
// when the area, a component or a connection could not be made; `mapped`
// then holds what was made so far.
bool MapSimulatedBlocks(CplProject& project, const std::string& area, MappedBlocks& mapped);

}  // namespace plhost
