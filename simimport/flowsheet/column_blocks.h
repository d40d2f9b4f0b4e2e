// The columns with sizing: the rigorous fractionation column, the petroleum
// column and its side strippers, and the column-analysis objects their
// sizing readers make.
#pragma once

#include "platform/export.h"
#include "simimport/flowsheet/CplSimBlock.h"

class PL_EXPORT CplSimColumnWithSizing : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
};

class PL_EXPORT CplSimWystral : public CplSimColumnWithSizing {
 public:
  using CplSimColumnWithSizing::CplSimColumnWithSizing;
};

class PL_EXPORT CplSimJastrel : public CplSimColumnWithSizing {
 public:
  using CplSimColumnWithSizing::CplSimColumnWithSizing;
};

class PL_EXPORT CplSimJastrelSideStripper : public CplSimColumnWithSizing {
 public:
  using CplSimColumnWithSizing::CplSimColumnWithSizing;
};

class PL_EXPORT CplSimColumnAnalyzerData : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
};
