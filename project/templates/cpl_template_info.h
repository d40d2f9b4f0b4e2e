// CplTemplateInfo: one loaded template in a list of template infos (the
// in-memory templates of an area's configuration items). It names the
// template and does not own it: the template list does.
#pragma once

class CplTemplate;

class CplTemplateInfo {
 public:
  explicit CplTemplateInfo(CplTemplate* held) : m_template(held) {}

  CplTemplate* GetTemplateInfo() const { return m_template; }

 private:
  CplTemplate* m_template;
};
