#include "project/config/project_config.h"

#include "project/facade/cpl_ovr_lib.h"

namespace {

// The default object name of a class, as far as it is known.
void NameByClass(CplValueObject& object, unsigned long class_id) {
  char name[256] = {};
  if (CplOVRLib::GetConfigObjectName(class_id, name) != 0) object.SetObjectName(name);
}

}  // namespace

CplProjectConfig::CplProjectConfig(unsigned long user_instance, unsigned long class_id, const char* /*file*/,
                                   const char* /*object*/, const char* /*project*/, const char* /*scenario*/,
                                   int /*flag*/, const char* /*path*/)
    : CplValueObject(user_instance, nullptr, nullptr, class_id) {
  NameByClass(*this, class_id);
}

CplProjectConfigItem::CplProjectConfigItem(unsigned long user_instance, unsigned long class_id,
                                           const char* /*file*/, const char* /*object_name*/,
                                           const char* /*slot_name*/, const char* /*project*/,
                                           const char* /*scenario*/, int /*create*/, const char* /*basis_path*/)
    : CplValueObject(user_instance, nullptr, nullptr, class_id) {
  NameByClass(*this, class_id);
}

CplProjectConfigItemSet::CplProjectConfigItemSet(unsigned long user_instance, unsigned long set_class,
                                                 const char* /*file*/, const char* /*object_name*/,
                                                 const char* /*slot_name*/, const char* /*project*/,
                                                 const char* /*scenario*/, int /*validate*/,
                                                 const char* /*basis_path*/)
    : CplValueObject(user_instance, nullptr, nullptr, set_class) {
  NameByClass(*this, set_class);
}

CplProjectConfigItemSetInMemory::CplProjectConfigItemSetInMemory(unsigned long class_id, const char* /*file*/,
                                                                 const char* /*object*/)
    : CplValueObject(0, nullptr, nullptr, class_id) {
  NameByClass(*this, class_id);
}
