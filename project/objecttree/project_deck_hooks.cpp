// The project accessor's deck writers: the hooked project and scheduler decks.
#include "project/objecttree/project_deck_hooks.h"

#include <cstdlib>

#include "platform/services/version_info.h"
#include "project/objecttree/cpl_project.h"

namespace pl::objecttree {
namespace {

// Constant-initialised, so that the configuration setting its functions
// during static initialisation finds the table ready whatever the order.
constinit ProjectDeckHooks g_deck_hooks{};

}  // namespace

void SetProjectDeckHooks(const ProjectDeckHooks& hooks) { g_deck_hooks = hooks; }

int WriteProjectDeck(CplProject& project, CplCardFile& file, long build) {
  return g_deck_hooks.write_project_deck != nullptr ? g_deck_hooks.write_project_deck(project, file, build) : 0;
}

int WriteScheduleDeck(CplProject& project, CplCardFile& file, PL_SPECS_TYPE type) {
  return g_deck_hooks.write_schedule_deck != nullptr ? g_deck_hooks.write_schedule_deck(project, file, type) : 0;
}

}  // namespace pl::objecttree

int CplProject::wC(CplCardFile& file, PL_SPECS_TYPE type) {
  if (type == PL_SPECS_SCHEDULE) return wSpanC(file, type);
  OVR_VERSION_INFO version{};
  // Without version information no build is stored.
  const long build = ovr_dlgs_GetVersionInfo(&version) != 0 ? std::atol(version.szBuildNumber) : 0;
  return pl::objecttree::WriteProjectDeck(*this, file, build);
}

int CplProject::wSpanC(CplCardFile& file, PL_SPECS_TYPE type) {
  return pl::objecttree::WriteScheduleDeck(*this, file, type);
}
