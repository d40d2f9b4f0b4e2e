// Inside the project layer: bringing the contractor and contract-scope data
// of a standard basis to the current build. The facade's member of the same
// name hands over to this.
//
// It is for now only a record of the call (RecordedLinkRebuilds), answering
// 1: nothing is changed yet.
#pragma once

#include <string>
#include <vector>

namespace pl::upgrade {

int DoCDCSUpdate(unsigned long build, unsigned long user_instance, const char* file, const char* project,
                 const char* scenario);

// The calls so far, oldest first: the member's name and the project and
// scenario names, separated by blanks.
std::vector<std::string>& RecordedLinkRebuilds();

}  // namespace pl::upgrade
