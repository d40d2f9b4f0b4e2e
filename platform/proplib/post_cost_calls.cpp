// The property library's calls after an evaluation: the report workbooks,
// the operating costs and the utility usage. Each is recorded and answered
// from the script; the equipment workbook update also requires its input
// file, as the library reads it.
#include <string>

#include "platform/fs/files.h"
#include "platform/lists/str_list.h"
#include "platform/proplib/proplib.h"
#include "platform/proplib/scripted_calls.h"

namespace {

using pl::proplib::Answered;
using pl::proplib::Text;

constexpr std::string_view kEquipmentInputPrefix = "EQPV";
constexpr std::string_view kEquipmentInputExtension = ".TMP";

// The name of an equipment input file ("EQPV*.TMP") of the current
// directory; empty when there is none.
std::string EquipmentInputFile() {
  auto names = pl::fs::ListDirectory(".");
  if (!names.ok()) return {};
  for (const std::string& name : *names) {
    if (name.size() > kEquipmentInputPrefix.size() + kEquipmentInputExtension.size() &&
        name.starts_with(kEquipmentInputPrefix) && name.ends_with(kEquipmentInputExtension)) {
      return name;
    }
  }
  return {};
}

}  // namespace

int pcut_BlankoutCells(int first_row, int last_row, int first_column, int last_column, const char* workbook) {
  return Answered("pcut_BlankoutCells", {std::to_string(first_row), std::to_string(last_row),
                                         std::to_string(first_column), std::to_string(last_column), Text(workbook)});
}

int pcut_Equip_API(CplProject* /*project*/, const char* workbook, void* /*unused*/) {
  const std::string input = EquipmentInputFile();
  const int answer = Answered("pcut_Equip_API", {Text(workbook), input});
  return input.empty() ? 0 : answer;
}

int pcut_Spelling() { return Answered("pcut_Spelling", {}); }

int operate_calc(const char* reference_file) { return Answered("operate_calc", {Text(reference_file)}); }

int utilcalc_get_utility(const char* project, const char* scenario, unsigned long user, CStrList& values,
                         CStrList& names, CStrList& results) {
  const int answer =
      Answered("utilcalc_get_utility", {Text(project), Text(scenario), std::to_string(user),
                                        std::to_string(names.GetLength())});
  for (unsigned long i = 0; i < names.GetLength() && i < results.GetLength(); ++i) {
    const char* value = values.GetTextAt(i);
    results.SetAt(i, value != nullptr ? value : "");
  }
  return answer;
}
