// Templates shared by the components of one project explosion. Templates do
// not change while an explosion runs, and neither does a project's unit
// system, so each component template (class, model, project file) is opened
// once per explosion rather than once per component. The scope ends with the
// explosion: the next one opens every template again and sees any template
// file changed in between.
//
// Outside a scope nothing is shared and each caller opens its own template.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

class CplProjectObject;
class CplTemplate;

namespace pl::objecttree {

class ExplosionTemplates {
 public:
  // Makes this the current scope; an inner scope leaves the outer one
  // current.
  ExplosionTemplates();
  ~ExplosionTemplates();
  ExplosionTemplates(const ExplosionTemplates&) = delete;
  ExplosionTemplates& operator=(const ExplosionTemplates&) = delete;

  // The template of `component` opened with `option`, bound to it with its
  // last lookups cleared. Within a scope the template is the scope's (valid
  // until the scope ends); outside one it is `own`'s.
  static CplTemplate& ForComponent(CplProjectObject& component, int option, std::unique_ptr<CplTemplate>& own);

 private:
  // Class, model, project file with its path, open option.
  using Key = std::tuple<unsigned long, std::string, std::string, int>;

  std::map<Key, std::unique_ptr<CplTemplate>> templates_;
  bool current_ = false;
};

}  // namespace pl::objecttree
