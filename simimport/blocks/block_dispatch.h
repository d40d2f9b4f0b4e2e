// The import class and record class of a block by its kind.
#pragma once

#include <memory>
#include <optional>

#include "simimport/case/data_model.h"
#include "simimport/flowsheet/CplSimBlock.h"

class VcpBaseRecord;
class VcpBlock;

namespace pl::simimport {

struct BlockClass {
  int kind;  // -1 for a model the model map lacks
  // The block's object in `file`, made when missing.
  std::unique_ptr<CplSimBlock> (*make)(unsigned long user_instance, const char* file, const char* object);
  // A proxy of the kind's record class on the block's record.
  std::unique_ptr<VcpBaseRecord> (*wrap)(const VcpBlock& block);
};

// The row of `kind`; a plain block (CplSimBlock on a VcpBlock) for no kind
// and for the pipe kinds.
const BlockClass& BlockClassOf(std::optional<DataModelEnum> kind);

}  // namespace pl::simimport
