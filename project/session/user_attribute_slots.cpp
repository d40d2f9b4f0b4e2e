/*
 * Lists the slot names of a component's user template object, reached through a template bound for
 * the length of the call; an empty list does not tell which step found nothing.
 */
#include "project/session/user_attribute_slots.h"

#include "platform/base/template_object.h"
#include "platform/lists/str_list.h"
#include "project/objecttree/project_object.h"
#include "project/templates/bound_template.h"
#include "project/templates/cpl_template.h"

namespace pl::session {

std::vector<std::string> UserAttributeSlots(CplProjectObject& component) {
  const pl::templates::BoundTemplate bound(component);
  if (bound.Get() == nullptr) return {};
  CplTemplateUserObject* user = bound.Get()->GetUserTplObject(0);
  CStrList names;
  // The null test must stay first, as it guards the call that fills names; a return of 0 gives an
  // empty list whatever names then holds.
  if (user == nullptr || user->GetSlots(names, 0, 0) == 0) return {};
  return names.Texts();
}

}  // namespace pl::session
