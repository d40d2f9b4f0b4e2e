/*
 * Keeps the reference to a project object and opens the object it names. File names go through
 * SetFn, which moves a directory into the path, so the order of setting path and file decides
 * which of the two wins. The Instantiate overloads for a parent object, a project and a simulator
 * case, and InstantiateStream, take the class from ResolvedClassId, which may read it from the
 * object file. They pass the new object through IfValid, so one that fails its check is deleted
 * and null is answered.
 */
#include "project/objecttree/object_info_node.h"

#include <memory>
#include <string>
#include <string_view>

#include "project/core/class_files.h"
#include "project/core/class_ids.h"
#include "project/core/class_tests.h"
#include "project/core/object_factory.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/line_base.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/sim_case.h"

namespace {

using pl::classes::kAreaClass;
using pl::classes::kPipelineAreaClass;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string Joined(const char* path, const char* file) {
  std::string joined = path != nullptr ? path : "";
  if (!joined.empty() && !IsSeparator(joined.back())) joined += '\\';
  if (file != nullptr) joined += file;
  return joined;
}

// An object answered when it is valid; otherwise it is deleted.
template <typename T>
T* IfValid(std::unique_ptr<T> object) {
  return object && object->IsValid() ? object.release() : nullptr;
}

}  // namespace

CplObjectInfoNode::CplObjectInfoNode(const char* name, const char* file, const char* path, unsigned long oi,
                                     unsigned long class_id, const char* slot) {
  m_name.Set(name);
  // Before SetFn, so that a directory in `file` replaces this path.
  m_path.Set(path);
  SetFn(file);
  m_oi = oi;
  m_classId = class_id;
  m_slot.Set(slot);
}

CplObjectInfoNode::CplObjectInfoNode(const CplObjectInfoNode& other) { SetInfo(other); }

void CplObjectInfoNode::Clear() {
  m_name.Clear();
  m_file.Clear();
  m_slot.Clear();
  m_oi = 0;
  m_classId = 0;
  m_path.Clear();
  m_relation = 0;
  m_withPath.clear();
}

void CplObjectInfoNode::SetInfo(const char* name, const char* file, const char* /*path*/, unsigned long oi,
                                unsigned long class_id, const char* slot) {
  m_name.Set(name);
  m_path.Clear();
  SetFn(file);
  m_oi = oi;
  m_classId = class_id;
  m_slot.Set(slot);
}

void CplObjectInfoNode::SetInfo(const CplObjectInfoNode& other) {
  if (&other == this) return;
  m_name.Set(other.ObjectName());
  // Before the path is set below: whatever SetFn does to the path, the other node's path has the
  // last word, even when it has none.
  SetFn(other.Fn());
  m_oi = other.m_oi;
  m_classId = other.m_classId;
  m_slot.Set(other.SlotName());
  m_path.Set(other.Path());
  m_relation = other.m_relation;
}

int CplObjectInfoNode::operator<(const CplObjectInfoNode& other) const {
  // Tested first so that two unnamed nodes compare as equal; unnamed nodes sort before named ones.
  if (other.ObjectName() == nullptr) return 0;
  if (ObjectName() == nullptr) return 1;
  return std::string_view(ObjectName()) < std::string_view(other.ObjectName()) ? 1 : 0;
}

CplObjectInfoNode& CplObjectInfoNode::operator=(const CplObjectInfoNode& other) {
  // Without this test Clear would empty the source before it is copied.
  if (&other == this) return *this;
  Clear();
  SetInfo(other);
  return *this;
}

void CplObjectInfoNode::SetFn(const char* file) {
  if (file == nullptr) {
    m_file.Clear();
    return;
  }
  std::string_view text(file);
  std::string drive;
  if (text.size() >= 2 && text[1] == ':' &&
      ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'))) {
    drive = std::string(text.substr(0, 2));
    text.remove_prefix(2);
  }
  const std::size_t last_separator = text.find_last_of("\\/");
  std::string_view directory;
  if (last_separator != std::string_view::npos) {
    directory = text.substr(0, last_separator + 1);
    text.remove_prefix(last_separator + 1);
  }
  // A bare name leaves the path as it was.
  if (!directory.empty()) m_path.Set((drive + std::string(directory)).c_str());
  const std::size_t point = text.rfind('.');
  std::string_view name = text;
  std::string_view extension;
  if (point != std::string_view::npos) {
    name = text.substr(0, point);
    extension = text.substr(point);
  }
  std::string kept(name);
  // temp.001 is kept as temp, deck.d01 whole; a point with nothing after it is dropped as well.
  if (extension.size() > 1 && extension[1] != '0') kept += extension;
  m_file.Set(kept.c_str());
}

const char* CplObjectInfoNode::FnWithPath() {
  m_withPath = HasPath() != 0 ? Joined(Path(), Fn()) : (Fn() != nullptr ? Fn() : "");
  return m_withPath.c_str();
}

// A class that is looked up is not stored in the node, so a node without one asks again at each
// call. 0 means that no class is known, and the callers then open nothing.
unsigned long CplObjectInfoNode::ResolvedClassId() const {
  if (m_classId != 0) return m_classId;
  if (!m_name.IsSet() || !m_file.IsSet()) return 0;
  // The file with its path when the node knows it, so the lookup does not
  // depend on the current directory.
  const std::string file = HasPath() != 0 ? Joined(Path(), Fn()) : m_file.str();
  std::string object = m_name.str();
  return pl::classes::GetClassId(file.c_str(), object.data());
}

CplProjectConfigItem* CplObjectInfoNode::Instantiate(CplProjectConfig& config, int validate) {
  // Goes by the node's own class alone, without the look-up in the object file; the item is handed
  // on without a call of IsValid.
  const unsigned long class_id = m_classId;
  if (class_id == 0) return nullptr;
  if (pl::classes::IsProjectConfigItemClass(class_id) == 0 && pl::classes::IsSetGroupInfoClass(class_id) == 0) {
    return nullptr;
  }
  const auto make = pl::core::FindConfigItemMaker();
  return make != nullptr ? make(class_id, config, SlotName(), validate).release() : nullptr;
}

CplProjectObject* CplObjectInfoNode::Instantiate(CplProjectObject& parent, int validate) {
  const unsigned long class_id = ResolvedClassId();
  if (class_id == 0 || !m_name.IsSet()) return nullptr;
  if (parent.ClassId() != kAreaClass && parent.ClassId() != kPipelineAreaClass) return nullptr;
  // A maker found for the class takes precedence; other classes become plain project objects.
  if (const auto make = pl::core::FindProjectObjectMaker(class_id)) return IfValid(make(ObjectName(), parent, 0));
  return IfValid(std::make_unique<CplProjectObject>(ObjectName(), class_id, parent, validate));
}

CplProjectObject* CplObjectInfoNode::Instantiate(CplProject& project, int validate) {
  const unsigned long class_id = ResolvedClassId();
  if (class_id == 0 || !m_name.IsSet()) return nullptr;
  return IfValid(std::make_unique<CplProjectObject>(ObjectName(), class_id, project, validate));
}

CplSimCaseObject* CplObjectInfoNode::Instantiate(CplSimCase& sim_case, int validate) {
  const unsigned long class_id = ResolvedClassId();
  if (class_id == 0 || !m_name.IsSet()) return nullptr;
  return IfValid(std::make_unique<CplSimCaseObject>(ObjectName(), class_id, sim_case, validate));
}

CplStream* CplObjectInfoNode::InstantiateStream(CplProject& project, int validate) {
  const unsigned long class_id = ResolvedClassId();
  // The class is tested before the stream is built, so no stream is made for an object of another
  // class.
  if (class_id == 0 || !m_name.IsSet() || pl::classes::IsStreamClass(class_id) == 0) return nullptr;
  return IfValid(std::make_unique<CplStream>(ObjectName(), class_id, project, validate));
}

void DisplayList(TList<CplObjectInfoNode>* /*list*/, char* /*title*/) {}
