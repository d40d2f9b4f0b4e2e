// CplSimStream: the import object of one stream of the data share. Only its
// ownership is here so far; the stream's reading comes with the stream reader.
#pragma once

#include "platform/export.h"
#include "simimport/open/CplSimulationOp.h"

class PL_EXPORT CplSimStream : public CplSimulationOp {
 public:
  CplSimStream(unsigned long user_instance, const char* file, const char* object, int flag)
      : CplSimulationOp(user_instance, file, object, flag) {}
};
