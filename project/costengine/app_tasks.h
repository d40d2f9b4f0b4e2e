// CplAppTasks: the cost-engine tasks of a project. The import of
// heat-exchanger design results answers 0 and imports nothing.
#pragma once

#include "platform/export.h"

class CplSimCaseObject;

class PL_EXPORT CplAppTasks {
 public:
  // Imports the results of the heat-exchanger design program named by the
  // object's "QXRFileName" into the simulation-case object; 1 on success.
  static int hx_get_zomf_info(CplSimCaseObject& object, const char* project, const char* scenario);
};
