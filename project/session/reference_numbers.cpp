// CplProject: the reference-number file ("ZPROJID") of an evaluation and its
// rows of the results table "dbo.Z": which item and area each result of
// the engine belongs to.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "platform/lists/str_list.h"
#include "platform/resultsdb/results_manager.h"
#include "platform/services/ccp_code.h"
#include "platform/ui/text_output.h"
#include "project/core/class_ids.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/session/internal/scenario_text_file.h"
#include "project/session/scenario_file_work.h"

namespace {

// The code is written twice, once as its own column and once as the start of the key. Number 7
// with code "CP" gives the key "CP   7".
constexpr const char* kLineFormat = "%ld | %-4s | %-3s%3ld| %s | %s\n";
// Two letters and four digits take the same six columns as the three and three of kLineFormat:
// 1203 gives "AR1203".
constexpr const char* kWideAreaLineFormat = "%ld | %-4s | %-2s%4ld| %s | %s\n";
constexpr const char* kNoDisplayName = "   ";
constexpr int kCodeSize = 256;
constexpr int kAreaTextSize = 512;
// Area values from here on are keyed with four digits and a leading blank.
constexpr long kWideAreaValue = 1000;

struct AreaLine {
  std::string object_name;
  std::string display_name;
  long value = 0;       // report group * 100 + area reference number
  std::string missing;  // which of the two numbers the area lacks, if any
};

// Empty only when the slot gives no value. Text that does not start with a number counts as
// present with the value 0, so it brings no note about a missing number.
std::optional<long> AreaNumberSlot(CplProjectObject& area, const char* slot) {
  char text[kAreaTextSize] = {};
  if (area.GetValue(slot, text, sizeof text) == 0) return std::nullopt;
  return std::atol(text);
}

// Reads the named area as the given class. A name that does not open as that class still gives a
// usable line, with the listed name as fallback and the value 0.
AreaLine ReadArea(CplProject& project, const char* name, unsigned long class_id) {
  CplProjectObject area(name, class_id, project, 0);
  AreaLine line;
  char display[kAreaTextSize] = {};
  if (area.GetDisplayName(display) != 0) line.display_name = display;
  line.object_name = area.ObjectName() != nullptr ? area.ObjectName() : name;
  const std::optional<long> group = AreaNumberSlot(area, "ArReportGroupNumber");
  const std::optional<long> reference = AreaNumberSlot(area, "ArAreaReferenceNumber");
  // Only an object valid as this class is said to lack numbers; otherwise trying the wrong class
  // would report both as missing.
  if (area.IsValid() != 0 && (!group || !reference)) {
    line.missing = !reference ? (!group ? "report group and area reference numbers" : "area reference number")
                              : "report group number";
  }
  // Group 12 and reference 3 give 1203. Group and reference stay distinguishable as long as
  // references are below 100.
  line.value = group.value_or(0) * 100 + reference.value_or(0);
  return line;
}

// The engine's results of an area without its numbers are not told apart
// from another's: the numbers are taken as 0, and that is said.
std::string MissingNumbersNote(const AreaLine& area) {
  if (area.missing.empty()) return {};
  return "area \"" + (area.display_name.empty() ? area.object_name : area.display_name) + "\" has no " + area.missing +
         " (taken as 0)\n";
}

}  // namespace

int pl::session::ScenarioFileWork::GenerateNumbersRef(CplProject& project, const char* name, CStrList& names,
                                                      CStrList& display_names, bool file_only) {
  if (name == nullptr || *name == '\0') return 0;
  // Created before the database is tried, so a failed connection returns 0 and leaves an empty
  // file behind.
  const pl::session::TextFile file = pl::session::CreateTextFile(pl::session::ScenarioTextPath(project, name));
  if (!file) return 0;
  CStrList areas;
  project.GetAreas(areas, 1);
  // With neither items nor areas there is nothing to store, so the call succeeds without needing a
  // connection.
  const bool to_database = !file_only && (names.GetLength() > 0 || areas.GetLength() > 0);
  if (to_database) {
    CStrList tables;
    tables.Append("dbo.Z");
    if (!OpenResultsDb(tables, project.CaseName(), project.ScenarioName())) {
      pl::session::ShowResultsDbConnectionFailed();
      return 0;
    }
  }

  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    std::uint64_t data = 0;
    const char* object_name = names.GetTextAt(i, &data);
    // Skipped entries still count in i, which keeps the later names paired with their display
    // names.
    if (object_name == nullptr || *object_name == '\0') continue;
    const long number = static_cast<long>(data);
    const char* display = i < display_names.GetLength() ? display_names.GetTextAt(i) : nullptr;
    char code[kCodeSize] = {};
    get_ccp_code(object_name, code, sizeof code);
    std::fprintf(file.get(), kLineFormat, number, code, code, number % 1000, object_name,
                 display != nullptr ? display : kNoDisplayName);
    if (to_database) {
      // Room for the longest code, 255 characters, plus the padded remainder of the number, its
      // sign and the end mark.
      char key[kCodeSize + 16];
      std::snprintf(key, sizeof key, "%-3s%3ld", code, number % 1000);
      UpdateZ(static_cast<int>(number), code, key, object_name, display);
    }
  }

  for (unsigned long i = 0; i < areas.GetLength(); ++i) {
    AreaLine area = ReadArea(project, areas.GetTextAt(i), pl::classes::kAreaClass);
    std::string note = MissingNumbersNote(area);
    // The value 0 can mean that the name belongs to a pipeline area, so it is read again as one
    // and that reading is used, even if it is 0 too.
    if (area.value == 0) {
      area = ReadArea(project, areas.GetTextAt(i), pl::classes::kPipelineAreaClass);
      // The second note replaces the first only when it says something, so at most one note is
      // written per area.
      if (std::string pipeline_note = MissingNumbersNote(area); !pipeline_note.empty()) note = std::move(pipeline_note);
    }
    if (!note.empty()) pl::ui::WriteText(note);
    const bool wide = area.value >= kWideAreaValue;
    char key[32];
    if (wide) {
      std::fprintf(file.get(), kWideAreaLineFormat, 0L, "AR", "AR", area.value, area.object_name.c_str(),
                   area.display_name.c_str());
      // Unlike the file's column, the stored key starts with a blank here: " AR1203" beside
      // "AR0105" for a narrow area.
      std::snprintf(key, sizeof key, " %-2s%4ld", "AR", area.value);
    } else {
      std::fprintf(file.get(), kLineFormat, 0L, "AR", "AR0", area.value, area.object_name.c_str(),
                   area.display_name.c_str());
      std::snprintf(key, sizeof key, "%-3s%3ld", "AR0", area.value);
    }
    if (to_database) UpdateZ(0, "AR", key, area.object_name.c_str(), area.display_name.c_str());
  }
  if (to_database) CloseResultsDb();
  return 1;
}
