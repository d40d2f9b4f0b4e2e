/*
 * Hands out component templates, kept in a map in the scope that a single global pointer names.
 * Only the scope that set the pointer clears it. Because a kept template is rebound on each call,
 * a reference returned earlier turns to the newest component with the same key.
 */
#include "project/objecttree/explosion_templates.h"

#include "project/objecttree/project_object.h"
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

CplTemplate& ExplosionTemplates::ForComponent(CplProjectObject& component, int option,
                                              std::unique_ptr<CplTemplate>& own) {
  if (g_current == nullptr || component.IsValid() == 0) {
    own = std::make_unique<CplTemplate>(&component, option);
    return *own;
  }
  const char* model = component.Model();
  // A null model is keyed as empty text.
  std::unique_ptr<CplTemplate>& kept =
      g_current->templates_[Key{component.ClassId(), model != nullptr ? model : "", component.FnWithPath(), option}];
  if (kept == nullptr) kept = std::make_unique<CplTemplate>(&component, option);
  kept->ClearLastVar();
  kept->SetValObject(&component);
  return *kept;
}

}  // namespace pl::objecttree
