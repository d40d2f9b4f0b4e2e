// CplTemplate::GetIDIOMObjName: which template objects describe a value
// object, and in which unit system.
#include <optional>
#include <string>

#include "platform/fs/path_text.h"
#include "platform/base/value_object.h"
#include "platform/ui/message_box.h"
#include "project/core/class_tests.h"
#include "project/core/config_classes.h"
#include "project/core/install_bulk_classes.h"
#include "project/core/unit_system.h"
#include "project/templates/cpl_template.h"
#include "project/templates/template_flat_file_hooks.h"
#include "project/templates/template_library_hooks.h"
#include "project/templates/template_names.h"
#include "project/templates/template_subjects.h"

namespace {

// A name and flag worked out for one class; no name means no template. The
// flag is the unit system of the object whether or not a template follows.
struct Choice {
  std::string name;
  int ip_flag = 1;
};

Choice Named(std::string name, int ip_flag) { return {std::move(name), ip_flag}; }

// Inch-pound (1) unless the object, as a project object, is metric.
int ProjectObjectFlag(CplValueObject& object) {
  const std::optional<int> metric = pl::templates::ObjectTreeSubject().project_object_metric(object);
  return metric && *metric != 0 ? 0 : 1;
}

// The unit system of a configuration object: the project file beside it
// ("METRIC" metric; "I-P" or unreadable inch-pound).
int FileUnitsFlag(const CplBaseObject& object) {
  const std::string dir = object.Path();
  int metric = 0;
  if (pl::facade::GetProjFileUnits(pl::fs::Join(dir, "proj").c_str(), metric) == 0) return 1;
  return metric != 0 ? 0 : 1;
}

// Inch-pound (1) unless the unit system found is metric; a system not found
// counts as inch-pound.
int FlagOfMetric(int metric) { return metric != 0 ? 0 : 1; }

// The unit system of a configuration object, as it works it out (an
// output-units group by its basis's "Output Units of Measure", an object of
// a project by the project, a basis file by its directory).
int ConfigurationFlag(CplValueObject& object) {
  return FlagOfMetric(pl::templates::ConfigSubject().config_metric(object).value_or(0));
}

// A text file's unit system: its flat file's units line when that states
// one, else its configuration's; a bulk's flat file (no configuration) by the
// project file beside it.
int TextFileFlag(CplValueObject& object) {
  if (int metric = 0; pl::templates::FlatFileUnits(object, metric) != 0) return FlagOfMetric(metric);
  const std::optional<int> metric = pl::templates::ConfigSubject().config_metric(object);
  return metric ? FlagOfMetric(*metric) : FileUnitsFlag(object);
}

Choice ConfigurationChoice(unsigned long class_id, CplValueObject& object) {
  unsigned long replaced = class_id;
  if (pl::classes::IsProjectConfigItemSetClass(class_id) != 0 || pl::classes::IsTextFileSetClass(class_id) != 0) {
    unsigned long entry = 0;
    if (pl::config::GetProjConfSetEntryClass(class_id, entry) != 0) replaced = entry;
  } else if (pl::classes::IsTextFileClass(class_id) != 0) {
    unsigned long set = 0;
    if (pl::config::GetFlatFileSetClassFromFileClass(class_id, set) != 0) replaced = set;
  }
  if (pl::templates::IsUnhandledConfigClass(replaced)) {
    m_printf("ClassId of %d not handled yet!", static_cast<int>(replaced));
    return Named("", ConfigurationFlag(object));
  }
  return Named(pl::templates::ConfigTemplateName(replaced), ConfigurationFlag(object));
}

Choice TextFileChoice(unsigned long class_id, CplValueObject& object) {
  unsigned long replaced = class_id;
  if (pl::classes::IsTextFileClass(class_id) != 0) {
    unsigned long set = 0;
    if (pl::config::GetFlatFileSetClassFromFileClass(class_id, set) != 0) replaced = set;
  }
  return Named(pl::templates::TextFileTemplateName(replaced), TextFileFlag(object));
}

Choice AreaConfigChoice(unsigned long class_id, CplValueObject& object) {
  unsigned long replaced = class_id;
  if (pl::classes::IsAreaConfigItemSetClass(class_id) != 0) {
    unsigned long entry = 0;
    if (pl::config::GetAreaConfSetEntryClass(class_id, entry) != 0) replaced = entry;
  }
  return Named(pl::templates::AreaConfigTemplateName(replaced), ConfigurationFlag(object));
}

bool IsBulkClass(unsigned long c) {
  return pl::bulks::IsInstallBulkClass(c) != 0 || pl::bulks::IsInstallBulkFlatFileClass(c) != 0 || c == 7215 ||
         c == 7235 || pl::bulks::IsInstallBulkSetClass(c) != 0 || pl::bulks::IsInstallBulkSetFlatFileClass(c) != 0;
}

Choice BulkChoice(unsigned long c, CplValueObject& object) {
  int flag = 1;
  if (c == 7215 || c == 7235) {
    flag = ProjectObjectFlag(object);
  } else if (pl::bulks::IsInstallBulkFlatFileClass(c) != 0 || pl::bulks::IsInstallBulkSetFlatFileClass(c) != 0) {
    flag = TextFileFlag(object);
  } else {
    flag = FileUnitsFlag(object);
  }
  return Named(pl::templates::InstallBulkTemplateName(c), flag);
}

Choice ChoiceFor(CplValueObject& object) {
  const unsigned long c = object.ClassId();
  if (pl::classes::IsProjectComponentClass(c) != 0) {
    const std::optional<const char*> model = pl::templates::ObjectTreeSubject().component_model(object);
    return Named(model ? pl::templates::ComponentTemplateName(*model != nullptr ? *model : "") : "",
                 ProjectObjectFlag(object));
  }
  if (c == 165) return Named("Pipeline Area", ProjectObjectFlag(object));
  if (pl::classes::IsProcessClassId(c) != 0) return Named(c == 405 || c == 406 ? "Simulator Data" : "", 1);
  if (pl::classes::IsStreamClass(c) != 0) {
    const std::optional<pl::templates::SubjectNames> item = pl::templates::ObjectTreeSubject().item_names(object);
    int metric = 0;
    if (!item || pl::facade::GetProjectUnits(item->project, item->scenario, metric) == 0) return {};
    return Named(c == 3105 ? "Utility Stream" : "General Stream", metric != 0 ? 0 : 1);
  }
  if (pl::classes::IsProjectConfigClass(c) != 0 || pl::classes::IsProjectConfigItemSetClass(c) != 0) {
    return ConfigurationChoice(c, object);
  }
  if (pl::classes::IsTextFileClass(c) != 0 || pl::classes::IsTextFileSetClass(c) != 0 ||
      pl::classes::IsTextFileItemClass(c) != 0) {
    return TextFileChoice(c, object);
  }
  if (pl::classes::IsDesignCriteriaClass(c) != 0) {
    return Named(pl::templates::DesignCriteriaTemplateName(c), ConfigurationFlag(object));
  }
  if (pl::classes::IsProjectStreamConfigClass(c) != 0) {
    return Named(c == 2005 || c == 2006 ? "Utility Spec" : "", ConfigurationFlag(object));
  }
  if (pl::classes::IsAreaConfigClass(c) != 0 || pl::classes::IsAreaConfigItemSetClass(c) != 0) {
    return AreaConfigChoice(c, object);
  }
  if (IsBulkClass(c)) return BulkChoice(c, object);
  if (c == 9000 || c == 9500) {
    int ip = 1;
    pl::templates::LibraryUnitFlag(object, ip);
    return Named(c == 9000 ? "UCL Library" : "EML Library", ip);
  }
  if (c == 9002 || c == 9003) {
    // The unit system of the library item the entries belong to; without
    // that item there is no template.
    int ip = 1;
    if (pl::templates::LibraryEntryUnitFlag(object, ip) == 0) return Named("", 1);
    return Named("LIB Entry", ip);
  }
  if (c == 9004) return Named("Brisquel Item", 1);
  if (pl::classes::IsMultipleComponentUIClass(c) != 0) {
    const std::optional<int> metric = pl::templates::ObjectTreeSubject().spreadsheet_metric(object);
    const int flag = metric && *metric != 0 ? 0 : 1;
    CplString title;
    if (!metric || pl::config::GetDefaultMultiCompNameByClass(c, title) == 0) return Named("", flag);
    return Named(title.str(), flag);
  }
  return {};
}

}  // namespace

int CplTemplate::GetIDIOMObjName(CplValueObject* object, CplString& name, int& ip_flag) {
  if (object == nullptr || object->IsValid() == 0) return 0;
  Choice choice = ChoiceFor(*object);
  choice.name.erase(choice.name.find_last_not_of(' ') + 1);
  ip_flag = choice.ip_flag;
  if (choice.name.empty()) return 0;
  name = choice.name.c_str();
  return 1;
}
