// Heaters and coolers: the heater's reader also serves the condenser and
// reboiler of a tray section.
#pragma once

#include "platform/export.h"
#include "simimport/flowsheet/CplSimBlock.h"

class PL_EXPORT CplSimHeater : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimCooler : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};
