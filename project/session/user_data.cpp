// The user attributes of a project's components written out as "USER.DAT",
// the file a deck import takes them back from.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/base/slot.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/tlist.h"
#include "project/core/class_ids.h"
#include "project/decks/cpl_card_file.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_object.h"
#include "project/session/scenario_file_work.h"
#include "project/session/user_attribute_slots.h"

namespace {

using pl::classes::kAreaClass;
using pl::classes::kComponentClass;

// Every line is formatted in room for 511 characters.
constexpr std::size_t kLineRoom = 511;

std::string Line(std::string text) {
  if (text.size() > kLineRoom) text.resize(kLineRoom);
  return text;
}

std::string NumberLine(const std::string& slot, double number) {
  char value[64] = {};
  std::snprintf(value, sizeof value, "%f", number);
  return Line(slot + " : " + value);
}

// The component's object line and a line for each of its user attributes
// that holds a value; nothing without a user template.
void WriteComponent(CplProjectObject& component, CplCardFile& file) {
  const std::vector<std::string> slots = pl::session::UserAttributeSlots(component);
  if (slots.empty()) return;
  file.WriteLine(Line(std::string("Object : ") + component.ObjectName()).c_str());
  for (const std::string& slot : slots) {
    CplSlot value;
    if (component.GetValue(slot.c_str(), value) == 0 || value.IsValid() == 0) continue;
    if (value.IsNumber() != 0) {
      file.WriteLine(NumberLine(slot, value.Number()).c_str());
      continue;
    }
    CplString text;
    value.GetValue(text);
    file.WriteLine(Line(slot + " :" + text.str()).c_str());
  }
}

}  // namespace

int pl::session::ScenarioFileWork::CreateUserData(CplProject& project) {
  CplCardFile file(project.ScenarioFile("USER.DAT").c_str());
  file.Create();
  TList<CplObjectInfoNode> areas;
  project.GetAreas(&areas, 1);
  for (unsigned long i = 0; i < areas.GetLength(); ++i) {
    if (areas.ItemAt(i)->ClassId() != kAreaClass) continue;
    const std::unique_ptr<CplProjectObject> area(areas.ItemAt(i)->Instantiate(project, 0));
    if (!area || area->IsValid() == 0) continue;
    TList<CplObjectInfoNode> items;
    area->GetEquipment(&items, 1);
    for (unsigned long j = 0; j < items.GetLength(); ++j) {
      if (items.ItemAt(j)->ClassId() != kComponentClass) continue;
      CplProjectObject component(items.ItemAt(j)->ObjectName(), kComponentClass, project, 0);
      if (component.IsValid() != 0) WriteComponent(component, file);
    }
  }
  file.Close();
  return 1;
}
