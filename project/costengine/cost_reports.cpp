// The cost write-backs the host calls directly: from the older plain-text
// cost file, and the "DIRECT COSTS" of listed objects from a report file.
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/project_path.h"
#include "platform/proplib/proplib.h"
#include "project/core/object_file_slots.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/number_text.h"
#include "project/costengine/task_support.h"
#include "project/costengine/work_files.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"

namespace {

constexpr const char* kCostText = "eqp_cost.tmp";
constexpr std::size_t kBlockLines = 25;
constexpr const char* kDirectCosts = "DIRECT COSTS";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The run of digits and points at the first digit from `from` on; empty when none.
std::string NumberRunFrom(std::string_view line, std::size_t from) {
  // "TOTAL 12.5 KG" from 0 gives "12.5". Without a digit, at stops at the end of the line and the
  // result is empty; from must not lie beyond the end.
  std::size_t at = from;
  while (at < line.size() && !IsDigit(line[at])) ++at;
  std::size_t end = at;
  while (end < line.size() && (IsDigit(line[end]) || line[end] == '.')) ++end;
  return std::string(line.substr(at, end - at));
}

// The first run of digits as a reference number; 0 without one or out of range.
long FirstReference(std::string_view line) {
  const auto first = line.find_first_of("0123456789");
  if (first == std::string_view::npos) return 0;
  // When the digits run to the end of the line the second search gives npos, and substr cuts the
  // oversized count to what is left.
  const std::string_view digits = line.substr(first, line.find_first_not_of("0123456789", first) - first);
  // Any 18 digits fit a 64-bit integer, while 19 may not; leading zeros count towards the limit.
  return digits.size() > 18 ? 0 : pl::costengine::LeadingInteger(digits);
}

using pl::costengine::SlotText;

}  // namespace

// Reads the cost text block by block, gathering the numbers of a block in values and writing them
// to the object named by the block's first line once its last line is reached. A block cut short
// by the end of the file is not written.
void CplAppTasks::UpdateProjCostsFromEqpTmp() {
  const char* project_name = CplProjectPath::GetProject();
  const char* scenario_name = CplProjectPath::GetScenario();
  if (project_name == nullptr || *project_name == '\0') return;
  CplProject project(1, project_name, scenario_name != nullptr ? scenario_name : "", 0, nullptr, nullptr, 0);
  if (project.IsValid() == 0) return;
  const auto lines = pl::costengine::ReadLines(kCostText);
  if (!lines.ok()) return;

  std::string values;
  long reference = 0;
  for (std::size_t index = 0; index < lines->size(); ++index) {
    const std::size_t number = index + 1;
    const std::string& line = (*lines)[index];
    if (number == 1) continue;
    std::string run;
    if (number % kBlockLines == 2) {
      reference = FirstReference(line);
      const auto colon = line.find(':');
      // Searching from the colon keeps the reference's own digits out: "ITEM 12: 3500.00" gives
      // reference 12 and the value "3500.00".
      if (colon != std::string::npos) values += NumberRunFrom(line, colon);
    } else {
      run = NumberRunFrom(line, 0);
      if (!run.empty()) values += "\n" + run;
    }
    if (number % kBlockLines != 1) continue;
    project.InitObjectList();
    // The object found belongs to this function and is freed at the end of each block.
    const std::unique_ptr<CplProjectObject> component(project.FindObjectByRefID(reference));
    if (component && component->IsValid() != 0) {
      // The direct cost keeps what follows its first line: an old text "100.0\nUSD" and a last
      // block line with 250.5 become "250.5\nUSD". An old text of one line is replaced whole.
      const std::string old = SlotText(*component, kDirectCosts);
      const auto unit = old.find('\n');
      component->SetValue("SUMMARY COSTS", values.c_str(), 0);
      component->SetValue(kDirectCosts, (run + (unit != std::string::npos ? old.substr(unit) : "")).c_str(), 0);
    }
    // Cleared even when no object was found, or the numbers would run into the next block's.
    values.clear();
    reference = 0;
  }
}

// Splits the items into names, reference numbers and empty values that share one index, has the
// values filled from the report, then saves them by name. If the extraction fails, the object file
// is not touched.
int CplAppTasks::UpdateCosts(const char* object_file, const char* report_file, CStrList& items, int flag) {
  if (object_file == nullptr || *object_file == '\0' || report_file == nullptr || *report_file == '\0') return 0;
  CStrList names;
  CStrList numbers;
  CStrList values;
  for (unsigned long i = 0; i < items.GetLength(); ++i) {
    std::uint64_t reference = 0;
    names.Append(items.GetTextAt(i, &reference));
    numbers.Append(std::to_string(static_cast<long>(reference)).c_str());
    values.Append("");
  }
  if (ExtractCosts(report_file, names, numbers, values, flag) == 0) return 0;
  return SaveCosts(object_file, names, values);
}

// The report is searched by reference number alone; the names matter only when saving.
int CplAppTasks::ExtractCosts(const char* report_file, CStrList& /*names*/, CStrList& numbers, CStrList& values,
                              int flag) {
  if (report_file == nullptr || *report_file == '\0') return 0;
  return rep_gen_get_direct_costs(report_file, numbers, values, flag);
}

// Answers 0 only without a file name; a failed open, write or save still gives 1.
int CplAppTasks::SaveCosts(const char* object_file, CStrList& names, CStrList& values) {
  if (object_file == nullptr || *object_file == '\0') return 0;
  pl::IgnoreFailure(pl::core::OpenFileForWriting(object_file), "the writes below then fail one by one");
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    const char* name = names.GetTextAt(i);
    if (name == nullptr || *name == '\0') continue;
    // A name beyond the end of values gets an empty cost written over its old one. Skipped names
    // keep their index, so the later pairs still match.
    const char* value = i < values.GetLength() ? values.GetTextAt(i) : "";
    pl::IgnoreFailure(pl::core::PutText(object_file, name, kDirectCosts, value != nullptr ? value : ""),
                      "an object that cannot be written keeps its old cost");
  }
  pl::IgnoreFailure(pl::core::SaveAndCloseFile(object_file), "what was written stays");
  return 1;
}

// Copies the text up to the delimiter and moves the cursor past it: "a;b" gives "a", then "b". At
// the end of the text the cursor stays on the terminator and further calls give empty tokens, so
// the caller must check for the end itself. The buffer's size is not known here; it must hold the
// longest token plus its terminator.
void next_line_token(const char** cursor, char* buffer, char delimiter) {
  if (cursor == nullptr || *cursor == nullptr || buffer == nullptr) return;
  const char* start = *cursor;
  const char* end = std::strchr(start, delimiter);
  const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - start) : std::strlen(start);
  std::memcpy(buffer, start, length);
  buffer[length] = '\0';
  *cursor = end != nullptr ? end + 1 : start + length;
}
