#include "project/objecttree/project_object.h"

#include "project/objecttree/object_info_node.h"
#include "project/session/cpl_project.h"

CplProjectObject::CplProjectObject(const char* name, unsigned long class_id, CplProject& project, int create)
    : CplValueObject(project.UserInstance(), project.FnWithPath().c_str(), name, class_id) {
  Validate(create);
}

CplProjectObject::CplProjectObject(const char* name, unsigned long class_id, CplProjectObject& parent, int create)
    : CplValueObject(parent.UserInstance(), parent.FnWithPath().c_str(), name, class_id) {
  Validate(create);
}

int CplProjectObject::GetEquipment(TList<CplObjectInfoNode>* /*list*/, int /*sorted*/) { return 0; }
