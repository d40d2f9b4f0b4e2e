// The library items' makers: the object tree makes the equipment-model and
// unit-cost library items it finds by class number through these, registered
// once the libraries are linked in.
#include <memory>

#include "project/core/class_ids.h"
#include "project/core/object_factory.h"
#include "project/libraries/eml_object.h"
#include "project/libraries/ucl_object.h"

namespace {

template <typename Item>
std::unique_ptr<CplProjectObject> MakeItem(const char* name, CplProjectObject& parent, int create) {
  return std::make_unique<Item>(name, parent, create);
}

const bool kMakersRegistered = [] {
  pl::core::RegisterProjectObjectMaker(pl::classes::kEmlItemClass, &MakeItem<CplEMLObject>);
  pl::core::RegisterProjectObjectMaker(pl::classes::kUclItemClass, &MakeItem<CplUCLObject>);
  return true;
}();

}  // namespace

// The module has always exported the library items' construction beside a
// parent as these instantiations; they stay whatever the compiler inlines.
template std::unique_ptr<CplEMLObject> std::make_unique<CplEMLObject>(const char*&&, CplProjectObject&, int&&);
template std::unique_ptr<CplUCLObject> std::make_unique<CplUCLObject>(const char*&&, CplProjectObject&, int&&);

// Named by pl_libraries' link option, so that every program linking the
// libraries links this file and registers the makers.
extern "C" const bool* const plLibraryMakersRegistered = &kMakersRegistered;
