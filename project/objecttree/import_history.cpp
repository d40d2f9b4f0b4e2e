// The import history of a project: which component of which source scenario
// was imported into which area, and under which name.
#include <cstdio>
#include <optional>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/base/slot.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/text_form.h"
#include "project/core/buffers.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"

namespace {

// Names and the three texts of a record hold at most 127 characters.
constexpr std::size_t kHistoryTextSize = 128;

// A null pointer given to a %s conversion is undefined behaviour, so each text passes through here
// before snprintf sees it.
const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

// `format` filled in, or nothing when the result does not fit.
template <typename... Texts>
std::optional<std::string> Formatted(const char* format, const Texts*... texts) {
  char buffer[kHistoryTextSize];
  const int written = std::snprintf(buffer, sizeof buffer, format, OrEmpty(texts)...);
  // snprintf returns the length the whole text needs, without its terminator, so 127 still fits
  // and 128 is refused. A cut name is not used because two long names could share their first 127
  // characters and so mean the same record.
  if (written < 0 || static_cast<std::size_t>(written) >= sizeof buffer) return std::nullopt;
  return std::string(buffer, static_cast<std::size_t>(written));
}

// One history object serves each source project, scenario and location: project P, scenario S and
// location L give "__P_S_at_L_Import_History__". Without a source the scenario is empty, which
// gives "__P__at_L_Import_History__".
std::optional<std::string> HistoryObjectName(const char* location, const char* source_project, CplProject* source) {
  const char* scenario = source != nullptr ? source->ScenarioName() : nullptr;
  return Formatted("__%s_%s_at_%s_Import_History__", source_project, scenario, location);
}

std::string DisplayNameSlot(CplProjectObject& object) {
  CplSlot value;
  if (object.GetValue("Display Name", value) == 0) return {};
  return pl::objstore::TextForm(value.value());
}

// Component C1 displayed as Pump and imported into A2 gives "_Imported_Item__C1_$_Pump__to__$A2".
// The display name is read at the time of the call, so a record is found again only while the
// component still has the display name it was recorded under.
std::optional<std::string> RecordName(CplProjectObject* component, const char* area) {
  if (component == nullptr) return std::nullopt;
  const std::string display_name = DisplayNameSlot(*component);
  return Formatted("_Imported_Item__%s_$_%s__to__$%s", component->ObjectName(), display_name.c_str(), area);
}

void EmptyOutputs(char* new_name, char* new_display_name, char* area_name) {
  for (char* out : {new_name, new_display_name, area_name}) {
    if (out != nullptr) out[0] = '\0';
  }
}

}  // namespace

// The buffer behind name must have room for 128 characters. A name that does not fit is handed out
// as empty text, the only sign of failure the caller gets.
void CplProject::GetImportHistoryObjName(const char* location, const char* source_project, CplProject* source,
                                         char* name) {
  const std::optional<std::string> formed = HistoryObjectName(location, source_project, source);
  pl::facade::CopyOut(formed.value_or(std::string()), name, kHistoryTextSize);
}

// Looks up one record by the same two names that AddItemToImpHistory forms, and answers 1 only
// when all three texts were copied out.
int CplProject::ChkImportHistory(const char* location, const char* source_project, CplProject* source,
                                 CplProjectObject* component, const char* area, char* new_name, char* new_display_name,
                                 char* area_name) {
  const std::optional<std::string> object_name = HistoryObjectName(location, source_project, source);
  const std::optional<std::string> record_name = RecordName(component, area);
  if (!object_name || !record_name) {
    EmptyOutputs(new_name, new_display_name, area_name);
    return 0;
  }
  CplGenericObject history(UserInstance(), FnWithPath().c_str(), object_name->c_str(), 0);
  CplSlot record;
  if (history.IsValid() == 0 || history.GetValue(record_name->c_str(), record) == 0) {
    EmptyOutputs(new_name, new_display_name, area_name);
    return 0;
  }
  if (!record.IsList()) return 0;
  const CStrList texts = record.List();
  // The order is fixed by AddItemToImpHistory: object name, display name, area name.
  if (texts.GetLength() != 3) {
    EmptyOutputs(new_name, new_display_name, area_name);
    return 0;
  }
  // The chain stops at the first copy that fails, when earlier buffers may already be filled.
  // Emptying all three afterwards keeps a caller from taking half a record for a whole one.
  const bool copied = pl::facade::CopyOut(texts.GetTextAt(0), new_name, kHistoryTextSize) &&
                      pl::facade::CopyOut(texts.GetTextAt(1), new_display_name, kHistoryTextSize) &&
                      pl::facade::CopyOut(texts.GetTextAt(2), area_name, kHistoryTextSize);
  if (!copied) EmptyOutputs(new_name, new_display_name, area_name);
  return copied ? 1 : 0;
}

// The record is named after the source component and the area, while its three texts describe the
// item and the area. A null component is refused through RecordName, which then forms no name.
int CplProject::AddItemToImpHistory(const char* location, const char* source_project, CplProject* source,
                                    CplProjectObject* item, CplProjectObject* component, CplProjectObject* area) {
  if (item == nullptr || area == nullptr) return 0;
  const std::optional<std::string> object_name = HistoryObjectName(location, source_project, source);
  // The area enters the record name by its object name, so a later check or removal must pass that
  // same text as its area.
  const std::optional<std::string> record_name = RecordName(component, area->ObjectName());
  if (!object_name || !record_name) return 0;
  CStrList texts;
  texts.Append(item->ObjectName());
  texts.Append(DisplayNameSlot(*item).c_str());
  texts.Append(area->ObjectName());
  CplGenericObject history(UserInstance(), FnWithPath().c_str(), object_name->c_str(), 1);
  if (history.IsValid() == 0) return 0;
  // The history is best kept: a record that cannot be written leaves the
  // import as it is.
  (void)history.SetValue(record_name->c_str(), texts, 0);
  return 1;
}

// Deletes the one record and leaves the history object in place, even when that was its last
// record. The answer is 0 when a name cannot be formed, the history object is not valid or the
// deletion reports failure.
int CplProject::RemoveItemFromImpHistory(const char* location, const char* source_project, CplProject* source,
                                         CplProjectObject* component, const char* area) {
  const std::optional<std::string> object_name = HistoryObjectName(location, source_project, source);
  const std::optional<std::string> record_name = RecordName(component, area);
  if (!object_name || !record_name) return 0;
  CplGenericObject history(UserInstance(), FnWithPath().c_str(), object_name->c_str(), 0);
  if (history.IsValid() == 0) return 0;
  return history.DeleteAttribute(record_name->c_str()) != 0 ? 1 : 0;
}
