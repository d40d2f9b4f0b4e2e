#include "project/templates/cpl_template_list.h"

#include <utility>

#include "platform/base/value_object.h"
#include "project/templates/cpl_template.h"

namespace {
CplTemplateList* g_current = nullptr;
}  // namespace

CplTemplateList::CplTemplateList() {
  if (g_current == nullptr) g_current = this;
}

CplTemplateList::~CplTemplateList() {
  if (g_current == this) g_current = nullptr;
}

CplTemplateList* CplTemplateList::Current() { return g_current; }

int CplTemplateList::GetATemplate(CplValueObject* object, CplTemplate** out) {
  if (object == nullptr || out == nullptr || object->IsValid() == 0 || g_current == nullptr) return 0;
  const auto found = g_current->m_templates.find(object->ClassId());
  if (found == g_current->m_templates.end()) return 0;
  *out = found->second->IsValid() != 0 ? found->second.get() : nullptr;
  if (*out == nullptr) return 0;
  (*out)->SetValObject(object);
  return 1;
}

void CplTemplateList::AddTemplate(unsigned long class_id, std::unique_ptr<CplTemplate> slot_template) {
  if (slot_template) m_templates[class_id] = std::move(slot_template);
}

int CplTemplateList::RemoveTemplateVar() { return 1; }
