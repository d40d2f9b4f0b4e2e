#include "project/templates/cpl_template_list.h"

int CplTemplateList::GetATemplate(CplValueObject* /*object*/, CplTemplate** /*out*/) { return 0; }
