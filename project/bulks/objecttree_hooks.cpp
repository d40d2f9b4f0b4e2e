// The installation bulks' side of the object tree's hooks: the project
// accessor sets up a scenario's bulk files, and a component drops its bulk
// cards, through these functions, set once the bulks are linked in.
#include "project/bulks/install_bulk_files.h"
#include "project/objecttree/upper_part_hooks.h"

namespace {

const bool kHooksSet = [] {
  pl::objecttree::SetBulkFileHooks({
      .is_project_initialized = &pl::bulks::IsProjectNBInitialized,
      .initialize_project = &pl::bulks::ProjectNBInitialize,
      .delete_component_cards = &pl::bulks::DeleteCompNBCards,
  });
  return true;
}();

}  // namespace

// Named by pl_bulks' link option, so that every program linking the bulks
// links this file and sets the hooks.
extern "C" const bool* const plBulkHooksSet = &kHooksSet;
