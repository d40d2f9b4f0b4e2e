// The configuration items' maker: the object tree's info nodes make the
// items they name through it, registered once the configuration is linked in.
#include <memory>

#include "project/config/config_item.h"
#include "project/core/object_factory.h"

namespace {

void DeleteItem(CplProjectConfigItem* item) { delete item; }

pl::core::ConfigItemHolder MakeItem(unsigned long class_id, CplProjectConfig& config, const char* slot_name,
                                    int validate) {
  auto item = std::make_unique<CplProjectConfigItem>(class_id, &config, slot_name, validate);
  if (item->IsValid() == 0) return pl::core::ConfigItemHolder(nullptr, &DeleteItem);
  return pl::core::ConfigItemHolder(item.release(), &DeleteItem);
}

const bool kMakerRegistered = [] {
  pl::core::RegisterConfigItemMaker(&MakeItem);
  return true;
}();

}  // namespace

// Named by pl_config's link option, so that every program linking the
// configuration links this file and registers the maker.
extern "C" const bool* const plConfigItemMakerRegistered = &kMakerRegistered;
