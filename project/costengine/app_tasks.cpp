/*
 * Answers 0 at once and leaves the object as it was.
 */
#include "project/costengine/app_tasks.h"

int CplAppTasks::hx_get_zomf_info(CplSimCaseObject& /*object*/, const char* /*project*/, const char* /*scenario*/) {
  return 0;
}
