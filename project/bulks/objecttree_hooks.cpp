// The installation bulks' side of the object tree's hooks: the project
// accessor sets up a scenario's bulk files, and a component drops its bulk
// cards and builds, copies, merges and maps its bulks, through these
// functions, set once the bulks are linked in.
#include "project/bulks/component_bulks.h"
#include "project/bulks/install_bulk_files.h"
#include "project/bulks/installation_bulk_set.h"
#include "project/bulks/pipe_detail_lines.h"
#include "project/objecttree/upper_part_hooks.h"

namespace {

void DeleteSet(CplInstallationBulkSet* set) { delete set; }

pl::objecttree::BulkSetHolder OpenSet(unsigned long class_id, CplProjectObject& component, int validate) {
  return pl::objecttree::BulkSetHolder(new CplInstallationBulkSet(class_id, component, validate), &DeleteSet);
}

int IsValidSet(CplInstallationBulkSet& set) { return set.IsValid(); }

int CommitSet(CplInstallationBulkSet& set) { return set.Commit(); }

const bool kHooksSet = [] {
  pl::objecttree::SetInstallationBulkHooks({
      .is_project_initialized = &pl::bulks::IsProjectNBInitialized,
      .initialize_project = &pl::bulks::ProjectNBInitialize,
      .delete_component_cards = &pl::bulks::DeleteCompNBCards,
      .build_from_cards = &pl::bulks::BuildBulksFromCards,
      .copy_converted = &pl::bulks::CopyBulksConverted,
      .merge = &pl::bulks::MergeBulks,
      .open_set = &OpenSet,
      .is_valid_set = &IsValidSet,
      .commit_set = &CommitSet,
      .connect_pipe_detail_line = &pl::bulks::ConnectPipeDetailLine,
      .disconnect_pipe_detail_line = &pl::bulks::DisconnectPipeDetailLine,
  });
  return true;
}();

}  // namespace

// Named by pl_bulks' link option, so that every program linking the bulks
// links this file and sets the hooks.
extern "C" const bool* const plBulkHooksSet = &kHooksSet;
