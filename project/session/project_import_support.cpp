/*
 * Small helpers the importers of areas and components share: opening an area of either kind,
 * reading a slot as text, splitting a component's object name and finding the area that holds an
 * item. The lookups answer a miss with null or an empty string, so a caller has to test the result
 * before using it.
 */
#include "project/session/project_import_support.h"

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/ui/progress.h"
#include "project/core/class_ids.h"

namespace pl::session {

std::unique_ptr<CplProjectObject> OpenAnyArea(const char* name, CplProject& project) {
  for (const unsigned long class_id : {pl::classes::kAreaClass, pl::classes::kPipelineAreaClass}) {
    auto area = std::make_unique<CplProjectObject>(name, class_id, project, 0);
    if (area->IsValid() != 0) return area;
  }
  return nullptr;
}

std::string SlotText(CplValueObject& object, const char* slot) {
  CplSlot value;
  CplString text;
  if (object.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return {};
  return text.str();
}

std::string UserNameOf(const std::string& name) {
  return name.size() > kModelKeyLength ? name.substr(kModelKeyLength) : std::string();
}

std::string AreaHoldingItem(CplProject& source, const char* item, bool last) {
  CStrList areas;
  if (source.GetAreas(areas, 0) == 0) return {};
  std::string found;
  for (unsigned long i = 0; i < areas.GetLength(); ++i) {
    CStrList components;
    source.GetEquipment(components, areas.GetTextAt(i), 0);
    if (components.IsMember(item) == 0) continue;
    found = areas.GetTextAt(i);
    // Without this break a later area replaces the earlier find, which is how `last` gets its
    // answer.
    if (!last) break;
  }
  return found;
}

ImportProgressWindow::ImportProgressWindow() { status_init("Importing Component", "", ""); }

ImportProgressWindow::~ImportProgressWindow() { status_close(); }

}  // namespace pl::session
