// The class identifiers that the project layer's code names, one name each.
// An identifier is the number stored with an object (slot "__CLASS_ID__") and
// given to the loader; sets and tables of them are written with class_sets.h.
#pragma once

namespace pl::classes {

// The slot of an object that holds its class identifier.
inline constexpr const char* kClassIdSlot = "__CLASS_ID__";

// Objects of the project tree.
inline constexpr unsigned long kInternalsClass = 91;
inline constexpr unsigned long kLayersClass = 92;
inline constexpr unsigned long kProjectClass = 101;
inline constexpr unsigned long kSimCaseClass = 115;
inline constexpr unsigned long kAreaClass = 155;
inline constexpr unsigned long kPipelineAreaClass = 165;
inline constexpr unsigned long kProcessClass = 205;
inline constexpr unsigned long kProcessBlockClass = 405;
inline constexpr unsigned long kSimStreamClass = 705;
// An item opened with this class takes whatever class its object has.
inline constexpr unsigned long kAnyClassItem = 406;
inline constexpr unsigned long kComponentClass = 1705;
inline constexpr unsigned long kRefComponentClass = 3455;
inline constexpr unsigned long kNozzleClass = 7215;

// Installation bulks.
inline constexpr unsigned long kPipingLinesBulkClass = 7135;
inline constexpr unsigned long kInstrumentLoopsBulkClass = 7175;
inline constexpr unsigned long kPipingLineSetClass = 7315;
inline constexpr unsigned long kInstrumentLoopSetClass = 7335;
inline constexpr unsigned long kListedItemClass = 2000000;

// Configuration objects.
inline constexpr unsigned long kInputUnitsClass = 2229;
inline constexpr unsigned long kCurrencyBasisClass = 2230;
inline constexpr unsigned long kOutputUnitsClass = 2232;
inline constexpr unsigned long kPowerUnitClass = 2277;
inline constexpr unsigned long kPanelBoardClass = 2286;
inline constexpr unsigned long kWageGeneralClass = 2307;
inline constexpr unsigned long kWageRateClass = 2309;
inline constexpr unsigned long kCraftSetClass = 2310;
inline constexpr unsigned long kPowerUnitSetClass = 2319;
inline constexpr unsigned long kEngineeringWorkforceClass = 2370;
inline constexpr unsigned long kConstructionWorkforceClass = 2371;
inline constexpr unsigned long kContractDescriptionClass = 2372;
inline constexpr unsigned long kContractorSetClass = 2373;
inline constexpr unsigned long kContractorSetDefinitionClass = 2352;
inline constexpr unsigned long kPanelboardSetClass = 2387;

// Configuration files of a scenario.
inline constexpr unsigned long kDesignCriteriaClass = 2105;
inline constexpr unsigned long kStandardBasisClass = 2205;
inline constexpr unsigned long kPipingConfigClass = 2211;
inline constexpr unsigned long kUnitsOfMeasureClass = 2505;
inline constexpr unsigned long kComponentMapClass = 2605;
inline constexpr unsigned long kSimulatorSourceClass = 2705;
inline constexpr unsigned long kSimulatorInputClass = 2806;
inline constexpr unsigned long kPipeSpecsClass = 22011;
inline constexpr unsigned long kFittingsClass = 22014;

// Area spreadsheets.
inline constexpr unsigned long kAreaTitleClass = 25001;
inline constexpr unsigned long kAreaTitleAsReadClass = 25002;
inline constexpr unsigned long kAreaSpecsClass = 25011;
inline constexpr unsigned long kAreaModulesClass = 25012;
// The multiple-component spreadsheets are the classes kFirstSpreadsheet to
// kLastSpreadsheet; those up to kLastAreaSpreadsheet are the area ones.
inline constexpr unsigned long kFirstSpreadsheet = kAreaTitleClass;
inline constexpr unsigned long kLastAreaSpreadsheet = kAreaModulesClass;
inline constexpr unsigned long kLastSpreadsheet = 25042;

// Libraries, library items and flat files.
inline constexpr unsigned long kUnitCostLibraryClass = 9000;
inline constexpr unsigned long kUclItemClass = 9001;
inline constexpr unsigned long kEmlItemClass = 9501;
inline constexpr unsigned long kCurrencyListClass = 22010;
inline constexpr unsigned long kCurrencySetClass = 23000;
inline constexpr unsigned long kIndirectsClass = 22004;
inline constexpr unsigned long kCivilClass = 22005;
inline constexpr unsigned long kSteelClass = 22018;
inline constexpr unsigned long kHotInsulationClass = 22021;
inline constexpr unsigned long kColdInsulationClass = 22023;

}  // namespace pl::classes
