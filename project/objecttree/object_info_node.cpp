#include "project/objecttree/object_info_node.h"

#include <memory>

#include "project/objecttree/project_object.h"

namespace {

std::string Text(const char* text) { return text != nullptr ? text : ""; }

CplProjectObject* Valid(std::unique_ptr<CplProjectObject> object) {
  return object->IsValid() ? object.release() : nullptr;
}

}  // namespace

void CplObjectInfoNode::SetInfo(const char* name, const char* file, const char* path, unsigned long oi,
                                unsigned long class_id, const char* slot) {
  m_name = Text(name);
  m_file = Text(file);
  m_path = Text(path);
  m_oi = oi;
  m_classId = class_id;
  m_slot = Text(slot);
}

CplProjectObject* CplObjectInfoNode::Instantiate(CplProject& project, int validate) {
  if (m_name.empty()) return nullptr;
  return Valid(std::make_unique<CplProjectObject>(m_name.c_str(), m_classId, project, validate));
}

CplProjectObject* CplObjectInfoNode::Instantiate(CplProjectObject& parent, int validate) {
  if (m_name.empty()) return nullptr;
  return Valid(std::make_unique<CplProjectObject>(m_name.c_str(), m_classId, parent, validate));
}

CplStream* CplObjectInfoNode::InstantiateStream(CplProject& /*project*/, int /*validate*/) { return nullptr; }

int CplObjectInfoNode::operator<(const CplObjectInfoNode& other) const {
  if (other.m_name.empty()) return 0;
  if (m_name.empty()) return 1;
  return m_name < other.m_name ? 1 : 0;
}
