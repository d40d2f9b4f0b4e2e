// CplTemplateList: the process-wide list of object templates, made when the
// module is initialised and deleted when it ends. GetATemplate finds the
// template of an object's class, bound to the object; the list owns it.
//
// NOTE: a declaration-level stand-in until templates are built: there is no
// process-wide list yet, so no template is found (0, out pointer unchanged).
#pragma once

#include "platform/export.h"

class CplTemplate;
class CplValueObject;

class PL_EXPORT CplTemplateList {
 public:
  CplTemplateList() = delete;

  // 0 with `out` unchanged for a null or invalid object or without a list;
  // else the template of the object's class in `out` (null and 0 when it is
  // not valid).
  static int GetATemplate(CplValueObject* object, CplTemplate** out);
};
