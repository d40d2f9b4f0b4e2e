/*
 * Fills the process-wide maps that turn simulator model names into block kinds and economic
 * models, and unit codes into SI texts. Constant tables hold the rows. Init copies the two model
 * tables into their maps once, while ConstructSIUnitMap copies the unit tables each time it runs,
 * because some unit texts follow the simulator of the case. KindOf and EconModelOf then search the
 * model maps by name, and find nothing until Init has filled them.
 */
#include "simimport/case/model_maps.h"

#include <array>
#include <string_view>

#include "simimport/case/CplSimulationCase.h"

// The transparent comparator std::less<> lets KindOf search with a string_view without first
// building a std::string.
std::map<std::string, DataModelEnum, std::less<>> CplSimulationCase::m_Simmodelmap;
std::map<std::string, std::string, std::less<>> CplSimulationCase::m_Econmodelmap;
// Shared by all cases, so its simulator-dependent texts are those of the case that last ran
// ConstructSIUnitMap.
std::map<int, std::string> CplSimulationCase::m_siunitmap;

namespace {

// Names may share a kind: "Flash" and "3PhaseSeparator" both give DataModelFlash, so a kind does
// not lead back to one name.
struct ModelKind {
  std::string_view model;
  DataModelEnum kind;
};

// The views point at string literals and so never dangle; Init still makes string copies, because
// the map owns its texts.
struct ModelEcon {
  std::string_view model;
  std::string_view econ_model;
};

// A text does not identify its code: 20 and 75 both give "PA".
struct UnitText {
  int code;
  std::string_view text;
};

// The member "other" serves any simulator type except PL_SIMULATOR_B.
struct VariantUnitText {
  int code;
  std::string_view simulator_b;
  std::string_view other;
};

// The array size must match the number of rows. Too many rows do not compile, but too few leave
// zeroed entries at the end, and Init would then add an empty model name with the kind of value 0.
// A new row therefore needs the size raised with it, and the count in the tests too.
constexpr std::array<ModelKind, 75> kModelKinds{{
    {"Heater", DataModelHeater},
    {"Cooler", DataModelCooler},
    {"AirCooler", DataModelAirCooler},
    {"HeatExchanger", DataModelHeatExchanger},
    {"Plate", DataModelPlate},
    {"DynamicFiredHeater", DataModelDynamicFiredHeater},
    {"Lng", DataModelLng},
    {"Pump", DataModelPump},
    {"Compressor", DataModelCompressor},
    {"Zilvane", DataModelCompressor},
    {"Expander", DataModelExpander},
    {"EquilibriumReactor", DataModelEquilibriumReactor},
    {"Rovenk", DataModelEquilibriumReactor},
    {"GibbsReactor", DataModelGibbsReactor},
    {"Sandvek", DataModelGibbsReactor},
    {"KineticReactor", DataModelKineticReactor},
    {"ConversionReactor", DataModelConversionReactor},
    {"PFReactor", DataModelPFReactor},
    {"Torvak", DataModelPFReactor},
    {"Flash", DataModelFlash},
    {"3PhaseSeparator", DataModelFlash},
    {"Tank", DataModelTank},
    {"Sep", DataModelSep},
    {"Mixer", DataModelMixer},
    {"Tee", DataModelTee},
    {"Valve", DataModelValve},
    {"PipeSeg", DataModelPipeSeg},
    {"RotaryFilter", DataModelRotaryFilter},
    {"RotaryVacuumFilter", DataModelRotaryVacuumFilter},
    {"GasCyclone", DataModelGasCyclone},
    {"Hydrocyclone", DataModelHydrocyclone},
    {"SimpleSolidSep", DataModelSimpleSolidSep},
    {"PIDController", DataModelPIDController},
    {"SurgeController", DataModelSurgeController},
    {"Recycle", DataModelRecycle},
    {"Spreadsheet", DataModelSpreadsheet},
    {"Set", DataModelSet},
    {"Balance", DataModelBalance},
    {"BagHouseFilter", DataModelBagHouseFilter},
    {"Adjust", DataModelAdjust},
    {"Splitter", DataModelSplitter},
    {"Hierarchy", DataModelHierarchy},
    {"Column", DataModelColumn},
    {"TraySection", DataModelTraySection},
    {"Delquar", DataModelDelquar},
    {"Screen", DataModelScreen},
    {"Amblen", DataModelAmblen},
    {"Dryer", DataModelDryer},
    {"CrossFlowFilter", DataModelCrossFlowFilter},
    {"Kalbret", DataModelKalbret},
    {"Nestral", DataModelNestral},
    {"Crusher", DataModelCrusher},
    {"Cyclone", DataModelCyclone},
    {"Corvath", DataModelCorvath},
    {"Selvane", DataModelSelvane},
    {"Eskarn", DataModelEskarn},
    {"Forvask", DataModelForvask},
    {"Ulbrenn", DataModelUlbrenn},
    {"Varnok", DataModelVarnok},
    {"Pipe", DataModelPipe},
    {"Pipeline", DataModelPipeline},
    {"Prandvik", DataModelPrandvik},
    {"Quarmel", DataModelQuarmel},
    {"Umbrask", DataModelUmbrask},
    {"Vennquel", DataModelVennquel},
    {"Decanter", DataModelDecanter},
    {"Tromsel", DataModelTromsel},
    {"CCD", DataModelCCD},
    {"ESP", DataModelESP},
    {"Filter", DataModelFilter},
    {"Nurvane", DataModelNurvane},
    {"Zandrik", DataModelZandrik},
    {"Yarvelt", DataModelYarvelt},
    {"Wystral", DataModelWystral},
    {"Jastrel", DataModelJastrel},
}};

// "RotaryFilter" has the empty economic model: the estimate does not support it.
constexpr std::array<ModelEcon, 94> kModelEconModels{{
    {"Heater", "HEATER"},
    {"Cooler", "HEATER"},
    {"AirCooler", "AIRCOOLER"},
    {"HeatExchanger", "HEATX"},
    {"Plate", "PLATE"},
    {"DynamicFiredHeater", "FURNACE"},
    {"Lng", "LNG"},
    {"Pump", "PUMP"},
    {"Compressor", "ZILVANE"},
    {"Zilvane", "ZILVANE"},
    {"Expander", "EXPANDER"},
    {"EquilibriumReactor", "ROVENK"},
    {"Rovenk", "ROVENK"},
    {"GibbsReactor", "GIBBS"},
    {"Sandvek", "SANDVEK"},
    {"KineticReactor", "CSTR"},
    {"ConversionReactor", "STOIC"},
    {"PFReactor", "PLUG"},
    {"Torvak", "TORVAK"},
    {"Flash", "SEP"},
    {"3PhaseSeparator", "SEP"},
    {"Tank", "TANK"},
    {"Sep", "SEP"},
    {"Mixer", "MIXER"},
    {"Tee", "TEE"},
    {"Valve", "VALVE"},
    {"PipeSeg", "PIPE"},
    {"RotaryFilter", ""},
    {"RotaryVacuumFilter", "ROTARYVAC"},
    {"GasCyclone", "CYCLONE"},
    {"Hydrocyclone", "CORVATH"},
    {"SimpleSolidSep", "SIMPLESOLID"},
    {"PIDController", "PIDCONTROL"},
    {"SurgeController", "SURGECONTROL"},
    {"Recycle", "RECYCLE"},
    {"Spreadsheet", "SPREADSHEET"},
    {"Set", "SET"},
    {"Balance", "BALANCE"},
    {"BagHouseFilter", "BAGHOUSE"},
    {"Adjust", "ADJUST"},
    {"Splitter", "COMPSPLIT"},
    {"TraySection", "BARECOLUMN"},
    {"Delquar", "DELQUAR"},
    {"Screen", "SCREEN"},
    {"Amblen", "AMBLEN"},
    {"Dryer", "DRYER"},
    {"CrossFlowFilter", "CFFILTER"},
    {"Kalbret", "KALBRET"},
    {"Nestral", "NESTRAL"},
    {"Crusher", "CRUSHER"},
    {"Cyclone", "CYCLONE"},
    {"Corvath", "CORVATH"},
    {"Selvane", "SELVANE"},
    {"Eskarn", "ESKARN"},
    {"Forvask", "FORVASK"},
    {"Ulbrenn", "ULBRENN"},
    {"Varnok", "VARNOK"},
    {"Pipe", "PIPE"},
    {"Pipeline", "PIPELINE"},
    {"Prandvik", "PRANDVIK"},
    {"Quarmel", "QUARMEL"},
    {"Umbrask", "UMBRASK"},
    {"Vennquel", "VENNQUEL"},
    {"Decanter", "DECANTER"},
    {"Tromsel", "TROMSEL"},
    {"CCD", "CCD"},
    {"ESP", "ESP"},
    {"Filter", "FILTER"},
    {"Nurvane", "NURVANE"},
    {"Zandrik", "ZANDRIK"},
    {"Yarvelt", "YARVELT"},
    {"Wystral", "WYSTRAL"},
    {"Jastrel", "JASTREL"},
    {"Absorber", "ABSBR"},
    {"Ravquel", "RAVQUEL"},
    {"Skelvorn", "SKELVORN"},
    {"Sorvane", "SORVANE"},
    {"Vastrel", "VASTREL"},
    {"Connect", "CONNECT"},
    {"Crystallizer", "CRYSTALLIZER"},
    {"Orlenk", "DUPLICATOR"},
    {"Extract", "EXTRACT"},
    {"Stormik", "STORMIK"},
    {"Quorvel", "QUORVEL"},
    {"Rasmoll", "RASMOLL"},
    {"Holmric", "HOLMRIC"},
    {"Quastrel", "QUASTREL"},
    {"Selector", "SELECTOR"},
    {"Zorvik", "ZORVIK"},
    {"UoBlock", "USER"},
    {"User", "USER"},
    {"User2", "USER2"},
    {"User3", "USER3"},
    {"Ivrane", "IVRANE"},
}};

// Here a size larger than the rows would do harm silently: the zeroed entry left over has code 0
// and an empty text, and being copied last it would replace "NONE". With the five codes of the
// next table the map holds 28 + 5 = 33 entries, so no code may stand in both tables.
constexpr std::array<UnitText, 28> kUnitTexts{{
    {0, "NONE"},       {17, "M"},     {1, "M2"},          {27, "M3"},        {10, "KG/S"},   {38, "KG/M3"},
    {22, "DEG K"},     {20, "PA"},    {75, "PA"},         {93, "PA-G"},      {19, "W"},      {18, "KG"},
    {6, "J/KG"},       {26, "N-SEC/SQM"}, {21, "N/M"},    {116, "KG/M"},     {28, "HZ"},     {88, "J/M3"},
    {120, "W/M2"},     {49, "J/KG-K"}, {25, "M/S"},       {24, "SECOND"},    {14, "N"},      {52, "J"},
    {31, "DELTA K"},   {32, "RAD"},   {29, "USD/KG"},     {119, "USD/HR"},
}};

// Codes whose text depends on the simulator of the case that opened the share.
constexpr std::array<VariantUnitText, 5> kVariantUnitTexts{{
    {12, "M3/S", "CUM/SEC"},
    {142, "M3/S", "CUM/SEC"},
    {85, "fraction", "FRACTION"},
    {13, "J/S", "J/SEC"},
    {137, "M/S", "CUM/SQM-SEC"},
}};

}  // namespace

// Runs in the constructor of each new case, but only the first run fills the maps; they then keep
// their contents for the rest of the process.
void CplSimulationCase::Init() {
  // The kind map alone decides for both maps, so the two must be filled and emptied together.
  // Clearing only the economic map would leave it empty, since this test would still return early.
  if (!m_Simmodelmap.empty()) return;
  // A name listed twice would take the kind of its later row, and the map would end up smaller
  // than the table.
  for (const ModelKind& entry : kModelKinds) m_Simmodelmap.insert_or_assign(std::string(entry.model), entry.kind);
  for (const ModelEcon& entry : kModelEconModels) {
    m_Econmodelmap.insert_or_assign(std::string(entry.model), std::string(entry.econ_model));
  }
}

// Has no early return, unlike Init: a case of another simulator must replace the texts left by the
// one before. The codes stay the same, so a repeated run overwrites entries and the map does not
// grow.
void CplSimulationCase::ConstructSIUnitMap() {
  for (const UnitText& entry : kUnitTexts) m_siunitmap.insert_or_assign(entry.code, std::string(entry.text));
  // The type of this very case decides. Code 12, for example, becomes "M3/S" for PL_SIMULATOR_B
  // and "CUM/SEC" otherwise.
  const bool simulator_b = m_eSimulatorType == PL_SIMULATOR_B;
  for (const VariantUnitText& entry : kVariantUnitTexts) {
    m_siunitmap.insert_or_assign(entry.code, std::string(simulator_b ? entry.simulator_b : entry.other));
  }
}

namespace pl::simimport {

// Uses find because operator[] would insert a missing name with kind value 0, which is also a real
// kind.
std::optional<DataModelEnum> KindOf(std::string_view model) {
  const auto found = CplSimulationCase::m_Simmodelmap.find(model);
  if (found == CplSimulationCase::m_Simmodelmap.end()) return std::nullopt;
  return found->second;
}

// Callers must tell the two empty-looking answers apart: "RotaryFilter" gives an empty text, while
// "Column", which has a kind but no row here, gives nullopt.
std::optional<std::string_view> EconModelOf(std::string_view model) {
  const auto found = CplSimulationCase::m_Econmodelmap.find(model);
  if (found == CplSimulationCase::m_Econmodelmap.end()) return std::nullopt;
  // The view points into the string held by the map. It stays valid while that entry is neither
  // removed nor reassigned, which Init does not do once the maps are filled.
  return std::string_view(found->second);
}

}  // namespace pl::simimport
