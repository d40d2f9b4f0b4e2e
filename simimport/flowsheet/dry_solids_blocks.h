// Dry-solids and gas-solid separation blocks.
#pragma once

#include "platform/export.h"
#include "simimport/flowsheet/CplSimBlock.h"

// Declares seven block classes that differ only in their ReadData override. Each inherits the
// constructors of CplSimBlock, so all are built with the same arguments, and a call through the
// base reaches the class's own reader. None adds a field, so their objects hold only the base's
// state.
class PL_EXPORT CplSimScreen : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimDryer : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimCrusher : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimCyclone : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimFabFilter : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimESP : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimNurvane : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};
