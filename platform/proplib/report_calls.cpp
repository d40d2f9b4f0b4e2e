// The scripted calls of the property library: the report texts (dates,
// quarters, durations, the direct costs of a report file) and the calls that
// are only recorded.
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/fs/files.h"
#include "platform/fs/resolve.h"
#include "platform/lists/str_list.h"
#include "platform/proplib/proplib.h"
#include "platform/proplib/scripted_calls.h"

namespace {

using pl::proplib::Answered;
using pl::proplib::Text;

constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr long kSecondsPerDay = 86400;

std::string Number(unsigned long number) { return std::to_string(number); }

// Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
long DaysFromCivil(long year, unsigned month, unsigned day) {
  // Years are counted from 1 March, so that a leap day comes last: January and February belong to
  // the year before.
  year -= month <= 2 ? 1 : 0;
  // Division truncates toward zero, so a negative year is first moved down by 399 to land in the
  // right block of 400 years: -1 gives era -1 and year_of_era 399.
  const long era = (year >= 0 ? year : year - 399) / 400;
  const unsigned year_of_era = static_cast<unsigned>(year - era * 400);
  // March becomes month 0 and February month 11; the fraction gives the days before the month, 0
  // for March and 31 for April.
  const unsigned day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // For 7 March 2026: era 5, year_of_era 26, day_of_year 6, day_of_era 9502, so 730485 + 9502 -
  // 719468 = 20519 days.
  return era * 146097 + static_cast<long>(day_of_era) - 719468;
}

// Works in UTC, as the readers do, so a date written and read again keeps its day. `text` must
// have room for kDateTextSize bytes; null answers false.
bool WriteDate(std::time_t time, char* text) {
  if (text == nullptr) return false;
  std::tm parts{};
  if (gmtime_r(&time, &parts) == nullptr) return false;
  std::snprintf(text, pl::proplib::kDateTextSize, "%02d-%s-%04d", parts.tm_mday, kMonths[parts.tm_mon],
                parts.tm_year + 1900);
  return true;
}

}  // namespace

int api_op_cost_calc_total_cost(CplProject* /*project*/, CplSimCase* /*sim_case*/, const char* config_file,
                                unsigned long class_id) {
  return Answered("api_op_cost_calc_total_cost", {Text(config_file), Number(class_id)});
}

int api_util_main_function(unsigned long user, const char* utility_file) {
  return Answered("api_util_main_function", {Number(user), Text(utility_file)});
}

int rep_gen_get_direct_costs(const char* report_file, CStrList& numbers, CStrList& values, int flag) {
  const int answer = Answered("rep_gen_get_direct_costs", {Text(report_file), std::to_string(flag)});
  // The file is read whatever the script says; a scripted 0 and an unreadable file both leave
  // `values` as it was.
  auto text = pl::fs::ReadFile(Text(report_file));
  if (answer == 0 || !text.ok()) return 0;
  CStrList references;
  CStrList costs;
  std::string_view rest = *text;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    // Only the first bar splits: "12|340.50" gives reference "12" and cost "340.50". A line
    // without a bar is passed over.
    const auto bar = line.find('|');
    if (bar != std::string_view::npos) {
      references.Append(std::string(line.substr(0, bar)).c_str());
      costs.Append(std::string(line.substr(bar + 1)).c_str());
    }
    // The last line may lack its newline; npos + 1 would be 0, and the loop would read that line
    // forever.
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  while (values.GetLength() < numbers.GetLength()) values.Append("");
  // With references {"12", "7"} and numbers {"7", "9"}, the first value becomes the cost of "7";
  // "9" is not found and keeps the value it had, an empty text if it was just appended.
  for (unsigned long i = 0; i < numbers.GetLength(); ++i) {
    const long at = references.GetIndex(numbers.GetTextAt(i));
    if (at >= 0) values.SetAt(i, costs.GetTextAt(static_cast<unsigned long>(at)));
  }
  return answer;
}

int rep_gen_get_file_time_str(const char* file, char* text) {
  // Cleared first, so that a failure below leaves an empty text and not the buffer's old content.
  if (text != nullptr) text[0] = '\0';
  if (Answered("rep_gen_get_file_time_str", {Text(file)}) == 0) return 0;
  auto resolved = pl::fs::ResolveExisting(Text(file));
  struct stat status {};
  if (!resolved.ok() || ::stat(resolved->c_str(), &status) != 0) return 0;
  return WriteDate(status.st_mtime, text) ? 1 : 0;
}

int rep_gen_get_time_from_str(const char* text, std::time_t* time) {
  if (Answered("rep_gen_get_time_from_str", {Text(text)}) == 0 || text == nullptr || time == nullptr) return 0;
  int day = 0;
  char month[4] = {};
  int year = 0;
  char rest = 0;
  // The trailing %c must find nothing: "07-Mar-2026x" fills four values and is refused. "7 March
  // 2026" stops at the missing hyphen after one.
  if (std::sscanf(text, "%2d-%3[A-Za-z]-%4d%c", &day, month, &year, &rest) != 3) return 0;
  for (std::size_t m = 0; m < kMonths.size(); ++m) {
    // Month names match by exact case. A day outside 1 to 31 skips each month in turn, so the loop
    // ends in 0 with `time` unchanged.
    if (std::string_view(month) != kMonths[m] || day < 1 || day > 31) continue;
    *time = static_cast<std::time_t>(DaysFromCivil(year, static_cast<unsigned>(m + 1), static_cast<unsigned>(day)) *
                                     kSecondsPerDay);
    return 1;
  }
  return 0;
}

int rep_gen_get_time_from_quarter_str(const char* text, std::time_t* time) {
  if (Answered("rep_gen_get_time_from_quarter_str", {Text(text)}) == 0 || text == nullptr || time == nullptr) {
    return 0;
  }
  int quarter = 0;
  int year = 0;
  char rest = 0;
  // The trailing %c refuses extra text here too. The quarter's first month is 3 * quarter - 2: 2Q
  // gives 4, April, and 4Q gives 10, October.
  if (std::sscanf(text, "%1dQ %4d%c", &quarter, &year, &rest) != 2 || quarter < 1 || quarter > 4) return 0;
  *time = static_cast<std::time_t>(DaysFromCivil(year, static_cast<unsigned>(3 * quarter - 2), 1) * kSecondsPerDay);
  return 1;
}

int rep_gen_get_time_str(std::time_t time, char* text) {
  if (Answered("rep_gen_get_time_str", {std::to_string(time)}) == 0) return 0;
  return WriteDate(time, text) ? 1 : 0;
}

// A part of a day is dropped: 100000 seconds count as 1 day. An earlier `to` gives 0 days but does
// not make the call fail.
int rep_gen_get_duartion_str(std::time_t from, std::time_t to, unsigned long* days) {
  if (Answered("rep_gen_get_duartion_str", {std::to_string(from), std::to_string(to)}) == 0 || days == nullptr) {
    return 0;
  }
  *days = to > from ? static_cast<unsigned long>((to - from) / kSecondsPerDay) : 0;
  return 1;
}

int tw_init_main(CplProject* /*project*/, CplSimCase* /*sim_case*/, CplSimCaseObject* /*parent*/,
                 CplSimCaseObject* /*block*/, int flash, CStrList* names) {
  const int answer = Answered("tw_init_main", {std::to_string(flash)});
  // The scripted names are appended even when the answer is 0; they come as a copy, so no lock is
  // held while the list grows.
  if (names != nullptr) {
    for (const std::string& name : pl::proplib::ScriptedTowerNames()) names->Append(name.c_str());
  }
  return answer;
}

int fl_class_classify_fluids_api_wrap(CplSimCase* /*sim_case*/, CplProject* /*project*/) {
  return Answered("fl_class_classify_fluids_api_wrap", {});
}

int fl_class_classify_individual_fluid_api(CplSimCase* /*sim_case*/, CplProject* /*project*/, const char* stream) {
  return Answered("fl_class_classify_individual_fluid_api", {Text(stream)});
}

int PlapiUiguidisp(CplProject* /*project*/, unsigned long class_id) {
  return Answered("PlapiUiguidisp", {Number(class_id)});
}

int SzSSSizing(int mode, const char* file, const char* work, const char* task, const char* text, HWND /*window*/,
               int flag, CplProject* /*project*/, CplSimCase* /*sim_case*/, CplProjectObject* /*component*/) {
  return Answered("SzSSSizing",
                  {std::to_string(mode), Text(file), Text(work), Text(task), Text(text), std::to_string(flag)});
}

int ProjectSelection_RunCustomModel(void* /*items*/, int single) {
  return Answered("ProjectSelection_RunCustomModel", {std::to_string(single)});
}

// Recorded as the class and the three lists, each joined with ";".
int OVRLibSetInsulMap(unsigned long class_id, CStrList* names, CStrList* tables, CStrList* files) {
  // A null list joins to an empty text, so the record keeps its four fields.
  const auto joined = [](CStrList* list) { return list != nullptr ? list->GetTextList(';') : std::string(); };
  return Answered("OVRLibSetInsulMap", {Number(class_id), joined(names), joined(tables), joined(files)});
}
