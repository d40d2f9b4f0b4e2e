// Shortcut columns and the multi-stream exchanger.
#pragma once

#include "platform/export.h"
#include "simimport/flowsheet/CplSimBlock.h"

// Four block types in one mould: the constructors come from CplSimBlock, no data is added, and a
// ReadData call through the base reaches the override of the object's own class.
class PL_EXPORT CplSimKalbret : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimNestral : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimYarvelt : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimEskarn : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};
