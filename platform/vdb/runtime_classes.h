// The record classes the runtime itself defines (VcpBase, the block bases,
// the data mover, the synchronizer and the test streams), and the method and
// class GUIDs the engine answers for them.
#pragma once

#include "platform/vdb/key128.h"

namespace pl::vdb {

// Registers those of the runtime's record classes that are not registered
// yet; repeating it changes nothing.
void RegisterRuntimeClasses();

struct RuntimeClassIds {
  Key128 base;
  Key128 block;
  Key128 uo_block;
  Key128 data_mover;
  Key128 synchronizer;
  Key128 test_stream;
  Key128 test_stream_inherit;
};
const RuntimeClassIds& RuntimeClasses();

}  // namespace pl::vdb
