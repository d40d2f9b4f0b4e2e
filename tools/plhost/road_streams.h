// The main road's stream connections of a mapped component: each material
// stream that the simulated block takes in or gives out (the lists "INLET
// STREAM" and "EXIT STREAM" of the block in the scenario's process file)
// becomes a stream of the simulator case with its mirror among the
// project's streams, and is connected to a free port of the component's
// symbol on that side.
#pragma once

#include <string>
#include <vector>

#include "project/objecttree/sim_case.h"

class CplProject;
class CplProjectObject;

namespace plhost {

class BlockStreams {
 public:
  // On the open cached `project`, whose cache directory becomes current.
  explicit BlockStreams(CplProject& project);
  BlockStreams(const BlockStreams&) = delete;
  BlockStreams& operator=(const BlockStreams&) = delete;

  // Connects `component` to the streams of the block `block` of the process
  // file and appends their display names to `connected`. A stream left
  // without a free port of its side stays unconnected. False when a stream
  // could not be made a project stream or a connection could not be made.
  bool Connect(const std::string& block, CplProjectObject& component, std::vector<std::string>& connected);

 private:
  CplProject& project_;
  CplSimCase case_;
  std::string proc_;
  unsigned long next_connection_ = 1;
};

}  // namespace plhost
