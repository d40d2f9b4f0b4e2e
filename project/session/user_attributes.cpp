// CplProject: the user-attribute file ("UPROJID") of an evaluation and its
// rows of the results table "dbo.U": one line per user-defined attribute
// with a value, of every component, every area and the project.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/slot.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/lists/tlist.h"
#include "platform/resultsdb/results_manager.h"
#include "project/config/area_config_item.h"
#include "project/config/config_object.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_object.h"
#include "project/session/internal/scenario_text_file.h"
#include "project/session/scenario_file_work.h"
#include "project/templates/cpl_template.h"

namespace {

// Fifteen columns, parted by '|'. The value appears as trimmed text and as a number, and the units
// appear twice. The widths are minimums, so a longer name or value pushes the rest of its line to
// the right; the bars, not the positions, part the columns.
constexpr const char* kWithUnitsFormat =
    "%2d|%2d|%-8s|%-32s|%12s|%10f|%-8s|%12s|%-8s|%6d|%3d|%10f|%-36s|%5s|%2d\n";
// Differs from the format with units in one place: the unit number column is "%3s", so that a
// blank can stand there instead of a number.
constexpr const char* kWithoutUnitsFormat =
    "%2d|%2d|%-8s|%-32s|%12s|%10f|%-8s|%12s|%-8s|%6d|%3s|%10f|%-36s|%5s|%2d\n";
// The number column is the bare "||", which takes no argument. A text line therefore passes
// fourteen values for its fifteen columns.
constexpr const char* kTextFormat = "%2d|%2d|%-8s|%-32s|%-12s||%8s|%-12s|%8s|%6d|%3d|%10f|%-36s|%5s|%2d\n";
constexpr const char* kBlank = " ";
constexpr int kConfigurationKind = 97;
constexpr const char* kProjectTag = "PROJ  ";
constexpr int kTextSize = 512;
constexpr unsigned long kProjectClasses[] = {2326, 2210, 2211, 2214, 2215, 2216, 2217, 2218};
constexpr unsigned long kAreaClasses[] = {2289, 2290, 2291, 2292, 2293, 2294, 2295, 2296, 2297, 2298, 2299};
constexpr unsigned long kAreaSpecsClass = 2298;  // not written for an area module

// Text of nothing but blanks gives an empty string; the early return also keeps npos out of the
// length arithmetic below.
std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

std::string Printed(const char* format, double number) {
  char text[64];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

// A template attribute of the slot; nothing when absent.
std::optional<std::string> Attribute(CplTemplate& user_template, const char* slot, const char* attribute) {
  CplString value;
  if (user_template.GetSlotAttribute(slot, attribute, value) == 0) return std::nullopt;
  return std::string(value.Text());
}

// An absent attribute and one whose text does not start with a number both give 0, so callers
// cannot tell these from a stored 0.
int AttributeNumber(CplTemplate& user_template, const char* slot, const char* attribute) {
  return std::atoi(Attribute(user_template, slot, attribute).value_or("0").c_str());
}

// An area number as the tag writes it: two digits, "07" for 7.
std::string TwoDigits(long number) {
  // Only numbers up to 9 get the leading zero: 0 gives "00" and 12 gives "12". A number above 99
  // keeps all its digits and makes the tag longer.
  char text[32];
  if (number > 9) {
    std::snprintf(text, sizeof text, "%2ld", number);
  } else {
    std::snprintf(text, sizeof text, "0%1ld", number);
  }
  return text;
}

// Gives 0 both for a slot without a value and for text that does not start with a number.
long NumberSlot(CplValueObject& object, const char* slot) {
  char text[kTextSize] = {};
  return object.GetValue(slot, text, sizeof text) != 0 ? std::atol(text) : 0;
}

// The line kind of a component by the first letter of its category code.
int ComponentKind(char first) {
  // The letters are matched in upper case only. A component with an empty category code arrives
  // here as '\0' and gets the default, 10.
  switch (first) {
    case 'B':
      return 21;
    case 'D':
    case 'E':
    case 'Y':
      return 11;
    case 'L':
    case 'S':
      return 20;
    default:
      return 10;
  }
}

}  // namespace

// Walks the user template's slots of `object` into lines; 1 when one was written.
int pl::session::ScenarioFileWork::WriteObjectUsrAttribs(CplProject& project, std::FILE* file, CplValueObject& object,
                                                         int kind, int owner_number, const char* tag,
                                                         const char* reference, bool to_database) {
  // A missing file, object, template or user template is no error: the object just contributes no
  // lines, and the caller sees 0.
  if (file == nullptr || object.IsValid() == 0) return 0;
  CplTemplate object_template(&object, 0);
  if (object_template.IsValid() == 0) return 0;
  CplTemplateUserObject* user_object = object_template.GetUserTplObject(0);
  if (user_object == nullptr || user_object->IsValid() == 0) return 0;
  CplTemplate user_template(user_object, 0);
  CStrList slots;
  user_template.GetSlots(slots, 0, 0);
  int written = 0;
  for (unsigned long i = 0; i < slots.GetLength(); ++i) {
    const char* name = slots.GetTextAt(i);
    if (name == nullptr || Trimmed(name).empty()) continue;
    CplSlot value;
    // A slot that the user template names but the object holds no value for is left out of the
    // file and of the table alike.
    if (object.GetValue(name, value) == 0) continue;
    // The user template goes along because the writer reads the slot's type, display name and
    // numbers from it, while the value comes from the object.
    if (project.writeLineToUsrAttribDB(file, name, value, &user_template, kind, owner_number, tag, reference,
                                       to_database) != 0) {
      written = 1;
    }
  }
  return written;
}

// Hands one configuration object for each listed class to the slot walk, with owner number 0 and
// no reference. The result is 1 as soon as one of them wrote a line; later classes that write
// nothing do not reset it.
int pl::session::ScenarioFileWork::WriteProjUsrAttribs(CplProject& project, std::FILE* file, bool to_database) {
  if (file == nullptr) return 0;
  int written = 0;
  for (const unsigned long class_id : kProjectClasses) {
    CplProjectConfig config(project, class_id, "", 0);
    if (project.WriteObjectUsrAttribs(file, config, kConfigurationKind, 0, kProjectTag, "", to_database) != 0)
      written = 1;
  }
  return written;
}

// The owner number column of an area's lines carries the report group, not the area number, which
// appears only in the tag. Group 3 and area 12 give the tag "AR0312" and the owner number 3.
int pl::session::ScenarioFileWork::WriteAreaUsrAttribs(CplProject& project, std::FILE* file, int area_number,
                                                       CplProjectObject* area, bool to_database) {
  if (file == nullptr || area == nullptr || area->IsValid() == 0) return 0;
  const long group = NumberSlot(*area, "ArReportGroupNumber");
  const std::string tag = "AR" + TwoDigits(group) + TwoDigits(area_number);
  const bool area_module = area->IsAreaModule() != 0;
  int written = 0;
  for (const unsigned long class_id : kAreaClasses) {
    if (class_id == kAreaSpecsClass && area_module) continue;
    CplAreaConfigItem item(*area, class_id, 0);
    if (project.WriteObjectUsrAttribs(file, item, kConfigurationKind, static_cast<int>(group), tag.c_str(), "",
                                      to_database) != 0) {
      written = 1;
    }
  }
  return written;
}

// Unlike an area's lines, a component's lines carry the area number as owner number. The component
// itself is told by its tag and its reference number.
int pl::session::ScenarioFileWork::WriteEquipUsrAttribs(CplProject& project, std::FILE* file, int area_number,
                                                        CplProjectObject* component, bool to_database) {
  if (file == nullptr || component == nullptr || component->IsValid() == 0) return 0;
  char code[kTextSize] = {};
  component->GetCategoryCode(code);
  std::string category = code;
  // The first letter is kept before it may be erased below, because ComponentKind still needs it.
  const char first = category.empty() ? '\0' : category[0];
  // These four letters only select the line kind and are dropped from the tag: a code "BXY" gives
  // kind 21 and the category "XY". 'L' and 'S' select a kind too but stay in the category.
  if (first == 'B' || first == 'D' || first == 'E' || first == 'Y') category.erase(0, 1);
  category = Trimmed(category);
  char reference[kTextSize] = {};
  component->GetValue("__pl__REFERENCE_NUMBER", reference, sizeof reference);
  const std::string reference_text = Trimmed(reference);
  char tag[10];
  // The category is padded to three characters and followed by at most five of the reference: "P"
  // and "123456" give "P  12345". The buffer holds nine characters and snprintf cuts the rest. The
  // whole reference is still passed on for its own column.
  std::snprintf(tag, sizeof tag, "%-3s%s", category.c_str(), reference_text.substr(0, 5).c_str());
  return project.WriteObjectUsrAttribs(file, *component, ComponentKind(first), area_number, tag, reference_text.c_str(),
                                       to_database);
}

int pl::session::ScenarioFileWork::writeLineToUsrAttribDB(CplProject& /*project*/, std::FILE* file, CplString slot_name,
                                                          CplSlot& slot, CplTemplate* user_template, int kind,
                                                          int owner_number, CplString tag, CplString reference,
                                                          bool to_database) {
  if (file == nullptr || user_template == nullptr || user_template->IsValid() == 0) return 0;
  const char* name = slot_name.Text();
  CplString value;
  slot.GetValue(value);
  std::string value_text = value.Text();
  const std::optional<std::string> slot_type = Attribute(*user_template, name, "Slot Type");
  // A "Slot Type" that reads as 0 makes the value text even where the slot holds a number. Without
  // that attribute the slot's own type decides.
  const bool as_text = slot_type && std::atoi(slot_type->c_str()) == 0;
  const bool number = !as_text && slot.IsNumber() != 0;
  std::string units;
  int unit_id = 0;
  if (number) {
    // The slot's own text is replaced by a form with six decimals, so 2.5 is written as
    // "2.500000".
    value_text = Trimmed(Printed("%12f", slot.Number()));
    units = Trimmed(slot.Units());
    // The unit number is looked up only when the value has units; a number without units gets a
    // blank in that column instead of this 0.
    if (!units.empty()) unit_id = AttributeNumber(*user_template, name, "Unit ID");
  }
  const std::string display = Attribute(*user_template, name, "Display Name").value_or("");
  const int new_number = AttributeNumber(*user_template, name, "New Number");
  const char* owner_tag = tag.Text();
  const char* owner_reference = reference.Text();

  // Each of the three branches writes the same fields twice, to the file and to the table row. A
  // change to one call has to be made in the other as well, in the same order.
  if (number && !units.empty()) {
    std::fprintf(file, kWithUnitsFormat, kind, owner_number, owner_tag, display.c_str(), value_text.c_str(),
                 slot.Number(), units.c_str(), value_text.c_str(), units.c_str(), new_number, unit_id, slot.Number(),
                 name, owner_reference, 0);
    if (to_database) {
      // The row takes its numbers as text, padded as in the file: 2.5 becomes "  2.500000" and
      // unit number 7 becomes "  7".
      const std::string number_text = Printed("%10f", slot.Number());
      char unit_text[16];
      std::snprintf(unit_text, sizeof unit_text, "%3d", unit_id);
      UpdateU(kind, owner_number, owner_tag, display.c_str(), value_text.c_str(), number_text.c_str(), units.c_str(),
              value_text.c_str(), units.c_str(), new_number, unit_text, number_text.c_str(), name, owner_reference, 0);
    }
  } else if (number) {
    std::fprintf(file, kWithoutUnitsFormat, kind, owner_number, owner_tag, display.c_str(), value_text.c_str(),
                 slot.Number(), kBlank, value_text.c_str(), kBlank, new_number, kBlank, slot.Number(), name,
                 owner_reference, 0);
    if (to_database) {
      const std::string number_text = Printed("%10f", slot.Number());
      UpdateU(kind, owner_number, owner_tag, display.c_str(), value_text.c_str(), number_text.c_str(), kBlank,
              value_text.c_str(), kBlank, new_number, kBlank, number_text.c_str(), name, owner_reference, 0);
    }
  } else {
    // There is no argument for the number column, since the format leaves it empty itself. One
    // added here would shift every later value into the wrong conversion.
    std::fprintf(file, kTextFormat, kind, owner_number, owner_tag, display.c_str(), value_text.c_str(), kBlank, kBlank,
                 kBlank, new_number, 0, 0.0, name, owner_reference, 0);
    if (to_database) {
      char unit_text[16];
      std::snprintf(unit_text, sizeof unit_text, "%3d", 0);
      // The row has no fixed empty column as the file format does, so a blank is passed where the
      // number would stand. The unit number and the second number are zeros, as in the file.
      UpdateU(kind, owner_number, owner_tag, display.c_str(), value_text.c_str(), kBlank, kBlank, kBlank, kBlank,
              new_number, unit_text, Printed("%10f", 0.0).c_str(), name, owner_reference, 0);
    }
  }
  return 1;
}

// Writes the components of an area first, then the area itself, and the project after all areas.
// Areas and components that cannot be instantiated are passed over without ending the run.
int pl::session::ScenarioFileWork::GenerateUserAttribRef(CplProject& project, const char* name) {
  if (name == nullptr || *name == '\0') return 0;
  // The table is opened only once the file exists: the results store
  // replaces the table's rows when the connection closes, so a run that
  // writes nothing must not reach it.
  const pl::session::TextFile file = pl::session::CreateTextFile(pl::session::ScenarioTextPath(project, name));
  if (!file) return 0;
  CStrList tables;
  tables.Append("dbo.U");
  if (!OpenResultsDb(tables, project.CaseName(), project.ScenarioName())) {
    pl::session::ShowResultsDbConnectionFailed();
    return 0;
  }
  TList<CplObjectInfoNode> areas;
  project.GetAreas(&areas, 1);
  for (unsigned long i = 0; i < areas.GetLength(); ++i) {
    // The area is the parent its components are instantiated on, so it has to outlive them; each
    // component is released at the end of its own turn of the inner loop.
    const std::unique_ptr<CplProjectObject> area(areas.ItemAt(i)->Instantiate(project, 0));
    if (!area || area->IsValid() == 0) continue;
    // An area without a reference number is written as area 0.
    const int area_number = static_cast<int>(NumberSlot(*area, "ArAreaReferenceNumber"));
    TList<CplObjectInfoNode> items;
    area->GetEquipment(&items, 1);
    for (unsigned long j = 0; j < items.GetLength(); ++j) {
      const std::unique_ptr<CplProjectObject> item(items.ItemAt(j)->Instantiate(*area, 0));
      if (item && item->IsValid() != 0) project.WriteEquipUsrAttribs(file.get(), area_number, item.get(), true);
    }
    project.WriteAreaUsrAttribs(file.get(), area_number, area.get(), true);
  }
  project.WriteProjUsrAttribs(file.get(), true);
  // Has to follow the last write, because closing is what replaces the table's rows. No path
  // leaves the function between the opening and this call; a new early return there would have to
  // close first.
  CloseResultsDb();
  return 0;
}
