// The item sets of the standard basis and the schedule and the set-group
// classes: the file they are kept in and the default object names they are
// found under.
#pragma once

#include <string>

namespace pl::config {

// The default object name of the class; empty for a class not listed.
std::string StandardBasisObjectName(unsigned long class_id);

// Whether the class's objects live in the standard-basis file "STD" (the
// item sets, the set groups and their definitions, the panelboards).
bool KeptInStandardBasis(unsigned long class_id);

}  // namespace pl::config
