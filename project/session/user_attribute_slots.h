// Inside the project sessions: a component's user attributes, the slots
// that the user template object of its template names ("USER.DAT" carries
// them out of a project and back into one).
#pragma once

#include <string>
#include <vector>

class CplProjectObject;

namespace pl::session {

// The slot names of the user template object of the component's template,
// in template order; empty when it has no template or no user template.
std::vector<std::string> UserAttributeSlots(CplProjectObject& component);

}  // namespace pl::session
