// The cost results of a scenario as the project layer holds them: an opaque
// object that the results library makes and the holder deletes. Its queries
// come with the results library.
#pragma once

#include "platform/export.h"

class PL_EXPORT CplResult {
 public:
  CplResult() = default;
  virtual ~CplResult();
  CplResult(const CplResult&) = delete;
  CplResult& operator=(const CplResult&) = delete;
};
