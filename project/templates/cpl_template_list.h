// CplTemplateList: the process-wide cache of loaded templates, made when
// the module is initialised and deleted when it ends (Current answers it;
// before initialisation and after termination there is none and every
// handout fails).
//
// It keeps one template per template object name and unit system and owns
// them; the class identifier is not part of the key. A handout resets the
// template's last lookups and binds it to the caller's object (the
// class-identifier form leaves it unbound): a template obtained here is
// shared and stays the list's. A template whose objects do not open is
// never kept.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/export.h"

class CplTemplate;
class CplValueObject;

class PL_EXPORT CplTemplateList {
 public:
  // An empty list; the first one made becomes the current list.
  CplTemplateList();
  // Deletes every cached template; the current list stops being current.
  ~CplTemplateList();
  CplTemplateList(const CplTemplateList&) = delete;
  CplTemplateList& operator=(const CplTemplateList&) = delete;

  // The process-wide list, or null.
  static CplTemplateList* Current();

  // Loads and caches the template of an object (by GetIDIOMObjName) or of a
  // class identifier and name; 0 when it is cached already (nothing
  // changes), the name is unknown or the template does not open.
  int Add(CplValueObject* object);
  int Add(unsigned long class_id, const char* name, int ip_flag);
  // The cached template, loaded on first use; null on failure. Neither
  // rebinds nor resets it.
  CplTemplate* Fetch(CplValueObject* object);
  CplTemplate* Fetch(unsigned long class_id, const char* name, int ip_flag);
  // Deletes the object's cached template; 1, or 0 when none is cached.
  int Delete(CplValueObject* object);
  // Deletes every cached template; 1.
  int RemoveAll();
  // Clears the last lookups of every cached template (bindings stay); 1.
  int RemoveTemplateVar();
  // Records the object files a cached template keeps open, for the list to
  // close when it goes. A template opens its objects only while it reads
  // them, so nothing is recorded: 1 for a template, 0 for null.
  int OpenFiles(CplTemplate* slot_template);
  // Closes the object files recorded (by name, keeping what was written); 1.
  int CloseFiles();

  // The object's template, reset and bound to it; 1. 0 with `out` untouched
  // for a null or invalid object or without a list; 0 with `out` null when
  // there is no valid template.
  static int GetATemplate(CplValueObject* object, CplTemplate** out);
  // The same, with the object the template was bound to before in
  // `previous` (null when the guards fail), so a caller can restore it.
  static int GetATemplate(CplValueObject* object, CplTemplate** out, CplValueObject** previous);
  // The template of a class identifier and name, reset and unbound; 0 with
  // `out` null when there is none (untouched for an empty name or without a
  // list).
  static int GetATemplate(unsigned long class_id, const char* name, int ip_flag, CplTemplate** out);

 private:
  using Templates = std::map<std::string, std::unique_ptr<CplTemplate>, std::less<>>;

  // The inch-pound or the metric templates, by template object name.
  Templates& ListOf(int ip_flag) { return ip_flag != 0 ? m_ipTemplates : m_metricTemplates; }
  CplTemplate* Find(std::string_view name, int ip_flag);
  int Cache(std::string_view name, int ip_flag, std::unique_ptr<CplTemplate> loaded);

  Templates m_ipTemplates;
  Templates m_metricTemplates;
  // The object files to close with the list; empty names stand for none.
  std::array<std::string, 6> m_strListFiles;
};
