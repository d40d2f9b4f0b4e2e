// CplObject: construction, its info nodes, and the link table.
#include "project/objecttree/cpl_object.h"

#include <memory>

#include "project/core/class_ids.h"
#include "project/core/class_tests.h"
#include "project/core/model_tests.h"
#include "project/objecttree/object_files.h"
#include "project/objecttree/upper_part_hooks.h"

namespace {

using pl::objecttree::IsEmpty;

using pl::classes::kAreaClass;
using pl::classes::kPowerUnitClass;
using pl::classes::kPanelBoardClass;
using pl::classes::kEngineeringWorkforceClass;
using pl::classes::kConstructionWorkforceClass;
using pl::classes::kContractDescriptionClass;
using pl::classes::kContractorSetClass;

bool IsProcessControl(unsigned long id) { return pl::classes::IsProcessControlClass(id) != 0; }
bool IsPowerDist(unsigned long id) { return pl::classes::IsPowerDistClass(id) != 0; }

// Which class may hold a link of a type to which class: `other` is the object
// linked to, `holder` the object that keeps the link. Type 2000000 links
// nothing through this table.
bool LinkAllowed(unsigned long type, unsigned long other, unsigned long holder) {
  // Types come in pairs, one for each direction. An area holds 2000100 to a contractor set, and
  // the contractor set holds 2000200 back to the area; 2000500 and 2000600 do the same for a
  // contract description and an engineering workforce. A change to one row usually needs the
  // matching change in its partner.
  switch (type) {
    case 2000100:
      return other == kContractorSetClass && (IsProcessControl(holder) || IsPowerDist(holder) || holder == kAreaClass);
    case 2000200:
      return other == kAreaClass && (IsProcessControl(holder) || holder == kPowerUnitClass ||
                                     holder == kContractorSetClass || holder == kPanelBoardClass);
    case 2000300:
      return IsPowerDist(other) && (holder == kAreaClass || holder == kContractorSetClass ||
                                    IsProcessControl(holder) || holder == kPanelBoardClass);
    case 2000400:
      return IsProcessControl(other) &&
             (holder == kAreaClass || holder == kContractorSetClass || holder == kPowerUnitClass);
    case 2000500:
      return other == kContractDescriptionClass &&
             (holder == kEngineeringWorkforceClass || holder == kConstructionWorkforceClass);
    case 2000600:
      return other == kEngineeringWorkforceClass && holder == kContractDescriptionClass;
    case 2000700:
      return other == kConstructionWorkforceClass && holder == kContractDescriptionClass;
    case 2000800:
      return other == kPanelBoardClass && (holder == kAreaClass || IsPowerDist(holder) || IsProcessControl(holder));
    // A type that passes IsValidLinkType but has no row here is still refused, and SetLink answers
    // 0 for it.
    default:
      return false;
  }
}

}  // namespace

CplObject::CplObject() : CplValueObject(0, nullptr, nullptr, 0) {}

CplObject::CplObject(unsigned long user_instance, const char* name, unsigned long class_id, int)
    : CplValueObject(user_instance, nullptr, name, class_id) {}

// The base starts with user instance 0 and no file; both come from the parent, when there is one,
// in the body.
CplObject::CplObject(const char* name, unsigned long class_id, CplObject* parent, int)
    : CplValueObject(0, nullptr, name, class_id) {
  if (parent != nullptr) TakeFromParent(*parent);
}

CplObject::~CplObject() = default;

// A parent that is not valid gives no info node, which clears the parent info, yet its user
// instance, file and path are still taken over.
void CplObject::TakeFromParent(CplObject& parent) {
  m_userInstance = parent.UserInstance();
  SetParentInfo(parent.GetInfoNode());
  SetFn(parent.Fn());
  SetPath(parent.Path());
}

void CplObject::initValues(const char* name, unsigned long class_id, CplObject* parent) {
  if (parent != nullptr) TakeFromParent(*parent);
  // The base call takes a user instance of its own, so the parent's is handed in again; without a
  // parent it is 0.
  CplBaseObject::initValues(parent != nullptr ? parent->UserInstance() : 0, name, class_id);
}

// These four are the answers of an object that does not override them: no data saved or read, no
// edit, and no objection to a new parent.
int CplObject::SaveData(unsigned long, CStrList&, CStrList&, CStrList&, CStrList*) { return 0; }
int CplObject::GetData(unsigned long&, CStrList&, CStrList&, CStrList&, CStrList*) { return 0; }
int CplObject::Edit(HWND) { return 0; }
int CplObject::OnPartOf(const char*, const char*) { return 1; }

CplObjectInfoNode* CplObject::GetInfoNode() {
  if (IsValid() == 0) return nullptr;
  m_selfInfo.SetInfo(ObjectName(), Fn(), Path(), 0, ClassId(), nullptr);
  // A node keeps the path only from a directory in its file name; the
  // object's own path is what callers open the object by.
  m_selfInfo.SetPath(HasPath() != 0 ? Path() : nullptr);
  return &m_selfInfo;
}

void CplObject::SetParentInfo(const CplObjectInfoNode* info) {
  // A copy is needed because the node a parent hands out is its own member and is rewritten by its
  // next GetInfoNode call.
  m_parentInfo = info != nullptr ? std::make_unique<CplObjectInfoNode>(*info) : nullptr;
}

const char* CplObject::OtherSlotName(CplObject& object) {
  if (pl::classes::IsProjectConfigItemClass(object.ClassId()) == 0) return nullptr;
  return pl::objecttree::ConfigItemSlotName(object);
}

// This object is the holder and `other` the one linked to, so swapping the two asks a different
// row of the table. The type and the validity of `other` are tested first, then the class pair,
// and only then does the virtual sL record the link.
int CplObject::SetLink(unsigned long type, CplObject& other, int replace, int commit, int extra) {
  if (pl::models::IsValidLinkType(type) == 0 || other.IsValid() == 0) return 0;
  if (!LinkAllowed(type, other.ClassId(), ClassId())) return 0;
  return sL(type, other, replace, commit, extra);
}

int CplObject::SetLink(unsigned long type, const char* name, unsigned long class_id, int replace, int commit,
                       int extra) {
  if (IsEmpty(name)) return 0;
  // The object found is new and belongs to this call. It is needed only until the link is recorded
  // and is deleted on every way out, refusals included.
  const std::unique_ptr<CplObject> other(GetLinkToObject(name, class_id, nullptr));
  if (!other || other->IsValid() == 0) return 0;
  return SetLink(type, *other, replace, commit, extra);
}

TList<CplObjectInfoNode>* CplObject::GetLinks() { return gL(); }

TList<CplObjectInfoNode>* CplObject::GetLinks(unsigned long type, unsigned long class_id) {
  return gL(type, class_id);
}

// No name, class, file or slot is given, so the type alone picks what is deleted.
int CplObject::DeleteLink(unsigned long type, int with_info) {
  return dL(type, nullptr, 0, nullptr, nullptr, with_info);
}

int CplObject::DeleteLink(unsigned long type, const char* name, unsigned long class_id, const char* slot,
                          int with_info) {
  // The file is left null here, as the caller names the other object only by name, class and slot.
  return dL(type, name, class_id, nullptr, slot, with_info);
}

// Names the other object in full, with its file and, for a configuration item, its slot. Unlike
// SetLink, it asks neither the link table nor whether `other` is valid, so a link that could no
// longer be made can still be asked to go.
int CplObject::DeleteLink(unsigned long type, CplObject& other, int with_info) {
  return dL(type, other.ObjectName(), other.ClassId(), other.Fn(), OtherSlotName(other), with_info);
}

CplObject* CplObject::GetLinkToObject(const char* name, unsigned long class_id, const char* entry) {
  return pl::objecttree::GetLinkToConfigObject(*this, name, class_id, entry);
}
