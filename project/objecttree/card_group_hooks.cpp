#include "project/objecttree/card_group_hooks.h"

namespace pl::objecttree {
namespace {

// Constant-initialised, so a configuration that sets its functions during
// static initialisation finds the table ready whatever the order of
// initialisation.
constinit CardGroupHooks g_card_group_hooks{};

}  // namespace

void SetCardGroupHooks(const CardGroupHooks& hooks) { g_card_group_hooks = hooks; }

const CardGroupHooks& CardGroupHooksSet() { return g_card_group_hooks; }

}  // namespace pl::objecttree
