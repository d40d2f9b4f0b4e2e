#include "project/core/object_factory.h"

#include <unordered_map>

namespace pl::core {
namespace {

// Built on first use, so that makers registered during static
// initialisation find it whatever the order of initialisation.
std::unordered_map<unsigned long, ProjectObjectMaker>& Makers() {
  static std::unordered_map<unsigned long, ProjectObjectMaker> makers;
  return makers;
}

// Constant-initialised, so that a maker registered during static
// initialisation is kept whatever the order of initialisation.
constinit ConfigItemMaker g_config_item_maker = nullptr;

}  // namespace

void RegisterProjectObjectMaker(unsigned long class_id, ProjectObjectMaker maker) { Makers()[class_id] = maker; }

ProjectObjectMaker FindProjectObjectMaker(unsigned long class_id) {
  const auto found = Makers().find(class_id);
  return found != Makers().end() ? found->second : nullptr;
}

void RegisterConfigItemMaker(ConfigItemMaker maker) { g_config_item_maker = maker; }

ConfigItemMaker FindConfigItemMaker() { return g_config_item_maker; }

}  // namespace pl::core
