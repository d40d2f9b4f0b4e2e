// The user attributes of a project's components written out as "USER.DAT",
// the file a deck import takes them back from.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/slot.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/tlist.h"
#include "platform/ui/text_output.h"
#include "platform/util/float_text.h"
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

// Numbers are written "%f", with six decimals.
constexpr int kNumberDecimals = 6;

std::string NumberLine(const std::string& slot, double number) {
  char value[64] = {};
  std::snprintf(value, sizeof value, "%.*f", kNumberDecimals, number);
  return Line(slot + " : " + value);
}

// The component's object line and a line for each of its user attributes
// that holds a value; nothing without a user template. False, with what
// is refused in `refused`, for a number its six decimals would show as zero.
bool ComponentLines(CplProjectObject& component, std::vector<std::string>& lines, std::string& refused) {
  const std::vector<std::string> slots = pl::session::UserAttributeSlots(component);
  if (slots.empty()) return true;
  lines.push_back(Line(std::string("Object : ") + component.ObjectName()));
  for (const std::string& slot : slots) {
    CplSlot value;
    if (component.GetValue(slot.c_str(), value) == 0 || value.IsValid() == 0) continue;
    if (value.IsNumber() != 0) {
      if (FixedFormShowsAsZero(value.Number(), kNumberDecimals)) {
        refused = std::string(component.ObjectName()) + ": " + slot + " " +
                  compiler_float_to_string(value.Number()) + " would be written as 0 with " +
                  std::to_string(kNumberDecimals) + " decimals";
        return false;
      }
      lines.push_back(NumberLine(slot, value.Number()));
      continue;
    }
    CplString text;
    value.GetValue(text);
    lines.push_back(Line(slot + " :" + text.str()));
  }
  return true;
}

}  // namespace

int pl::session::ScenarioFileWork::CreateUserData(CplProject& project) {
  const std::string path = project.ScenarioFile("USER.DAT");
  std::vector<std::string> lines;
  std::string refused;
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
      if (component.IsValid() != 0 && !ComponentLines(component, lines, refused)) {
        pl::ui::WriteText("User data " + path + ", " + refused + ". The file is not written.\n");
        return 0;
      }
    }
  }
  CplCardFile file(path.c_str());
  file.Create();
  for (const std::string& line : lines) file.WriteLine(line.c_str());
  file.Close();
  return 1;
}
