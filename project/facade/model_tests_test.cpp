/*
 * Runs a table of model keys against a table of the facade's model tests and checks each pair, so
 * a key must pass the tests listed for it and fail the rest. The two tables are tied together by
 * the short names in ModelTest and KeyCase. A new model test takes a row in kModelTests and its
 * name in the keys that pass it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "project/facade/cpl_ovr_lib.h"

namespace pl::facade {
namespace {

// Pairs a test with the short name used in the expectations and in failure messages. The members
// are static, so a plain function pointer holds them.
struct ModelTest {
  const char* name;
  int (*test)(const char*);
};

// The names need not match the member names, as "Reboiler" and "Fired" show, but they must match
// the spelling in KeyCase::passes exactly.
constexpr ModelTest kModelTests[] = {
    {"VerticalVessel", CplOVRLib::IsVerticalVesselModel},
    {"HorizontalVessel", CplOVRLib::IsHorizontalVesselModel},
    {"SingleTower", CplOVRLib::IsSingleTowerModel},
    {"DoubleTower", CplOVRLib::IsDoubleTowerModel},
    {"MultiDiameterTower", CplOVRLib::IsMultiDiameterTowerModel},
    {"HeatExchHeatExch", CplOVRLib::IsHeatExchHeatExchModel},
    {"Reboiler", CplOVRLib::IsRebiolerHeatExchModel},
    {"Fired", CplOVRLib::IsFiredHeatExchModel},
    {"CentrifPump", CplOVRLib::IsCentrifPumpModel},
    {"GearPump", CplOVRLib::IsGearPumpModel},
    {"PosDisplPump", CplOVRLib::IsPosDisplPumpModel},
    {"GasComp", CplOVRLib::IsGasCompModel},
    {"AirComp", CplOVRLib::IsAirCompModel},
    {"QuotedItem", CplOVRLib::IsQuotedItemModel},
    {"PressureVessel", CplOVRLib::IsPressureVesselModel},
    {"StorageVessel", CplOVRLib::IsStorageVesselModel},
    {"TileChest", CplOVRLib::IsTileChestVesselModel},
    {"TEMA", CplOVRLib::IsTEMAHeatExchModel},
    {"SanitaryHeatExch", CplOVRLib::IsSanitaryHeatExchModel},
    {"AirCooler", CplOVRLib::IsAirCoolerHeatExchModel},
    {"ProcessPump", CplOVRLib::IsProcessPumpModel},
    {"VerticalSumpPump", CplOVRLib::IsVerticalSumpPumpModel},
    {"SanitaryStockPump", CplOVRLib::IsSanitaryStockPumpModel},
    {"CentrifComp", CplOVRLib::IsCentrifCompModel},
    {"RecipComp", CplOVRLib::IsRecipCompModel},
    {"Vessel", CplOVRLib::IsVesselModel},
    {"Tower", CplOVRLib::IsTowerModel},
    {"HeatExch", CplOVRLib::IsHeatExchModel},
    {"MiscHeatExch", CplOVRLib::IsMiscHeatExchModel},
    {"Pump", CplOVRLib::IsPumpModel},
    {"Comp", CplOVRLib::IsCompModel},
};

// A key and every test it passes; it fails all the others.
struct KeyCase {
  // Full keys are 14 characters with blanks as padding, and those blanks matter; the shorter keys
  // in the table check the length rule.
  const char* key;
  // A name that matches no row of kModelTests is never looked up, so a misspelling shows up only
  // through the test it was meant for.
  std::set<std::string> passes;
};

TEST(ModelTests, EachKeyPassesExactlyItsTests) {
  // The cases include near misses: a key in lower case, categories without a type, an unknown
  // category and the empty key, all of which must pass nothing.
  const KeyCase cases[] = {
      {"DVT CYLINDER  ", {"VerticalVessel", "Vessel", "PressureVessel"}},
      {"dvt cylinder  ", {}},
      {"EVT STORAGE   ", {"VerticalVessel", "Vessel", "StorageVessel"}},
      {"DHT HORIZ DRUM", {"HorizontalVessel", "Vessel"}},
      {"DTW TOWER     ", {"MultiDiameterTower", "Tower"}},
      {"ETW TOWER     ", {"SingleTower", "Tower"}},
      {"DTW TRAYED    ", {"SingleTower", "Tower"}},
      {"DTW", {}},
      {"DDDT TRAYED   ", {"DoubleTower", "Tower"}},
      {"DHE", {}},  // the key must be longer than three characters
      {"DHE TEMA EXCH ", {"HeatExchHeatExch", "HeatExch", "TEMA"}},
      {"EHE AIR COOLER", {"HeatExchHeatExch", "HeatExch", "AirCooler"}},
      {"EHE PLATE FRM ", {"HeatExchHeatExch", "HeatExch", "MiscHeatExch"}},
      {"DHE HOT WATER ", {"HeatExchHeatExch", "HeatExch", "SanitaryHeatExch"}},
      {"DRB KETTLE    ", {"Reboiler", "HeatExch"}},
      {"DFU BOX       ", {"Fired"}},
      {"DCP CENTRIF   ", {"CentrifPump", "Pump", "ProcessPump"}},
      {"DCP CANNED    ", {"CentrifPump", "Pump", "VerticalSumpPump"}},
      {"DCP SAN PUMP  ", {"CentrifPump", "Pump", "SanitaryStockPump"}},
      {"EGP GEAR      ", {"GearPump", "Pump"}},
      {"EP  RECIP     ", {"PosDisplPump", "Pump"}},
      {"DGC CENTRIF IG", {"GasComp", "Comp", "CentrifComp"}},
      {"DGC RECIP GAS ", {"GasComp", "Comp", "RecipComp"}},
      {"EAC SINGLE    ", {"AirComp", "Comp"}},
      {"C             ", {"QuotedItem"}},  // the length is taken before any trimming
      {"C", {}},
      {"", {}},
      {"XVT CYLINDER  ", {}},
  };
  for (const KeyCase& c : cases) {
    for (const ModelTest& test : kModelTests) {
      // count gives 1 or 0, the very values the tests return. For "DVT CYLINDER  " three tests
      // must give 1 and the other 28 must give 0.
      EXPECT_EQ(test.test(c.key), c.passes.count(test.name) ? 1 : 0) << test.name << "(\"" << c.key << "\")";
    }
  }
  // Null cannot go into the table, because the failure message prints the key as text, so it gets
  // a loop of its own.
  for (const ModelTest& test : kModelTests) EXPECT_EQ(test.test(nullptr), 0) << test.name;
}

}  // namespace
}  // namespace pl::facade
