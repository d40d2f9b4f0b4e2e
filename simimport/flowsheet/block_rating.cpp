// The rating results of exchanger blocks: the two field maps and the reader
// that writes a record's rating variables as slots.
#include <strings.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/com/variant.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/xml/xml_document.h"
#include "project/core/hx_maps.h"
#include "runtime/core/VString.h"
#include "runtime/records/VcpBase.h"
#include "simimport/case/model_maps.h"
#include "simimport/flowsheet/CplSimBlock.h"
#include "simimport/flowsheet/rating_values.h"

// Copies an exchanger record's rating variables into the block's slots by two lookups. A static
// map, chosen by the block's kind, turns the variable name into a rating field; the sizing map's
// rows for the application turn that field into a slot, a type and a unit. ReadQXRData joins the
// two and converts each value by the row's type and the record's type code. The static maps are
// shared by all blocks and start empty, so the two Create methods must run before a read can match
// anything.
std::map<std::string, std::string> CplSimBlock::mVdbNorvFields;
std::map<std::string, std::string> CplSimBlock::mVdbWymoFields;

namespace {

using FieldPair = std::pair<const char*, const char*>;

// Record variable first, rating field second, for blocks of the heat exchanger kind. Both lookups
// are exact, so the case of each spelling counts.
constexpr FieldPair kNorvFields[] = {
    {"Area", "Area"},
    {"ShellDiameter", "ShlCylID"},
    {"TubeDiameter", "TubeOD"},
    {"TubeLength", "TubeLngAct"},
    {"TubePitch", "TubePitch"},
    {"TubeSheetThickness", "TshThk"},
    {"TubeWallThickness", "TubeWallThk"},
    {"ShellSideThickness", "ShlCylThk"},
    {"SSHeatTransferCoeff", "FilmCoefSS"},
    {"TSHeatTransferCoeff", "FilmCoefTS"},
    {"SSFoulingResistance", "FoulResSS"},
    {"TSFoulingResistance", "FoulResTS"},
    {"TubeMaterial", "TubeMtl"},
    {"ShellMaterial", "ShlCylMtl"},
    {"NumberofTubePasses", "TubePassNum"},
    {"NumberofTubes", "TubeNum"},
    {"NumberofShellPasses", "NumShellPass"},
    {"NumberofShellPerUnit", "NumShellsPerUnit"},
    {"Lmtd", "LMTD"},
    {"OverallCoeff", "OverCoefDirty"},
    {"SSDesignPressure", "PresDsgnSS"},
    {"TSDesignPressure", "PresDsgnTS"},
    {"TSDesignTemperature", "TempDsgnTS"},
    {"SSDesignTemperature", "TempDsgnSS"},
    {"TubePattern", "TubePattern"},
    {"TSTemperature", "TempOutTS"},
    {"SSTemperature", "TempOutSS"},
    {"ExpansionJointType", "ExpJointType"},
    {"TubeSeal", "TubeToTshJntTyp"},
    {"HotFluidSide", "LocFluidHS"},
    {"TubeSheetMaterial", "TshStatMtlStr"},
    {"FtFactor", "MTDCorrFactor"},
    {"Duty", "HtLdTotal"},
    {"SSCorrosionAllowance", "CorrAllowSS"},
    {"TSCorrosionAllowance", "CorrAllowTS"},
};
// Stops the build when a row is added or dropped without the count being changed with it.
static_assert(std::size(kNorvFields) == 35);

// The pairs for the air cooler kind. The same variable can lead to another field than above:
// TubePitch gives TubePitFR here but TubePitch there, so the two tables cannot be merged.
constexpr FieldPair kWymoFields[] = {
    {"TubeDiameter", "TubeOD"},
    {"TubeLength", "TubeLngAct"},
    {"TubePitch", "TubePitFR"},
    {"TubeSheetThickness", "TubesheetTksTotal"},
    {"TubeWallThickness", "TubeWallThk"},
    {"AirSideHeatTransferCoeff", "FilmCoefOT"},
    {"TSHeatTransferCoeff", "FilmCoefTS"},
    {"AirSideFoulingRes", "FoulResOT"},
    {"TSFoulingResistance", "FoulResTS"},
    {"TubeMaterial", "TubeMtl"},
    {"ShellMaterial", "ShlCylMtl"},
    {"NumberofTubePasses", "TubePassesPerBundle"},
    {"NumberofTubesPerBundle", "TubesPerBundle"},
    {"Lmtd", "LMTDEndPoints"},
    {"OverallHeatTransferCoeff", "OverCoefDirty"},
    {"SSDesignPressure", "PresDsgnSS"},
    {"TSDesignPressure", "PresDesign"},
    {"TSDesignTemperature", "TempDesign"},
    {"SSDesignTemperature", "TempDsgnSS"},
    {"TubePattern", "AngTubeLayout"},
    {"TSTemperature", "TempOutTS"},
    {"Temperature2", "TempOutSS"},
    {"FtFactor", "MTDCorrFactor"},
    {"Duty", "HtLdTotal"},
    {"BayWidth", "BayWidth"},
    {"NumberofBaysPerUnit", "BayPerUnit"},
    {"NumberofTubeRowsPerBundle", "TubeRowsDpPerBundle"},
    {"FanPower", "BrakePowerWinter"},
    {"FinPitch", "1stFinFrequency"},
    {"FinHeight", "1stFinHeight"},
    {"FinEfficiency", "FinEfficiency"},
    {"TubeThermalConductivity", "TubeMtlThCo"},
    {"FinThickness", "FinThk"},
    {"LouverType", "LouverType"},
    {"NumberofFansPerBay", "FansPerBay"},
    {"BareTubeArea", "EffSurfTotalBare"},
    {"UnitHeight", "UnitHeight"},
    {"FinType", "FinType"},
    {"NumberofBundles", "BundlePar"},
    {"NumberofFans", "NumFans"},
    {"MTD", "MTDCorrected"},
};
static_assert(std::size(kWymoFields) == 41);

// A record answering this many variables, or fewer than none, has none that
// can be read.
constexpr int kMissingCount = 99999999;

template <std::size_t N>
void Fill(std::map<std::string, std::string>& map, const FieldPair (&pairs)[N]) {
  // Assigning over an existing key means that a second call leaves the map as it was.
  for (const auto& [variable, field] : pairs) map.insert_or_assign(variable, field);
}

bool Same(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// One mapping row of the application, for the rating field it is stored under.
struct FieldEntry {
  // The slot of the block object that the value is written to.
  std::string slot;
  // Key for the unit lookup. "None" skips that lookup, and "Material" sends the shell and tube
  // material fields through the material maps.
  std::string uom_field;
  // "Numeric" makes the value a number; with any other type it is read as text. "Miscellaneous"
  // lets the text of any field through the geometry map.
  std::string type;
  std::optional<std::string> unit;  // the SI unit written with a number
};

// The application's rows by rating field; a later row of a field replaces
// an earlier one. Nothing when the map cannot be read.
std::optional<std::map<std::string, FieldEntry>> ReadFieldEntries(const pl::xml::Document& sizing_map,
                                                                  const char* application) {
  CStrList slots, fields, uom_fields, types;
  if (hx_read_field_map(sizing_map, slots, fields, uom_fields, types, application) == 0) return std::nullopt;
  // The four lists are read side by side, so the shortest sets the row count: lengths of 12, 12,
  // 11 and 12 give 11 rows.
  const unsigned long rows =
      std::min({slots.GetLength(), fields.GetLength(), uom_fields.GetLength(), types.GetLength()});
  std::map<std::string, FieldEntry> entries;
  for (unsigned long i = 0; i < rows; ++i) {
    FieldEntry entry{slots.GetTextAt(i), uom_fields.GetTextAt(i), types.GetTextAt(i), std::nullopt};
    char si_unit[kHxTextBufferSize] = {};
    // Only an answer of 1 sets the unit. Otherwise it stays absent, and the number is later
    // written with a null unit.
    if (!Same(entry.uom_field, "None") && hx_get_field_si_unit(sizing_map, entry.uom_field.c_str(), si_unit) == 1) {
      entry.unit = si_unit;
    }
    entries.insert_or_assign(fields.GetTextAt(i), std::move(entry));
  }
  return entries;
}

std::string Text(VString text) {
  // A std::string cannot be built from a null pointer, so a null text becomes an empty one.
  const char* narrow = text.CValue();
  return narrow != nullptr ? narrow : "";
}

std::string Trimmed(const std::string& text) {
  CplString trimmed(text.c_str());
  trimmed.Trim();
  return trimmed.str();
}

// The cost program's text of a rating code, through the material map named
// ("platemap" or "tubemap") or the geometry map of `field`; empty when the
// map lists none.
std::string MaterialText(const char* map_name, const std::string& code) {
  CplString material;
  hx_map_material(map_name, code.c_str(), material);
  return material.str();
}

std::string GeometryText(const pl::xml::Document& sizing_map, const std::string& field, const std::string& code) {
  CplString value;
  hx_map_geometry_value(sizing_map, field.c_str(), code.c_str(), value);
  return value.str();
}

}  // namespace

void CplSimBlock::CreateVdbNorvFieldMap() { Fill(mVdbNorvFields, kNorvFields); }

void CplSimBlock::CreateVdbWymoFieldMap() { Fill(mVdbWymoFields, kWymoFields); }

// The block's type picks the static map and `application` picks the rows of the sizing map.
// Nothing is written when the record, the application name, a usable variable count or the sizing
// map's rows are lacking.
void CplSimBlock::ReadQXRData(const char* application) {
  if (GetVcpRecord() == nullptr || application == nullptr) return;
  std::string type;
  GetVcptype(BlockRecord(), type);
  // An empty result equals neither enumerator below, so the field map stays null and the read
  // ends.
  const std::optional<DataModelEnum> kind = pl::simimport::KindOf(type);
  const std::map<std::string, std::string>* field_map = nullptr;
  if (kind == DataModelHeatExchanger) field_map = &mVdbNorvFields;
  if (kind == DataModelAirCooler) field_map = &mVdbWymoFields;
  if (field_map == nullptr) return;
  VcpBase record(GetVcpRecord()->Record(), true);
  const int count = record.NumberOfVariables();
  if (count < 0 || count == kMissingCount) return;

  pl::xml::Document sizing_map;
  if (hx_load_sizing_map(sizing_map) == 0) return;
  const std::optional<std::map<std::string, FieldEntry>> entries = ReadFieldEntries(sizing_map, application);
  if (!entries) return;
  for (int location = 0; location < count; ++location) {
    const std::string name = Text(record.IDAtLocation(location));
    const auto mapped = field_map->find(name);
    // Variables outside the static map are passed over, and so are fields for which the
    // application has no row.
    if (mapped == field_map->end()) continue;
    const std::string& field = mapped->second;
    const auto found = entries->find(field);
    if (found == entries->end()) continue;
    const FieldEntry& entry = found->second;
    // The record's own type code, compared without regard to case: "i" selects the integer
    // reading, "c" the trimming of text.
    const std::string code = Text(record.VariableTypeAtLocation(location));
    pl::com::ScopedVariant value;
    *value.Receive() = record.ValueAtLocation(location);
    const char* unit = entry.unit ? entry.unit->c_str() : nullptr;
    const bool integer_code = Same(code, "i");
    const bool text_code = Same(code, "c");
    const bool material = Same(entry.uom_field, "Material");

    if (Same(entry.type, "Numeric")) {
      // Code "i" reads a whole number, any other code a real one; a value that does not convert
      // leaves the slot alone. NumberofTubes, for instance, leads to TubeNum, and with a Numeric
      // row and code "i" it goes through RatingInteger.
      if (integer_code) {
        if (const std::optional<int> number = pl::simimport::RatingInteger(*value.Get())) {
          SetValue(entry.slot.c_str(), *number, unit, 0);
        }
      } else if (const std::optional<double> number = pl::simimport::RatingReal(*value.Get())) {
        SetValue(entry.slot.c_str(), *number, unit, 0);
      }
      continue;
    }
    const std::optional<std::string> text = pl::simimport::RatingCodeText(*value.Get());
    if (!text) continue;
    // Shell material is looked up whatever the type code, and its text is passed on untrimmed.
    if (material && Same(field, "ShlCylMtl")) {
      SetValue(entry.slot.c_str(), MaterialText("platemap", *text).c_str(), 0);
      continue;
    }
    // Tube material needs code "i" or "c"; with another code it falls through to the Miscellaneous
    // test at the end.
    if (material && Same(field, "TubeMtl") && (integer_code || text_code)) {
      SetValue(entry.slot.c_str(), MaterialText("tubemap", text_code ? Trimmed(*text) : *text).c_str(), 0);
      continue;
    }
    // Standing before the Miscellaneous test, this writes the tube pattern for any row type but
    // Numeric, and the trimming of "c" texts applies to it.
    if (Same(field, "TubePattern") && (integer_code || text_code)) {
      SetValue(entry.slot.c_str(), GeometryText(sizing_map, field, text_code ? Trimmed(*text) : *text).c_str(), 0);
      continue;
    }
    // The remaining fields are written only when their row is Miscellaneous; a row of another type
    // leaves its slot untouched.
    if (Same(entry.type, "Miscellaneous"))
      SetValue(entry.slot.c_str(), GeometryText(sizing_map, field, *text).c_str(), 0);
  }
}
