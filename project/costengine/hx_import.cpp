// Import of an exchanger-design program's results into a simulation-case
// object: the fields the sizing map lists for the program, converted into
// the cost program's units, geometry codes and materials.
//
// The result file is parsed in place and only read: nothing is copied or
// left beside it.
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/fs/path_text.h"
#include "platform/ui/message_box.h"
#include "platform/util/float_text.h"
#include "platform/util/number_field.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/core/project_dirs.h"
#include "project/costengine/app_tasks.h"
#include "project/core/hx_maps.h"
#include "project/costengine/hx_import.h"
#include "project/costengine/hx_results.h"
#include "project/costengine/number_text.h"
#include "project/objecttree/sim_case.h"

namespace {

using pl::xml::Document;
using pl::xml::Node;

// "QXRProgram" and "QXRFileName" are read into fields of this size.
constexpr std::size_t kSlotTextSize = 512;

std::string SlotText(CplSimCaseObject& object, const char* slot) {
  char text[kSlotTextSize] = {};
  return object.GetValue(slot, text, sizeof text) != 0 ? std::string(text) : std::string();
}

// The directory of the project's simulator input file ("Input File" of the
// scenario in the local cache); empty when it is unset or names no directory.
std::string InputFileDirectory(const char* project, const char* scenario) {
  const auto dir = pl::facade::ProjectDirectory(project, scenario, pl::facade::ProjectBase::kCache);
  if (!dir.ok()) return std::string();
  const std::string file = pl::facade::JoinPath(*dir, "projinfo");
  const pl::facade::ObjectFileUse use(file, pl::facade::ObjectFileUse::Mode::kRead);
  if (!use.ok()) return std::string();
  const std::string input = pl::core::ReadTextOr(file, "Project Information", "Input File", "");
  const std::size_t cut = input.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : input.substr(0, cut);
}

// The result file the object names. A bare file name of a simulator-A case
// lies beside the simulator's input file (none when that has no directory);
// of any other case in the root directory, as the name reads there.
std::string ResultFile(CplSimCaseObject& object, const std::string& path, const char* project,
                       const char* scenario) {
  const std::string name = pl::fs::FileName(path);
  if (name.empty()) return std::string();
  std::string dir = pl::fs::ParentPath(path);
  if (dir.empty()) {
    dir = object.SimType() == PL_SIMULATOR_A ? InputFileDirectory(project, scenario) : std::string("/");
    if (dir.empty()) return std::string();
  }
  return pl::fs::Join(dir, name);
}

// One mapping row of the sizing map, as the field map lists it.
struct MappingRow {
  std::string slot;
  std::string field;
  std::string category;
  std::string type;
};

std::vector<MappingRow> MappingRows(const Document& map, const char* program) {
  CStrList slots, fields, categories, types;
  hx_read_field_map(map, slots, fields, categories, types, program);
  std::vector<MappingRow> rows;
  for (unsigned long i = 0; i < slots.GetLength(); ++i) {
    auto text = [i](const CStrList& list) {
      const char* at = list.GetTextAt(i);
      return std::string(at != nullptr ? at : "");
    };
    rows.push_back({text(slots), text(fields), text(categories), text(types)});
  }
  return rows;
}

// A material of the material map: the cost program's, "?" when the map marks
// it so, else an empty text.
std::string MappedMaterial(const char* map_name, const std::string& value) {
  CplString material;
  hx_map_material(map_name, value.c_str(), material);
  return material.str();
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// The texts stored for one result field by the first rule that applies;
// InvalidArgument for a numeric value that holds no number a value keeps
// ("10x", "inf", "1e999"), or that is out of range once converted: neither
// is stored as 0, as its leading digits or as an infinity.
pl::Result<CStrList> SlotTexts(const Document& map, const MappingRow& row, const Node& field, const std::string& tema) {
  const std::string value = field.Child("value").Text();
  CStrList texts;
  if (!IsBlank(value) && row.category != "None" && row.type == "Numeric") {
    const std::string design_unit = field.Child("uom").Text();
    char unit[kHxTextBufferSize] = {};
    char conversion_text[kHxTextBufferSize] = {};
    hx_find_unit_conversion(map, row.category.c_str(), design_unit.c_str(), unit, conversion_text);
    pl::Result<double> read = pl::util::ReadNumberField(value);
    if (!read.ok()) {
      return pl::Status::InvalidArgument("the value of \"" + row.field + "\" " + read.status().message());
    }
    double number = *read;
    // A unit without a conversion is taken unconverted.
    if (!IsBlank(conversion_text)) {
      const pl::Result<double> conversion = pl::util::ReadNumberField(conversion_text);
      if (!conversion.ok()) {
        return pl::Status::InvalidArgument("the conversion of \"" + design_unit + "\" in the sizing map " +
                                           conversion.status().message());
      }
      if (*conversion != 0) number /= *conversion;
    }
    // A U-tube bundle's tube length counts both legs.
    if (tema.find('U') != std::string::npos && row.field.find("tube length") != std::string::npos) number *= 2;
    if (!std::isfinite(number)) {
      return pl::Status::InvalidArgument("the value \"" + value + "\" of \"" + row.field +
                                         "\" is out of range in the cost program's units");
    }
    texts.Append(compiler_float_to_string(number).c_str());
    texts.Append(unit);
  } else if (row.category == "Miscellaneous") {
    CplString code;
    hx_map_geometry_value(map, row.field.c_str(), value.c_str(), code);
    texts.Append(code.Text());
  } else if (!value.empty() && row.field == "ShlCylMtl") {
    texts.Append(MappedMaterial("platemap", value).c_str());
  } else if (value.empty() || row.field != "TubeMtl") {
    texts.Append(value.c_str());
  } else {
    texts.Append(MappedMaterial("tubemap", value).c_str());
  }
  return texts;
}

// The import of the results file the object names: the answer of the last
// mapping row (1 found, 0 not among the results), or, with nothing written,
// why the results cannot be taken.
pl::Result<int> ImportResults(CplSimCaseObject& object, const char* project, const char* scenario) {
  const std::string program = SlotText(object, "QXRProgram");
  const std::string named = SlotText(object, "QXRFileName");
  const std::string file = ResultFile(object, named, project, scenario);
  if (file.empty()) return pl::Status::NotFound("no directory for the results file \"" + named + "\"");
  auto results = Document::Load(file);
  if (!results.ok()) return results.status();
  if (!results->Parsed()) return pl::Status::InvalidArgument("the results file " + file + " is not a whole XML file");

  Document map;
  if (hx_load_sizing_map(map) != 1) return pl::Status::IoError("the exchanger sizing map cannot be read");
  const std::vector<MappingRow> rows = MappingRows(map, program.c_str());

  std::vector<Node> fields;
  int count = 0;
  if (hx_find_results_scalars(*results, fields, &count, program.c_str()) != 1) {
    return pl::Status::InvalidArgument("the results file " + file + " holds no results of \"" + program + "\"");
  }
  CplString tema;
  if (hx_read_tema_type(fields, &count, tema) != 1) {
    return pl::Status::InvalidArgument("the results file " + file + " holds no TEMA type the cost program takes");
  }

  // Every value is converted before the first is written, so that a file
  // refused leaves the object as it was.
  std::vector<std::pair<const MappingRow*, CStrList>> writes;
  int found = 1;
  for (const MappingRow& row : rows) {
    Node field;
    found = hx_find_result_field(fields, count, CplString(row.field.c_str()), field);
    if (found != 1) continue;
    auto texts = SlotTexts(map, row, field, tema.str());
    if (!texts.ok()) return pl::Status::InvalidArgument("the results file " + file + ": " + texts.status().message());
    writes.emplace_back(&row, std::move(*texts));
  }
  for (auto& [row, texts] : writes) object.SetValue(row->slot.c_str(), texts, 0);
  return found;
}

}  // namespace

namespace pl::costengine {

Result<int> ReadInHxResults(CplSimCaseObject& object, const char* project, const char* scenario) {
  Result<int> imported = ImportResults(object, project, scenario);
  if (!imported.ok()) {
    const std::string text = "The exchanger-design results of \"" + std::string(object.ObjectName()) +
                             "\" were not imported: " + imported.status().message();
    MessageBoxA(nullptr, text.c_str(), "ERROR", MB_OK);
  }
  return imported;
}

}  // namespace pl::costengine

int CplAppTasks::hx_get_zomf_info(CplSimCaseObject& object, const char* project, const char* scenario) {
  const pl::Result<int> imported = pl::costengine::ReadInHxResults(object, project, scenario);
  return imported.ok() ? *imported : 0;
}
