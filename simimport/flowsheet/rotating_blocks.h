// Pumps, compressors and expanders.
#pragma once

#include "platform/export.h"
#include "simimport/flowsheet/CplSimBlock.h"

class PL_EXPORT CplSimPump : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
};

class PL_EXPORT CplSimCompressor : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
};

class PL_EXPORT CplSimExpander : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
};

class PL_EXPORT CplSimDelquar : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
};
