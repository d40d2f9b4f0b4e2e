// CplSimUtility: the utility that an energy stream names, made for a moment
// by the stream reader; its reader writes the utility's object once per
// utility name.
#pragma once

#include "platform/export.h"
#include "simimport/open/CplSimStream.h"

class PL_EXPORT CplSimUtility : public CplSimStream {
 public:
  using CplSimStream::CplSimStream;
  void ReadData() override;
};
