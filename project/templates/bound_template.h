// The template of an object from the process-wide template list, made the
// template of that object while this lives; the template's previous object
// is given back at the end, so no shared template is left pointing at an
// object that goes away.
#pragma once

class CplTemplate;
class CplValueObject;

namespace pl::templates {

class BoundTemplate {
 public:
  explicit BoundTemplate(CplValueObject& object);
  ~BoundTemplate();
  BoundTemplate(const BoundTemplate&) = delete;
  BoundTemplate& operator=(const BoundTemplate&) = delete;

  // Null when there is no valid template (or no template list).
  CplTemplate* Get() const { return template_; }

 private:
  CplTemplate* template_ = nullptr;
  CplValueObject* previous_ = nullptr;
};

}  // namespace pl::templates
