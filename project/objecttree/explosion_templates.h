// Templates shared by the components of one project explosion. Templates do
// not change while an explosion runs, so each template (class, template
// object name, unit system) is opened once per explosion rather than once
// per component. The scope ends with the explosion: the next one opens every
// template again and sees any template file changed in between.
//
// Outside a scope nothing is shared and each caller opens its own template.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

class CplTemplate;
class CplValueObject;

namespace pl::objecttree {

class ExplosionTemplates {
 public:
  // Makes this the current scope; an inner scope leaves the outer one
  // current.
  ExplosionTemplates();
  ~ExplosionTemplates();
  ExplosionTemplates(const ExplosionTemplates&) = delete;
  ExplosionTemplates& operator=(const ExplosionTemplates&) = delete;

  // The card template of `object` opened with `option`, bound to it with
  // its last lookups cleared. Within a scope the template is the scope's
  // (valid until the scope ends); outside one it is `own`'s.
  static CplTemplate& For(CplValueObject& object, int option, std::unique_ptr<CplTemplate>& own);

 private:
  using Key = std::tuple<unsigned long, std::string, int, int>;

  std::map<Key, std::unique_ptr<CplTemplate>> templates_;
  bool current_ = false;
};

}  // namespace pl::objecttree
