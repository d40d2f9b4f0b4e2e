#include "project/config/area_config_item.h"

#include "project/objecttree/project_object.h"

CplAreaConfigItem::CplAreaConfigItem(CplProjectObject& area, unsigned long class_id, int validate)
    : CplProjectConfig(area.UserInstance(), class_id, area.FnWithPath().c_str(), area.ObjectName(), area.ProjectName(),
                       area.ScenarioName(), validate, nullptr) {}

CplAreaConfigItem::CplAreaConfigItem(unsigned long user_instance, unsigned long class_id, const char* file,
                                     const char* object, const char* /*area*/, const char* project,
                                     const char* scenario, int validate)
    : CplProjectConfig(user_instance, class_id, file, object, project, scenario, validate, nullptr) {}
