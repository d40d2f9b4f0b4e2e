// Valves, tees, mixers, flashes and separators.
#pragma once

#include "platform/export.h"
#include "simimport/flowsheet/CplSimBlock.h"

// Declares five block classes that share the constructors and state of CplSimBlock and override
// ReadData alone. Code holding a CplSimBlock pointer can therefore start any of these readers
// without knowing the class.
class PL_EXPORT CplSimValve : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimTee : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimMixer : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimFlash : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimSep : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};
