// The flowsheet methods the engine carries out itself: a block creates a
// named sub-flowsheet, a flowsheet takes a block under a name and gives it up
// again. Each keeps both directions of the link: the owner's array by name
// and the member's reference to its owner.
#pragma once

#include "platform/vdb/arguments.h"

namespace pl::vdb {

class RecordObject;

// CreateFlowsheet(name) on a block: a new flowsheet record owned by the
// block, filed under the name in its sub-flowsheets (replacing the record
// filed there before); the flowsheet is the result.
HRESULT CreateFlowsheet(RecordObject& block, const Arguments& arguments, VARIANT* result);
// AddBlock(block, name) on a flowsheet: files the block under the name in
// the flowsheet's blocks and makes the flowsheet the block's owner.
HRESULT AddBlock(RecordObject& flowsheet, const Arguments& arguments, VARIANT* result);
// RemoveBlock(block) on a flowsheet: takes every entry of the block out of
// the flowsheet's blocks and clears the block's owner when it is this
// flowsheet. The block record itself stays.
HRESULT RemoveBlock(RecordObject& flowsheet, const Arguments& arguments, VARIANT* result);

}  // namespace pl::vdb
