// Reactors.
#pragma once

#include "platform/export.h"
#include "simimport/flowsheet/CplSimBlock.h"

// Declares nine block types that differ from one another only in their ReadData override: each
// inherits the constructors of CplSimBlock and adds no state of its own, so the class an object is
// made of decides which reader runs when ReadData is called through the base. A further type in
// this pattern needs the same two declarations and nothing more.
class PL_EXPORT CplSimKineticReactor : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimEquilibriumReactor : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimGibbsReactor : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimConvReactor : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimPFR : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimBatchReactor : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimCSTReactor : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimFmStoicReactor : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};

class PL_EXPORT CplSimFmYieldReactor : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  void ReadData() override;
};
