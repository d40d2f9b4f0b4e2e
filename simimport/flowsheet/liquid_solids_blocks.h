// Liquid-solid separation blocks.
#pragma once

#include "platform/export.h"
#include "simimport/flowsheet/CplSimBlock.h"

// This class and the six below add no fields and take over the constructors of CplSimBlock, so
// they differ from one another only in their ReadData.
class PL_EXPORT CplSimAmblen : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  // Overrides a virtual method, so a caller holding a CplSimBlock pointer reaches the reader of
  // the object's actual class.
  void ReadData() override;
};

class PL_EXPORT CplSimCrossFlowFilter : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimHydrocyclone : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimDecanter : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimTromsel : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimCCD : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimFilter : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};
