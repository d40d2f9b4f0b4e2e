/*
 * Answers requests for a class's template from two maps, one inch-pound and one metric, loading a
 * template the first time its name is asked for. The static GetATemplate forms go through the
 * current list: Fetch looks the name up, Add builds a template when none is found, and Cache takes
 * it in only when it is valid, filling its card map and required-slot lists on the way. Because
 * callers share the template, each handout clears its last lookups and changes its binding, so a
 * caller that needs the earlier binding must put it back.
 */
#include "project/templates/cpl_template_list.h"

#include "platform/base/value_object.h"
#include "platform/lists/cpl_string.h"
#include "platform/status.h"
#include "project/core/object_file_slots.h"
#include "project/templates/cpl_template.h"

namespace {

CplTemplateList* g_current = nullptr;

// The open option the list loads its templates with.
constexpr int kListOption = 1;

// Null, empty and names of only blanks or tabs are refused. The static handout tests just for a
// null or empty name, so a name such as "  " gets past it and is stopped here, which leaves the
// caller's pointer null.
bool IsUsableName(const char* name) {
  if (name == nullptr) return false;
  for (const char* c = name; *c != '\0'; ++c) {
    if (*c != ' ' && *c != '\t') return true;
  }
  return false;
}

}  // namespace

CplTemplateList::CplTemplateList() {
  // A second list made meanwhile works by itself: it stays out of g_current, and its destructor
  // leaves the current one in place.
  if (g_current == nullptr) g_current = this;
}

CplTemplateList::~CplTemplateList() {
  RemoveAll();
  CloseFiles();
  if (g_current == this) g_current = nullptr;
}

CplTemplateList* CplTemplateList::Current() { return g_current; }

CplTemplate* CplTemplateList::Find(std::string_view name, int ip_flag) {
  Templates& list = ListOf(ip_flag);
  const auto found = list.find(name);
  return found != list.end() ? found->second.get() : nullptr;
}

int CplTemplateList::Cache(std::string_view name, int ip_flag, std::unique_ptr<CplTemplate> loaded) {
  if (loaded->IsValid() == 0) return 0;
  loaded->Addtomap();
  // The map holds the template by pointer, so its address stays good while other names are added;
  // erasing the entry ends it.
  CplTemplate* cached = ListOf(ip_flag).emplace(std::string(name), std::move(loaded)).first->second.get();
  OpenFiles(cached);
  return 1;
}

int CplTemplateList::OpenFiles(CplTemplate* slot_template) { return slot_template != nullptr ? 1 : 0; }

int CplTemplateList::CloseFiles() {
  for (const std::string& file : m_strListFiles) {
    if (!file.empty()) pl::IgnoreFailure(pl::core::CloseFile(file), "a file left open is closed at the end anyway");
  }
  return 1;
}

int CplTemplateList::Add(CplValueObject* object) {
  CplString name;
  int ip_flag = 1;
  if (object == nullptr || object->IsValid() == 0 || CplTemplate::GetIDIOMObjName(object, name, ip_flag) == 0) {
    return 0;
  }
  if (Find(name.str(), ip_flag) != nullptr) return 0;
  return Cache(name.str(), ip_flag, std::make_unique<CplTemplate>(object, kListOption));
}

int CplTemplateList::Add(unsigned long class_id, const char* name, int ip_flag) {
  if (!IsUsableName(name)) return 0;
  if (Find(name, ip_flag) != nullptr) return 0;
  return Cache(name, ip_flag, std::make_unique<CplTemplate>(class_id, name, ip_flag, kListOption));
}

CplTemplate* CplTemplateList::Fetch(CplValueObject* object) {
  CplString name;
  int ip_flag = 1;
  if (object == nullptr || object->IsValid() == 0 || CplTemplate::GetIDIOMObjName(object, name, ip_flag) == 0) {
    return nullptr;
  }
  if (CplTemplate* cached = Find(name.str(), ip_flag)) return cached;
  // Add also answers 0 for a name already cached, which the Find above has ruled out, so 0 here
  // means the load failed.
  return Add(object) != 0 ? Find(name.str(), ip_flag) : nullptr;
}

CplTemplate* CplTemplateList::Fetch(unsigned long class_id, const char* name, int ip_flag) {
  if (!IsUsableName(name)) return nullptr;
  if (CplTemplate* cached = Find(name, ip_flag)) return cached;
  return Add(class_id, name, ip_flag) != 0 ? Find(name, ip_flag) : nullptr;
}

int CplTemplateList::Delete(CplValueObject* object) {
  CplString name;
  int ip_flag = 1;
  if (object == nullptr || object->IsValid() == 0 || CplTemplate::GetIDIOMObjName(object, name, ip_flag) == 0) {
    return 0;
  }
  Templates& list = ListOf(ip_flag);
  const auto found = list.find(name.str());
  if (found == list.end()) return 0;
  list.erase(found);
  return 1;
}

int CplTemplateList::RemoveAll() {
  m_ipTemplates.clear();
  m_metricTemplates.clear();
  return 1;
}

int CplTemplateList::RemoveTemplateVar() {
  for (Templates* list : {&m_ipTemplates, &m_metricTemplates}) {
    for (auto& [name, cached] : *list) cached->ClearLastVar();
  }
  return 1;
}

int CplTemplateList::GetATemplate(CplValueObject* object, CplTemplate** out) {
  CplValueObject* previous = nullptr;
  return GetATemplate(object, out, &previous);
}

int CplTemplateList::GetATemplate(CplValueObject* object, CplTemplate** out, CplValueObject** previous) {
  if (object == nullptr || out == nullptr || object->IsValid() == 0 || g_current == nullptr) return 0;
  // Set before the fetch, so a failed load reports null rather than the caller's old value.
  if (previous != nullptr) *previous = nullptr;
  *out = g_current->Fetch(object);
  if (*out == nullptr || (*out)->IsValid() == 0) {
    *out = nullptr;
    return 0;
  }
  // Read before SetValObject below overwrites it.
  if (previous != nullptr) *previous = (*out)->GetValObject();
  (*out)->ClearLastVar();
  (*out)->SetValObject(object);
  return 1;
}

int CplTemplateList::GetATemplate(unsigned long class_id, const char* name, int ip_flag, CplTemplate** out) {
  if (name == nullptr || *name == '\0' || out == nullptr || g_current == nullptr) return 0;
  *out = g_current->Fetch(class_id, name, ip_flag);
  if (*out == nullptr || (*out)->IsValid() == 0) {
    *out = nullptr;
    return 0;
  }
  (*out)->ClearLastVar();
  (*out)->SetValObject(nullptr);
  return 1;
}
