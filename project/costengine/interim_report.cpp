// The interim cost report: lines appended, after an evaluation, to the
// project capital summary that the engine left in "ZYR_PRJ.TMP", before the
// post-cost updates load it as an object file. Each appended line is a slot
// "Name : value" (or "Name: value") of the summary; a number with a unit is
// the number followed by "," and the unit on the next line.
//
// Every value comes from a file, a setting or the caller, and any of them may
// hold a line break, which would add a line, and so a slot, of its own: line
// breaks inside values are written as blanks. The formats' own line breaks,
// and the one the C library's time text ends with, stay.
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/base/generic_object.h"
#include "platform/base/slot.h"
#include "platform/fs/regular_file.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/object_text.h"
#include "platform/proplib/proplib.h"
#include "platform/settings/registry.h"
#include "platform/ui/message_box.h"
#include "project/core/buffers.h"
#include "project/core/current_project.h"
#include "project/core/object_file_slots.h"
#include "project/core/project_dirs.h"
#include "project/core/project_index.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/task_support.h"
#include "project/costengine/work_file_texts.h"
#include "project/costengine/work_files.h"

namespace {

constexpr const char* kInterimReportFile = "ZYR_PRJ.TMP";
constexpr const char* kCapitalSummaryObject = "PROJECT CAPITAL SUMMARY";
constexpr const char* kElectricityFile = "ZYR_ELEC.TMP";
// The longest texts taken over, in characters.
constexpr std::size_t kRegistryTextSize = 255;
constexpr std::size_t kReportSlotTextSize = 511;
constexpr std::size_t kProjectNameSize = 259;
constexpr std::size_t kProjectDescriptionSize = 6143;
constexpr std::size_t kTitleSize = 255;
// The property library's date texts fill 32 bytes.
constexpr std::size_t kDateTextSize = 32;

using pl::costengine::Given;

// A value for one line: cut at `limit` characters, line breaks as blanks.
std::string OneLine(std::string_view text, std::size_t limit = kReportSlotTextSize) {
  // The cut comes first and each break is replaced by one blank, so the result never exceeds the
  // limit and "\r\n" becomes two blanks.
  std::string line(text.substr(0, limit));
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return line;
}

// Declared apart from its definition because GCC takes a trailing attribute only on a declaration.
// It lets the compiler check the arguments against a literal format.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatText(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::va_list again;
  // The measuring call uses up the first argument list, so the writing call needs a copy taken
  // before it.
  va_copy(again, arguments);
  const int size = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  // A formatting error gives a negative size and so an empty text.
  std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  // The extra byte is for the terminating null, which lands on the string's own terminator.
  if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

// "<format with one %s>" filled with the value made one line.
std::string Line(const char* format, std::string_view value) {
  // Nothing is cut here; a caller that wants a limit applies it to the value beforehand.
  return FormatText(format, OneLine(value, std::string_view::npos).c_str());
}

bool AppendToFile(const char* path, const std::string& text) { return pl::costengine::AppendText(path, text).ok(); }

// A slot that cannot be read and one without a text form both give an empty text. Line breaks are
// kept at this point; Line replaces them when the value is written.
std::string SlotTextCut(CplGenericObject& object, const char* slot, std::size_t limit) {
  CplSlot value;
  CplString text;
  if (object.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return {};
  return std::string(text.str().substr(0, limit));
}

struct CurrentNames {
  char project[pl::facade::kShortTextBufferSize] = {};
  char scenario[pl::facade::kShortTextBufferSize] = {};
};

CurrentNames Current() {
  CurrentNames names;
  pl::facade::GetCurrentProjectScenario(names.project, names.scenario);
  return names;
}

// The buffer is one larger than the longest text and starts zeroed, so a reader that writes
// nothing yields an empty text.
std::string RegistryText(int (*read)(char*, int)) {
  char text[kRegistryTextSize + 1] = {};
  read(text, sizeof text);
  return text;
}

std::string DateText(std::time_t time) {
  char text[kDateTextSize] = {};
  rep_gen_get_time_str(time, text);
  return text;
}

// Reads from the summary file itself, so it sees the lines that earlier steps have appended as
// well as the engine's.
std::string SummarySlot(const char* slot) {
  char text[kTextFormSlotBufferSize] = {};
  ascob_get_slot_value(kInterimReportFile, kCapitalSummaryObject, slot, text);
  return std::string(text).substr(0, kReportSlotTextSize);
}

// Each line starts with its line break instead of ending with one, because the summary may end
// without a break and the first line would otherwise run on from its last slot.
bool AppendRunLines(const char* project) {
  const CurrentNames current = Current();
  // A blank scenario name is passed as null, not as an empty text.
  const auto directory = pl::facade::ProjectDirectory(project, *current.scenario != '\0' ? current.scenario : nullptr,
                                                      pl::facade::ProjectBase::kArchive);
  std::string text = Line("\nEconomic Analysis Type : %s", RegistryText(PlRegGetProductName)) +
                     Line("\nOVR Version : %s", RegistryText(PlRegGetCurrentVersionNumber)) +
                     Line("\nProject Name : %s", project) +
                     Line("\nProject Directory : %s", directory.ok() ? *directory : std::string());
  const std::time_t now = std::time(nullptr);
  if (const char* time_text = std::ctime(&now); time_text != nullptr) {
    // The time text does not go through Line, so its closing break remains, and the next step's
    // leading break then leaves a blank line.
    text += "\nAnalysis Date and Time : " + std::string(time_text);
  }
  return AppendToFile(kInterimReportFile, text);
}

// The project's description in the archive index, by its name as far as the
// index takes names.
std::string ProjectDescription(const char* project) {
  const auto description =
      pl::facade::ProjectDescriptionFromIndex(std::string_view(project).substr(0, kProjectNameSize));
  return description.ok() ? description->substr(0, kProjectDescriptionSize) : std::string();
}

void AppendScenarioLines() {
  const CurrentNames current = Current();
  std::string title;
  {
    // The file is closed below only if it was opened here; otherwise a caller that already had it
    // open would lose it.
    const bool was_open = pl::core::IsFileOpen("STD");
    if (was_open || pl::core::OpenFileForReading("STD").ok()) {
      title = pl::core::ReadTextOr("STD", "Standard Basis Input File", "Project Title", "").substr(0, kTitleSize);
      if (!was_open) pl::IgnoreFailure(pl::core::CloseFile("STD"), "only read");
    }
  }
  std::string text = Line("\nScenario Name : %s", current.scenario) + Line("\nScenario Description : %s\n", title);
  // Without an electricity file there is simply no electricity line. A file whose total cannot be
  // read is reported in a message box, and the scenario lines are still written.
  if (const auto summary = pl::fs::ReadRegularFile(kElectricityFile); summary.ok()) {
    // A total that is no number writes no electricity line rather than a wrong one.
    if (const pl::Result<double> total = pl::costengine::ElectricityTotal(*summary); total.ok()) {
      // Six significant digits are written: 1234.5 stays as it is, while 1234567 becomes
      // 1.23457e+06.
      text += FormatText("\nElectricity: %g,\nKW\n", *total);
    } else {
      const std::string message = std::string("The electricity total cannot be read: ") + kElectricityFile + ", " +
                                  total.status().message();
      MessageBoxA(nullptr, message.c_str(), "ERROR", MB_OK);
    }
  }
  static_cast<void>(AppendToFile(kInterimReportFile, text));
}

}  // namespace

// Runs the steps in the order of the report's lines. The date step reads its slots back from the
// file that the two steps before it have just extended, so the values they write must each stay on
// one line. Otherwise a break inside a description could bring in a second "EPC Start Date".
int CplAppTasks::AppendInterimCostReport(const char* path, const char* project, const char* work_name) {
  if (!Given(path) || !Given(project) || !Given(work_name)) return 0;
  // If the first lines cannot be appended, the remaining steps are not tried.
  if (!AppendRunLines(project)) return 0;
  AppendSimInfoToInterimCostReport(path, project);
  const int answer = AppendCostDatesToInterimCostReport(path, project, work_name);
  AppendScenarioLines();
  return answer;
}

int CplAppTasks::AppendSimInfoToInterimCostReport(const char* path, const char* project) {
  if (!Given(path) || !Given(project)) return 0;
  std::string format;
  std::string report_file;
  std::string description;
  {
    // The block ends the object's lifetime before the next object is opened. If the object is not
    // valid, all three texts stay empty and their lines are written without a value; the
    // description too is looked up only when it is valid.
    CplGenericObject information(0, "projinfo", "Project Information");
    if (information.IsValid() != 0) {
      format = SlotTextCut(information, "Input File Format", kReportSlotTextSize);
      report_file = SlotTextCut(information, "Input File", kReportSlotTextSize);
      description = ProjectDescription(project);
    }
  }
  char report_date[kDateTextSize] = {};
  rep_gen_get_file_time_str(report_file.c_str(), report_date);
  std::string version;
  {
    CplGenericObject version_info(0, "proc", "__simulator_version_info__");
    if (version_info.IsValid() != 0) version = SlotTextCut(version_info, "sim version", kReportSlotTextSize);
  }
  const std::string text = Line("\nProject Description : %s", description) + Line("\nSimulator Type : %s", format) +
                           Line("\nSimulator Report File : %s", report_file) +
                           Line("\nSimulator Report Date : %s", report_date) +
                           Line("\nSimulator Version : %s", version);
  static_cast<void>(AppendToFile(kInterimReportFile, text));
  return 0;
}

// Takes the dates from the summary and derives the duration and the time difference from them.
// Both EPC dates must be readable for the completion and duration lines; the cost basis and
// difference lines are written in either case.
int CplAppTasks::AppendCostDatesToInterimCostReport(const char* path, const char* project, const char* work_name) {
  if (!Given(path) || !Given(project) || !Given(work_name)) return 0;
  const std::string base_text = SummarySlot("System Cost Base Date");
  const std::string start_text = SummarySlot("EPC Start Date");
  const std::string finish_text = SummarySlot("EPC Finish Date");

  std::string text;
  std::time_t start = 0;
  std::time_t finish = 0;
  std::time_t base = 0;
  // Parsed into variables of their own, so that a readable start beside an unreadable finish
  // leaves `start` at 0 and does not enter the difference below.
  std::time_t parsed_start = 0;
  std::time_t parsed_finish = 0;
  if (rep_gen_get_time_from_str(start_text.c_str(), &parsed_start) != 0 &&
      rep_gen_get_time_from_str(finish_text.c_str(), &parsed_finish) != 0) {
    start = parsed_start;
    finish = parsed_finish;
    text += Line("\nCompletion Date for Construction : %s", DateText(finish));
    unsigned long days = 0;
    rep_gen_get_duartion_str(start, finish, &days);
    // Integer division drops a started week: 01-Jan-2026 to 21-Jan-2026 is 20 days, written as 2
    // weeks.
    text += FormatText("\nDuration of EPC Phase : %d,\n Weeks", static_cast<int>(days / 7));
  }
  rep_gen_get_time_from_quarter_str(base_text.c_str(), &base);
  text += Line("\nCost Basis Date : %s", DateText(base));
  unsigned long difference = 0;
  rep_gen_get_duartion_str(base, start, &difference);
  text += FormatText("\nTime Difference : %d,\ndays", static_cast<int>(difference));
  static_cast<void>(AppendToFile(kInterimReportFile, text));
  return 0;
}

// Pairs names and values by index and lets the names set the length. Here each entry ends with its
// line break, unlike the report lines above, and the text goes to the file the caller names.
int CplAppTasks::AddListToFile(const char* path, CStrList& names, CStrList& values) {
  if (!Given(path)) return 0;
  std::string text;
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    const char* name_text = names.GetTextAt(i);
    // The index moves on past a row without a name, so the rows after it keep their own values.
    if (!Given(name_text)) continue;
    const std::string name = OneLine(name_text, std::string_view::npos);
    CplSlot value;
    if (value.SetValue(values.GetTextAt(i), PL_SLOT_TYPE_ANY) == 0) {
      text += FormatText("%s: \n", name.c_str());
    } else if (value.IsText() != 0) {
      text += FormatText("%s: %s \n", name.c_str(), OneLine(value.Text(), std::string_view::npos).c_str());
    } else if (value.HasUnits() != 0) {
      // Asked before the plain number case, so that the unit is not lost: "12.5\nKLB/H" under
      // "Steam" becomes "Steam: 12.500000," with "KLB/H" on the next line.
      text +=
          FormatText("%s: %f,\n%s\n", name.c_str(), value.Number(), OneLine(value.Units(), std::string_view::npos).c_str());
    } else if (value.IsNumber() != 0) {
      text += FormatText("%s: %f\n", name.c_str(), value.Number());
    }
  }
  static_cast<void>(AppendToFile(path, text));
  return 0;
}
