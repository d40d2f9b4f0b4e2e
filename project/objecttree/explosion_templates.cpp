#include "project/objecttree/explosion_templates.h"

#include "platform/base/value_object.h"
#include "platform/lists/cpl_string.h"
#include "project/templates/cpl_template.h"

namespace pl::objecttree {

namespace {

ExplosionTemplates* g_current = nullptr;

}  // namespace

ExplosionTemplates::ExplosionTemplates() {
  if (g_current != nullptr) return;
  g_current = this;
  current_ = true;
}

ExplosionTemplates::~ExplosionTemplates() {
  if (current_) g_current = nullptr;
}

CplTemplate& ExplosionTemplates::For(CplValueObject& object, int option, std::unique_ptr<CplTemplate>& own) {
  CplString name;
  int ip_flag = 1;
  if (g_current == nullptr || object.IsValid() == 0 || CplTemplate::GetIDIOMObjName(&object, name, ip_flag) == 0) {
    own = std::make_unique<CplTemplate>(&object, option);
    return *own;
  }
  std::unique_ptr<CplTemplate>& kept = g_current->templates_[Key{object.ClassId(), name.str(), ip_flag, option}];
  if (kept == nullptr) kept = std::make_unique<CplTemplate>(&object, option);
  kept->ClearLastVar();
  kept->SetValObject(&object);
  return *kept;
}

}  // namespace pl::objecttree
