#include "project/templates/cpl_template_list.h"

#include "platform/base/value_object.h"
#include "platform/lists/cpl_string.h"
#include "project/templates/cpl_template.h"

namespace {

CplTemplateList* g_current = nullptr;

// The open option the list loads its templates with.
constexpr int kListOption = 1;

bool IsUsableName(const char* name) {
  return name != nullptr && CplString(name).IsEmpty() == 0 && CplString(name).IsBlank() == 0;
}

}  // namespace

CplTemplateList::CplTemplateList() {
  if (g_current == nullptr) g_current = this;
}

CplTemplateList::~CplTemplateList() {
  RemoveAll();
  if (g_current == this) g_current = nullptr;
}

CplTemplateList* CplTemplateList::Current() { return g_current; }

int CplTemplateList::Cache(const Key& key, std::unique_ptr<CplTemplate> loaded) {
  if (loaded->IsValid() == 0) return 0;
  loaded->Addtomap();
  m_templates.emplace(key, std::move(loaded));
  return 1;
}

int CplTemplateList::Add(CplValueObject* object) {
  CplString name;
  int ip_flag = 1;
  if (object == nullptr || object->IsValid() == 0 || CplTemplate::GetIDIOMObjName(object, name, ip_flag) == 0) {
    return 0;
  }
  const Key key{name.str(), ip_flag != 0};
  if (m_templates.count(key) != 0) return 0;
  return Cache(key, std::make_unique<CplTemplate>(object, kListOption));
}

int CplTemplateList::Add(unsigned long class_id, const char* name, int ip_flag) {
  if (!IsUsableName(name)) return 0;
  const Key key{name, ip_flag != 0};
  if (m_templates.count(key) != 0) return 0;
  return Cache(key, std::make_unique<CplTemplate>(class_id, name, ip_flag, kListOption));
}

CplTemplate* CplTemplateList::Fetch(CplValueObject* object) {
  CplString name;
  int ip_flag = 1;
  if (object == nullptr || object->IsValid() == 0 || CplTemplate::GetIDIOMObjName(object, name, ip_flag) == 0) {
    return nullptr;
  }
  const Key key{name.str(), ip_flag != 0};
  if (m_templates.count(key) == 0 && Add(object) == 0) return nullptr;
  const auto found = m_templates.find(key);
  return found != m_templates.end() ? found->second.get() : nullptr;
}

CplTemplate* CplTemplateList::Fetch(unsigned long class_id, const char* name, int ip_flag) {
  if (!IsUsableName(name)) return nullptr;
  const Key key{name, ip_flag != 0};
  if (m_templates.count(key) == 0 && Add(class_id, name, ip_flag) == 0) return nullptr;
  const auto found = m_templates.find(key);
  return found != m_templates.end() ? found->second.get() : nullptr;
}

int CplTemplateList::Delete(CplValueObject* object) {
  CplString name;
  int ip_flag = 1;
  if (object == nullptr || object->IsValid() == 0 || CplTemplate::GetIDIOMObjName(object, name, ip_flag) == 0) {
    return 0;
  }
  return m_templates.erase(Key{name.str(), ip_flag != 0}) != 0 ? 1 : 0;
}

int CplTemplateList::RemoveAll() {
  m_templates.clear();
  return 1;
}

int CplTemplateList::RemoveTemplateVar() {
  for (auto& [key, cached] : m_templates) cached->ClearLastVar();
  return 1;
}

int CplTemplateList::GetATemplate(CplValueObject* object, CplTemplate** out) {
  CplValueObject* previous = nullptr;
  return GetATemplate(object, out, &previous);
}

int CplTemplateList::GetATemplate(CplValueObject* object, CplTemplate** out, CplValueObject** previous) {
  if (object == nullptr || out == nullptr || object->IsValid() == 0 || g_current == nullptr) return 0;
  if (previous != nullptr) *previous = nullptr;
  *out = g_current->Fetch(object);
  if (*out == nullptr || (*out)->IsValid() == 0) {
    *out = nullptr;
    return 0;
  }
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
