// The main road's mapping of a scenario's simulated blocks to components:
// each unit operation of the scenario's simulation case becomes a component
// of the equipment model its economic model maps to, in one area, linked to
// its block and connected to the simulator streams of its block.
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
  unsigned long flowsheet_areas = 0;  // of the simulation case
  unsigned long unit_operations = 0;
  std::vector<MappedComponent> components;
  std::vector<std::string> unmapped;    // display names of blocks without a model
};

// Maps the unit operations of the open cached `project` into the area
// `area` (made when missing), commits each component, links it to its block
// and connects its streams. False when the case lists no unit operation, or
// the area, a component, a link or a connection could not be made; `mapped`
// then holds what was made so far.
bool MapSimulatedBlocks(CplProject& project, const std::string& area, MappedBlocks& mapped);

}  // namespace plhost
