/*
 * Finds out whether values about to be set would survive being written as cards and read back.
 * Each check settles two things, the class whose card layout applies and the template of that
 * layout, and hands them with the values to SetValuesMisread. An existing object is checked as
 * itself, a new entry through an empty object in memory. When no template applies, the checks
 * answer nullopt, the same answer as for values that read back.
 */
#include "project/config/set_value_check.h"

#include "platform/base/generic_object.h"
#include "project/config/area_config_item.h"
#include "project/config/config_item.h"
#include "project/config/config_object.h"
#include "project/core/class_tests.h"
#include "project/core/config_classes.h"
#include "project/core/install_bulk_classes.h"
#include "project/decks/set_value_cards.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace pl::config {
namespace {

constexpr unsigned long kStandardBasisCardsClass = 2326;
constexpr unsigned long kWrappedRemarksClass = 2251;

// Remarks are wrapped onto as many cards as they need; a flat file's or a
// code-of-accounts deck's lines are not laid out by a template.
bool LaidOutByTemplate(unsigned long id) {
  return id != kWrappedRemarksClass && pl::classes::IsTextFileClass(id) == 0 &&
         pl::classes::IsTextFileItemClass(id) == 0 && pl::classes::IsTextFileSetClass(id) == 0 &&
         pl::bulks::IsInstallBulkFlatFileClass(id) == 0 && pl::bulks::IsInstallBulkSetFlatFileClass(id) == 0;
}

// The class whose cards a configuration object of class `class_id` writes.
unsigned long CardClassOf(unsigned long class_id) {
  // For example, 2419 gives 2326, while 2300 stays 2300.
  const bool standard_basis = class_id == 2419 || class_id == 2219 || class_id == 2206 || class_id == 2230;
  return standard_basis ? kStandardBasisCardsClass : class_id;
}

}  // namespace

// The class is noted in own_ before the body changes it; the destructor depends on that value.
CardClassHolder::CardClassHolder(CplProjectConfig& config) : config_(config), own_(config.ClassId()) {
  config_.SetClassId(CardClassOf(own_));
}

CardClassHolder::~CardClassHolder() { config_.SetClassId(own_); }

std::optional<std::string> ConfigValuesMisread(CplProjectConfig& config, CStrList& names, CStrList& values,
                                               CStrList& units) {
  const unsigned long id = config.ClassId();
  if (!LaidOutByTemplate(id)) return std::nullopt;
  // An item and an area's item take their template from the template list,
  // as their cards do; a configuration object its own, of its card class.
  if (dynamic_cast<CplProjectConfigItem*>(&config) != nullptr || dynamic_cast<CplAreaConfigItem*>(&config) != nullptr) {
    // A null template counts as none even when the lookup reports success.
    CplTemplate* item_template = nullptr;
    if (CplTemplateList::GetATemplate(&config, &item_template) == 0 || item_template == nullptr) return std::nullopt;
    return pl::decks::SetValuesMisread(config, id, item_template, names, values, &units);
  }
  // Must come before the template, which is built from config while it has its card class. Locals
  // are destroyed in reverse order, so the template goes first and the class is put back last.
  const CardClassHolder laid_out(config);
  CplTemplate slot_template(&config, 0);
  if (slot_template.IsValid() == 0) return std::nullopt;
  // ClassId is asked again because the holder may have changed it: for an object of class 2419, id
  // is still 2419 but this passes 2326.
  return pl::decks::SetValuesMisread(config, config.ClassId(), &slot_template, names, values, &units);
}

CplTemplate* EntryTemplateOf(CplProjectConfig& set, unsigned long& entry_class) {
  entry_class = 0;
  // The project lookup is tried first, and the area lookup only when it finds no entry class.
  if (GetProjConfSetEntryClass(set.ClassId(), entry_class) == 0 &&
      GetAreaConfSetEntryClass(set.ClassId(), entry_class) == 0) {
    return nullptr;
  }
  CplString name;
  int ip_flag = 1;
  CplTemplate* entry_template = nullptr;
  if (CplTemplate::GetIDIOMObjName(&set, name, ip_flag) == 0 ||
      CplTemplateList::GetATemplate(entry_class, name.Text(), ip_flag, &entry_template) == 0) {
    // The class was already found at this point; it is cleared so that the caller does not get a
    // class without its template.
    entry_class = 0;
    return nullptr;
  }
  return entry_template;
}

std::optional<std::string> NewEntryValuesMisread(CplProjectConfig& set, CStrList& names, CStrList& values,
                                                 CStrList& units) {
  unsigned long entry_class = 0;
  CplTemplate* entry_template = EntryTemplateOf(set, entry_class);
  // The entry's class is tested here, not the set's, so EntryTemplateOf has to run first.
  if (entry_template == nullptr || !LaidOutByTemplate(entry_class)) return std::nullopt;
  // The entry does not exist yet, so an object in memory takes its place. It gets the set's user
  // instance, path and object name, but none of the set's values.
  CplGenericObjectInMemory nothing(set.UserInstance(), set.FnWithPath().c_str());
  nothing.SetObjectName(set.ObjectName());
  return pl::decks::SetValuesMisread(nothing, entry_class, entry_template, names, values, &units);
}

}  // namespace pl::config
