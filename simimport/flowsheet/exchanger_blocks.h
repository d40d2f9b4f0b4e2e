// Heat exchangers, air coolers, plate, LNG and multi-stream exchangers and
// fired heaters.
#pragma once

#include "platform/export.h"
#include "simimport/flowsheet/CplSimBlock.h"

// Declares six block classes, each replacing the base's virtual ReadData with a reader of its own.
// They take their constructors from CplSimBlock and add no fields, so a new class of this kind
// needs just the same two declarations and a ReadData body.
class PL_EXPORT CplSimHeatEx : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimAirCooler : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimPlate : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimLng : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimZandrik : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimFiredHeater : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};
