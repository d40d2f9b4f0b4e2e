#include "project/templates/cpl_template_list.h"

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

int CplTemplateList::GetATemplate(CplValueObject* /*object*/, CplTemplate** /*out*/) { return 0; }

int CplTemplateList::RemoveTemplateVar() { return 1; }
