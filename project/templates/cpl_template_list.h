// CplTemplateList: the process-wide list of object templates, made when the
// module is initialised and deleted when it ends. GetATemplate finds the
// template of an object's class, bound to the object; the list owns it.
// While a list exists it is the one lookups use (Current); before
// initialisation and after termination there is none and every lookup fails.
//
// The list reads no template files; it finds only the templates given to it
// with AddTemplate, by the object's class identifier (else 0, out pointer
// unchanged).
#pragma once

#include <map>
#include <memory>

#include "platform/export.h"

class CplTemplate;
class CplValueObject;

class PL_EXPORT CplTemplateList {
 public:
  // An empty list; the first one made becomes the current list.
  CplTemplateList();
  // Releases the cached templates; the current list stops being current.
  ~CplTemplateList();
  CplTemplateList(const CplTemplateList&) = delete;
  CplTemplateList& operator=(const CplTemplateList&) = delete;

  // The list lookups use, or null.
  static CplTemplateList* Current();

  // 0 with `out` unchanged for a null or invalid object or without a list;
  // else the template of the object's class in `out` (null and 0 when it is
  // not valid).
  static int GetATemplate(CplValueObject* object, CplTemplate** out);

  // Clears the per-object state of every cached template; 1.
  int RemoveTemplateVar();

  // Gives the list the template of a class, owned by the list from now on;
  // the only way a template reaches the list.
  void AddTemplate(unsigned long class_id, std::unique_ptr<CplTemplate> slot_template);

 private:
  std::map<unsigned long, std::unique_ptr<CplTemplate>> m_templates;
};
