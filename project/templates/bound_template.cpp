/*
 * Borrows a template for one object and, on destruction, hands the template back to the object it
 * served before.
 */
#include "project/templates/bound_template.h"

#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace pl::templates {

BoundTemplate::BoundTemplate(CplValueObject& object) {
  // A null template_ also tells the destructor that there is nothing to give back.
  if (CplTemplateList::GetATemplate(&object, &template_, &previous_) == 0) template_ = nullptr;
}

BoundTemplate::~BoundTemplate() {
  if (template_ != nullptr) template_->SetValObject(previous_);
}

}  // namespace pl::templates
