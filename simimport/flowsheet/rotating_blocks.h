// Pumps, compressors and expanders.
#pragma once

#include "platform/export.h"
#include "simimport/flowsheet/CplSimBlock.h"

class PL_EXPORT CplSimPump : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

// A compressor that heads a chain of linked compressors stands for the whole
// chain: its outlet is that of the last compressor of the chain, and the
// followers are marked to be hidden when the blocks are mapped.
class PL_EXPORT CplSimCompressor : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;

 protected:
  // Reads the outlet connections of `block` (the last compressor of the
  // chain) into this compressor's product and energy lists and writes
  // "EXIT STREAM" and the energy slots from them.
  virtual void ReadOutlet(VcpBlock* block);
};

class PL_EXPORT CplSimExpander : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimDelquar : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};
