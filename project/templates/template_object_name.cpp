// CplTemplate::GetIDIOMObjName: which template objects describe a value
// object, and in which unit system.
#include <string>

#include "platform/fs/path_text.h"
#include "platform/ui/message_box.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/item_object.h"
#include "project/objecttree/multiple_component.h"
#include "project/objecttree/multiple_component_support.h"
#include "project/objecttree/project_object.h"
#include "project/templates/cpl_template.h"
#include "project/templates/template_names.h"

namespace {

// A name and flag worked out for one class; no name means no template.
struct Choice {
  std::string name;
  int ip_flag = 1;
  bool found = false;
};

Choice Named(std::string name, int ip_flag) { return {std::move(name), ip_flag, true}; }

// Inch-pound (1) unless the object, as a project object, is metric.
int ProjectObjectFlag(CplValueObject& object) {
  auto* project_object = dynamic_cast<CplProjectObject*>(&object);
  return project_object != nullptr && pl::objecttree::IsUnitMetric(*project_object) != 0 ? 0 : 1;
}

// The unit system of a configuration object: the project file beside it
// ("METRIC" metric; "I-P" or unreadable inch-pound).
int FileUnitsFlag(const CplBaseObject& object) {
  const std::string dir = object.Path();
  int metric = 0;
  if (CplOVRLib::GetProjFileUnits(pl::fs::Join(dir, "proj").c_str(), metric) == 0) return 1;
  return metric != 0 ? 0 : 1;
}

int ConfigurationFlag(CplValueObject& object) { return FileUnitsFlag(object); }

// A flat data file tells no unit system of its own here: its
// configuration's.
int TextFileFlag(CplValueObject& object) { return ConfigurationFlag(object); }

Choice ConfigurationChoice(unsigned long class_id, CplValueObject& object) {
  unsigned long replaced = class_id;
  if (CplOVRLib::IsProjectConfigItemSetClass(class_id) != 0 || CplOVRLib::IsTextFileSetClass(class_id) != 0) {
    unsigned long entry = 0;
    if (CplOVRLib::GetProjConfSetEntryClass(class_id, entry) != 0) replaced = entry;
  } else if (CplOVRLib::IsTextFileClass(class_id) != 0) {
    unsigned long set = 0;
    if (CplOVRLib::GetFlatFileSetClassFromFileClass(class_id, set) != 0) replaced = set;
  }
  if (pl::templates::IsUnhandledConfigClass(replaced)) {
    m_printf("ClassId of %d not handled yet!", static_cast<int>(replaced));
    return {};
  }
  return Named(pl::templates::ConfigTemplateName(replaced), ConfigurationFlag(object));
}

Choice TextFileChoice(unsigned long class_id, CplValueObject& object) {
  unsigned long replaced = class_id;
  if (CplOVRLib::IsTextFileClass(class_id) != 0) {
    unsigned long set = 0;
    if (CplOVRLib::GetFlatFileSetClassFromFileClass(class_id, set) != 0) replaced = set;
  }
  return Named(pl::templates::TextFileTemplateName(replaced), TextFileFlag(object));
}

Choice AreaConfigChoice(unsigned long class_id, CplValueObject& object) {
  unsigned long replaced = class_id;
  if (CplOVRLib::IsAreaConfigItemSetClass(class_id) != 0) {
    unsigned long entry = 0;
    if (CplOVRLib::GetAreaConfSetEntryClass(class_id, entry) != 0) replaced = entry;
  }
  return Named(pl::templates::AreaConfigTemplateName(replaced), ConfigurationFlag(object));
}

bool IsBulkClass(unsigned long c) {
  return CplOVRLib::IsInstallBulkClass(c) != 0 || CplOVRLib::IsInstallBulkFlatFileClass(c) != 0 || c == 7215 ||
         c == 7235 || CplOVRLib::IsInstallBulkSetClass(c) != 0 || CplOVRLib::IsInstallBulkSetFlatFileClass(c) != 0;
}

Choice BulkChoice(unsigned long c, CplValueObject& object) {
  int flag = 1;
  if (c == 7215 || c == 7235) {
    flag = ProjectObjectFlag(object);
  } else if (CplOVRLib::IsInstallBulkFlatFileClass(c) != 0 || CplOVRLib::IsInstallBulkSetFlatFileClass(c) != 0) {
    flag = TextFileFlag(object);
  } else {
    flag = FileUnitsFlag(object);
  }
  return Named(pl::templates::InstallBulkTemplateName(c), flag);
}

Choice ChoiceFor(CplValueObject& object) {
  const unsigned long c = object.ClassId();
  if (CplOVRLib::IsProjectComponentClass(c) != 0) {
    auto* component = dynamic_cast<CplProjectObject*>(&object);
    if (component == nullptr) return {};
    const char* model = component->Model();
    return Named(pl::templates::ComponentTemplateName(model != nullptr ? model : ""), ProjectObjectFlag(object));
  }
  if (c == 165) return Named("Pipeline Area", ProjectObjectFlag(object));
  if (CplOVRLib::IsProcessClassId(c) != 0) return Named(c == 405 || c == 406 ? "Simulator Data" : "", 1);
  if (CplOVRLib::IsStreamClass(c) != 0) {
    auto* item = dynamic_cast<CplItemObject*>(&object);
    int metric = 0;
    if (item == nullptr || CplOVRLib::GetProjectUnits(item->ProjectName(), item->ScenarioName(), metric) == 0) {
      return {};
    }
    return Named(c == 3105 ? "Utility Stream" : "General Stream", metric != 0 ? 0 : 1);
  }
  if (CplOVRLib::IsProjectConfigClass(c) != 0 || CplOVRLib::IsProjectConfigItemSetClass(c) != 0) {
    return ConfigurationChoice(c, object);
  }
  if (CplOVRLib::IsTextFileClass(c) != 0 || CplOVRLib::IsTextFileSetClass(c) != 0 ||
      CplOVRLib::IsTextFileItemClass(c) != 0) {
    return TextFileChoice(c, object);
  }
  if (CplOVRLib::IsDesignCriteriaClass(c) != 0) {
    return Named(pl::templates::DesignCriteriaTemplateName(c), ConfigurationFlag(object));
  }
  if (CplOVRLib::IsProjectStreamConfigClass(c) != 0) {
    return Named(c == 2005 || c == 2006 ? "Utility Spec" : "", ConfigurationFlag(object));
  }
  if (CplOVRLib::IsAreaConfigClass(c) != 0 || CplOVRLib::IsAreaConfigItemSetClass(c) != 0) {
    return AreaConfigChoice(c, object);
  }
  if (IsBulkClass(c)) return BulkChoice(c, object);
  if (c == 9004) return Named("Brisquel Item", 1);
  if (CplOVRLib::IsMultipleComponentUIClass(c) != 0) {
    auto* spreadsheet = dynamic_cast<CplMultipleComponent*>(&object);
    CplString title;
    if (spreadsheet == nullptr || CplOVRLib::GetDefaultMultiCompNameByClass(c, title) == 0) return {};
    return Named(title.str(), spreadsheet->IsUnitMetric() != 0 ? 0 : 1);
  }
  return {};
}

}  // namespace

int CplTemplate::GetIDIOMObjName(CplValueObject* object, CplString& name, int& ip_flag) {
  if (object == nullptr || object->IsValid() == 0) return 0;
  Choice choice = ChoiceFor(*object);
  if (!choice.found) return 0;
  choice.name.erase(choice.name.find_last_not_of(' ') + 1);
  ip_flag = choice.ip_flag;
  if (choice.name.empty()) return 0;
  name = choice.name.c_str();
  return 1;
}
