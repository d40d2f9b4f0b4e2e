#include "simimport/open/owner_case.h"

namespace pl::simimport {
namespace {

// Constant-initialised, so a case setting its functions during static
// initialisation finds the table ready whatever the order of initialisation.
constinit OwnerCaseHooks g_hooks{};

}  // namespace

void SetOwnerCaseHooks(const OwnerCaseHooks& hooks) { g_hooks = hooks; }

void AddRefOwnerCase(CplSimulationCase& owner) {
  if (g_hooks.add_ref != nullptr) g_hooks.add_ref(owner);
}

void ReleaseOwnerCase(CplSimulationCase& owner) {
  if (g_hooks.release != nullptr) g_hooks.release(owner);
}

CplSimulationDB* OwnerCaseDatabase(const CplSimulationCase& owner) {
  return g_hooks.database != nullptr ? g_hooks.database(owner) : nullptr;
}

IVdbTop* OpenShareTop() { return g_hooks.share_top != nullptr ? g_hooks.share_top() : nullptr; }

}  // namespace pl::simimport
