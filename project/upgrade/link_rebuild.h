// Inside the project layer: rebuilding the links of a project's areas and
// of its standard basis from the numbers stored with them. The facade's
// members of the same names hand over to these.
//
// Each is for now only a record of the call (RecordedLinkRebuilds), answering
// 1: nothing is rebuilt or changed yet.
#pragma once

#include <string>
#include <vector>

class CplProject;

namespace pl::upgrade {

int CreateProjectLinksFromRaw(CplProject& project);
int CreateSTDLinksFromRaw(unsigned long user_instance, const char* file, const char* project, const char* scenario);

// The calls so far, oldest first: the member's name and, where given, the
// project and scenario names, separated by blanks.
std::vector<std::string>& RecordedLinkRebuilds();

}  // namespace pl::upgrade
