/*
 * Answers 1 to both link-rebuilding calls after appending an entry for each to one list, which
 * RecordedLinkRebuilds returns by reference.
 */
#include "project/upgrade/link_rebuild.h"

#include <utility>

namespace pl::upgrade {
namespace {

// A null name still adds its blank, so project "A" with a null scenario is recorded as
// "CreateSTDLinksFromRaw A ".
int Record(std::string call, const char* project, const char* scenario) {
  for (const char* name : {project, scenario}) {
    call += ' ';
    call += name != nullptr ? name : "";
  }
  RecordedLinkRebuilds().push_back(std::move(call));
  return 1;
}

}  // namespace

std::vector<std::string>& RecordedLinkRebuilds() {
  static std::vector<std::string> calls;
  return calls;
}

int CreateProjectLinksFromRaw(CplProject& /*project*/) {
  RecordedLinkRebuilds().push_back("CreateProjectLinksFromRaw");
  return 1;
}

int CreateSTDLinksFromRaw(unsigned long /*user_instance*/, const char* /*file*/, const char* project,
                          const char* scenario) {
  return Record("CreateSTDLinksFromRaw", project, scenario);
}

}  // namespace pl::upgrade
