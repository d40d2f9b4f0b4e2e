// The project's import of a text specs deck.
#include <fstream>

#include "platform/fs/resolve.h"
#include "project/objecttree/cpl_project.h"

int CplProject::ImportSpecs(const char* deck, PL_SPECS_TYPE /*type*/, int /*update_mode*/,
                            int /*with_project_cards*/) {
  if (deck == nullptr || IsValid() == 0) return 0;
  auto found = pl::fs::ResolveExisting(deck);
  return found.ok() && std::ifstream(*found, std::ios::binary).is_open() ? 1 : 0;
}
