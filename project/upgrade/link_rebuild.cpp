#include "project/upgrade/link_rebuild.h"

namespace pl::upgrade {

std::vector<std::string>& RecordedLinkRebuilds() {
  static std::vector<std::string> calls;
  return calls;
}

int DoCDCSUpdate(unsigned long /*build*/, unsigned long /*user_instance*/, const char* /*file*/, const char* project,
                 const char* scenario) {
  std::string call = "DoCDCSUpdate";
  for (const char* name : {project, scenario}) {
    call += ' ';
    call += name != nullptr ? name : "";
  }
  RecordedLinkRebuilds().push_back(std::move(call));
  return 1;
}

}  // namespace pl::upgrade
