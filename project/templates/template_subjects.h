// What a template reads of the value object it describes when that object's
// class stands above the templates: the object tree's items, components and
// spreadsheets, the configuration objects and item sets, the installation
// bulks and bulk sets. Each of those parts sets its functions when it is
// linked in. Until then every function answers as for an object of another
// class: no names, no unit system, no entries, no frequency.
#pragma once

#include <optional>
#include <string>

class CplValueObject;

namespace pl::templates {

struct SubjectNames {
  const char* project = nullptr;
  const char* scenario = nullptr;
};

// Set by the object tree.
struct ObjectTreeSubjects {
  // The names of an item object (components, streams, process objects);
  // none for an object of another class.
  std::optional<SubjectNames> (*item_names)(CplValueObject& object) = [](CplValueObject&) {
    return std::optional<SubjectNames>();
  };
  // The names of a spreadsheet (multiple component); none for another class.
  std::optional<SubjectNames> (*spreadsheet_names)(CplValueObject& object) = [](CplValueObject&) {
    return std::optional<SubjectNames>();
  };
  // A project object's model (may be null); none for another class.
  std::optional<const char*> (*component_model)(CplValueObject& object) = [](CplValueObject&) {
    return std::optional<const char*>();
  };
  // Whether a project object, or a spreadsheet, is metric (its IsUnitMetric);
  // none for another class.
  std::optional<int> (*project_object_metric)(CplValueObject& object) = [](CplValueObject&) {
    return std::optional<int>();
  };
  std::optional<int> (*spreadsheet_metric)(CplValueObject& object) = [](CplValueObject&) {
    return std::optional<int>();
  };
};

// Set by the configuration.
struct ConfigSubjects {
  // The names of a configuration object; none for another class.
  std::optional<SubjectNames> (*config_names)(CplValueObject& object) = [](CplValueObject&) {
    return std::optional<SubjectNames>();
  };
  // Whether a configuration object is metric, as its GetUnits works it out
  // (0 when that fails); none for another class.
  std::optional<int> (*config_metric)(CplValueObject& object) = [](CplValueObject&) { return std::optional<int>(); };
  // The number of entries of a valid item set, held in its file or in
  // memory; none for an invalid set or another class.
  std::optional<int> (*item_set_entries)(CplValueObject& object) = [](CplValueObject&) { return std::optional<int>(); };
  std::optional<int> (*memory_item_set_entries)(CplValueObject& object) = [](CplValueObject&) {
    return std::optional<int>();
  };
  // The number of entries of the item set of `class_id` in `file`; 0 when it
  // does not open.
  int (*entries_in_file)(unsigned long user_instance, unsigned long class_id,
                         const std::string& file) = [](unsigned long, unsigned long, const std::string&) { return 0; };
  // "GpPowerSupplyFrequency" of the electrical specifications in the
  // standard-basis file `file` of `project` (may be null); none when they do
  // not open or hold none.
  std::optional<double> (*supply_frequency)(unsigned long user_instance, const std::string& file, const char* project) =
      [](unsigned long, const std::string&, const char*) { return std::optional<double>(); };
};

// Set by the installation bulks.
struct BulkSubjects {
  // The names of an installation bulk; none for another class.
  std::optional<SubjectNames> (*bulk_names)(CplValueObject& object) = [](CplValueObject&) {
    return std::optional<SubjectNames>();
  };
  // The number of entries of a valid bulk set; none for an invalid set or
  // another class.
  std::optional<int> (*bulk_set_entries)(CplValueObject& object) = [](CplValueObject&) { return std::optional<int>(); };
};

void SetObjectTreeSubjects(const ObjectTreeSubjects& subjects);
void SetConfigSubjects(const ConfigSubjects& subjects);
void SetBulkSubjects(const BulkSubjects& subjects);

const ObjectTreeSubjects& ObjectTreeSubject();
const ConfigSubjects& ConfigSubject();
const BulkSubjects& BulkSubject();

}  // namespace pl::templates
