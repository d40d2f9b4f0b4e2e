/*
 * Checks the dry-solids readers at two levels. The first test compares the row tables with
 * property identifiers, forms and units written out independently. The others build records in
 * memory, run ReadData on a block made over them and compare the resulting slot lines, including
 * their order. One case calls WriteProperty directly to test the integer form, and the last runs a
 * reader without a record.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "records/process/VcpScreen.h"
#include "records/process/VcpScreenDeck.h"
#include "simimport/blocks/block_test_support.h"
#include "simimport/blocks/dry_solids_tables.h"
#include "simimport/blocks/reader_table_testing.h"
#include "simimport/flowsheet/dry_solids_blocks.h"

namespace pl::simimport {
namespace {

using testing::ExpectedRow;
using testing::ExpectRows;
using Lines = std::vector<std::string>;
using testing::kI;
using testing::kN;

// Adds nothing to the base fixture; it gives the tests their own suite name and access to top(),
// under which the records are created.
class DrySolidsReaderTest : public testing::BlockReaderTest {};

// The expected identifiers are spelled out here instead of being taken from the tables, so a row
// pointing at the wrong property of the same type and unit, such as two lengths swapped, shows up.
// A row added to a table or moved within it needs the same change here.
TEST_F(DrySolidsReaderTest, TableRowsReadTheirProperties) {
  const ExpectedRow crusher[] = {
      {">80% INLET DIAMETER", "a75379f3-17a9-481d-8ea1-97ff44f6177a", kN, "m"},
      {">80% OUTLET DIAMETER", "e7adb19f-c9f7-469b-831c-179d0be2aa22", kN, "m"},
      {"DRIVER POWER (SIM)", "8cb6a728-fb4f-48c0-a18c-3938af81b674", kN, "W"},
  };
  ExpectRows(top(), CrusherRows(), std::span(crusher));
  const ExpectedRow dryer[] = {
      {"Tray Area", "185fc32a-3c8f-4065-bda2-2763b18febc3", kN, "m2"},
      {"Evaporation Rate", "61981f9f-af5e-431d-91a5-8277bb6656d3", kN, "kg/s"},
  };
  ExpectRows(top(), DryerRows(), std::span(dryer));
  const ExpectedRow cyclone[] = {
      {"CONE LENGTH (SIM)", "b6beba68-0cf8-4599-aaa7-b9091c965f3d", kN, "m"},
      {"CYLINDER LENGTH (SIM)", "5c15dbec-04ef-4919-9197-123420fc62db", kN, "m"},
      {"DIAMETER (SIM)", "287f07a9-47f3-466a-919b-456e621567c2", kN, "m"},
      {"EFFICIENCY OF CYCLONE (SIM)", "c2580d48-d071-4f88-a0cc-5c648a3f8533", kN, nullptr},
      {"HEIGHT OF GAS INLET (SIM)", "6e447d4c-4b38-43d2-add3-97bc25dda921", kN, "m"},
      {"NUMBER OF CYCLONE", "c52b5a04-4169-4643-a4a6-6dc7be3d0efe", kI, nullptr},
      {"NUMBER OF GAS TURNS", "838511e2-8380-466b-8e77-d06cceec79a5", kN, nullptr},
      {"OUTLET DIAMETER (SIM)", "386d76f9-507b-4f43-b462-fa54f0b60076", kN, "m"},
      {"OUTLET LENGTH (SIM)", "082042db-181e-4903-983c-1a6f8f85fea0", kN, "m"},
      {"VORTEX LENGTH", "0b82b7ab-bd32-4a50-a39d-3abac15305cb", kN, "m"},
      {"WIDTH OF GAS INLET (SIM)", "9059ad0d-872f-490c-bccd-b44a46af524d", kN, "m"},
  };
  ExpectRows(top(), GasCycloneRows(), std::span(cyclone));
  const ExpectedRow fabric[] = {
      {"FILTER AREA", "6aea4ac2-559c-40eb-bc44-7e8dbc89747b", kN, "m2"},
      {"FILTER TIME (SIM)", "14c25c1a-04e0-41ed-8199-9f5325932089", kN, "s"},
      {"FLOOR AREA REQUIRED", "bb3683fa-ab25-41b8-8243-e9062890aeab", kN, "m2"},
      {"GAS VELOCITY (SIM)", "db3f0804-ea1e-43b4-b866-fb9020a9c47e", kN, "m/s"},
      {"NUMBER BAGS PER CELL", "be0a6929-e06e-446c-833b-a7a2a0875b8e", kI, nullptr},
      {"NUMBER OF CELLS", "25c53bd6-b9d7-43b6-8460-caf8e74b6f22", kI, nullptr},
      {"NUMBER OF CELLS BEING CLEANED", "89e8bc7a-5a73-4c5c-815a-4b1618cf4716", kI, nullptr},
      {"OVERALL EFFICIENCY (SIM)", "df860efb-7e7f-4f39-9faf-33ced8fb64e3", kN, nullptr},
  };
  ExpectRows(top(), FabricFilterRows(), std::span(fabric));
  const ExpectedRow esp_before[] = {
      {"CORONA VOLTAGE", "16849529-78da-40e5-aa4c-04879db7766b", kN, "Volt"},
      {"GAS VELOCITY", "9e4af91a-85b8-48e0-b3e6-ed3028441690", kN, "m/s"},
      {"MAXIMUM PLATE LENGTH (SIM)", "7820f463-e2e2-499e-8baf-68d990b6adee", kN, "m"},
      {"NUMBER OF PLATES", "e331d439-43f0-44ae-8c56-c7afcf107c2b", kI, nullptr},
  };
  ExpectRows(top(), PrecipitatorRowsBeforeEfficiency(), std::span(esp_before));
  const ExpectedRow esp_after[] = {
      {"PLATE HEIGHT", "41b5403c-12e7-40b8-a277-f88c78f9d602", kN, "m"},
      {"PLATE LENGTH", "7820f463-e2e2-499e-8baf-68d990b6adee", kN, "m"},
      {"POWER", "29302d7a-b7c6-4031-9334-24c0f1606f41", kN, "J/s"},
      {"PRESSURE DROP", "6ad2d36c-5469-474a-b13a-51d1d278e542", kN, "Pa"},
      {"TOTAL WIDTH", "25ee3423-ce04-4582-a0c9-9f2a7ef223e5", kN, "m"},
  };
  ExpectRows(top(), PrecipitatorRowsAfterEfficiency(), std::span(esp_after));
  const ExpectedRow venturi[] = {
      {"DIAMETER", "2a9fb389-9032-4a02-bbae-9d2bb13428a5", kN, "m"},
      {"GAS VELOCITY", "a0765b7f-b334-40df-a95e-5eae9dba51bd", kN, "m/s"},
      {"LENGTH", "5645fe7d-567c-4874-9ea3-e4e74514e48c", kN, "m"},
      {"OVERALL EFFICIENCY", "0ff0d666-bab4-43a8-9f62-d40d1ba00a75", kN, nullptr},
      {"PRESSURE DROP", "d39d246f-2daa-42b5-9697-4d2eddea6a11", kN, "Pa"},
      {"SAUTER MEAN DROP DIAMETER", "3472fef1-2e13-470b-98c6-d11305f88682", kN, "m"},
  };
  ExpectRows(top(), VenturiScrubberRows(), std::span(venturi));
}

// Covers three states in turn: no decks, a first deck with only the alternate size, and a first
// deck with both sizes.
TEST_F(DrySolidsReaderTest, ScreenTakesTheFirstDecksOpeningOrItsSecond) {
  VcpScreen bare = VcpScreen::Create(top());
  bare.SeparationEfficiency() = 0.9;
  auto no_decks = MakeBlock<CplSimScreen>("S0", bare);
  no_decks->ReadData();
  // Neither an opening nor a deck count may appear; the exact comparison would fail on a "NUMBER
  // OF DECKS = 0" line.
  EXPECT_EQ(SlotsOf(*no_decks), Lines{"SEPARATION EFFICIENCY = 0.9"});

  VcpScreen screen = VcpScreen::Create(top());
  VcpScreenDeck deck = VcpScreenDeck::Create(top());
  deck.OpeningSizeAlternate() = 0.002;
  screen.Decks().Append(1, deck);
  // The second deck is empty. It raises the count to 2 but has no influence on the opening, which
  // comes from the first.
  screen.Decks().Append(2, VcpScreenDeck::Create(top()));
  auto second = MakeBlock<CplSimScreen>("S1", screen);
  second->ReadData();
  EXPECT_EQ(SlotsOf(*second), (Lines{"SCREEN OPENING SIZE = 0.002 m", "NUMBER OF DECKS = 2"}));

  // The deck is changed after it was appended, and the reader is expected to see the new size, so
  // the list entry and this variable must refer to the same record. With both sizes present, 0.001
  // wins over the alternate 0.002.
  deck.OpeningSize() = 0.001;
  auto first = MakeBlock<CplSimScreen>("S2", screen);
  first->ReadData();
  EXPECT_EQ(SlotsOf(*first)[0], "SCREEN OPENING SIZE = 0.001 m");
}

// Every case sets the mill diameter to 2.5, so its absence from the output comes from the type and
// not from an empty property.
TEST_F(DrySolidsReaderTest, CrusherWritesTheMillDiameterOnlyForMills) {
  struct Case {
    const char* type;
    Lines tail;
  };
  const Case cases[] = {
      {nullptr, {}},
      {"ball-mill", {"CRUSHER TYPE = 'ball-mill'", "MILL DIAMETER = 2.5 m"}},
      {"ROD-MILL", {"CRUSHER TYPE = 'ROD-MILL'", "MILL DIAMETER = 2.5 m"}},
      {"Jaw", {"CRUSHER TYPE = 'Jaw'"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type ? c.type : "no type");
    VcpCrusher crusher = VcpCrusher::Create(top());
    crusher.DriverPower() = 1500.0;
    crusher.MillDiameter() = 2.5;
    if (c.type) crusher.CrusherType() = c.type;
    // The counter gives each case a block name of its own, C0, C1 and so on, which keeps the
    // cases' slots apart.
    auto block = MakeBlock<CplSimCrusher>(("C" + std::to_string(n++)).c_str(), crusher);
    block->ReadData();
    // The driver power line comes first in all cases because the rows precede the type. The two
    // unset diameters produce no lines.
    Lines expected{"DRIVER POWER (SIM) = 1500 W"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(SlotsOf(*block), expected);
  }
}

TEST_F(DrySolidsReaderTest, SprayDryersHaveNoTrayLength) {
  struct Case {
    const char* type;
    Lines expected;
  };
  const Case cases[] = {
      {nullptr, {"Tray Length = 3 m", "Tray Area = 6 m2"}},
      {"sPRAY", {"DRYER TYPE = 'sPRAY'", "Tray Area = 6 m2"}},
      {"Tray", {"DRYER TYPE = 'Tray'", "Tray Length = 3 m", "Tray Area = 6 m2"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    VcpDryer dryer = VcpDryer::Create(top());
    dryer.TrayLength() = 3.0;
    dryer.TrayArea() = 6.0;
    if (c.type) dryer.DryerType() = c.type;
    auto block = MakeBlock<CplSimDryer>(("D" + std::to_string(n++)).c_str(), dryer);
    block->ReadData();
    EXPECT_EQ(SlotsOf(*block), c.expected) << (c.type ? c.type : "no type");
  }
}

// The first block checks the arithmetic: 100 times 0.985 is 98.5, and 1 over 4 is 0.25. The second
// checks what is held back: an efficiency never set, and a factor of 0 that cannot be inverted.
TEST_F(DrySolidsReaderTest, PrecipitatorEfficiencyIsAPercentageAndVolumeRatioAnInverse) {
  VcpElectrostaticPrecipitator esp = VcpElectrostaticPrecipitator::Create(top());
  esp.Efficiency() = 0.985;
  esp.VolumeFactor() = 4.0;
  auto block = MakeBlock<CplSimESP>("E1", esp);
  block->ReadData();
  EXPECT_EQ(SlotsOf(*block), (Lines{"OVERALL EFFICIENCY = 98.5", "VOLUME RATIO = 0.25 m/s"}));

  VcpElectrostaticPrecipitator empty = VcpElectrostaticPrecipitator::Create(top());
  empty.VolumeFactor() = 0.0;
  auto none = MakeBlock<CplSimESP>("E2", empty);
  none->ReadData();
  EXPECT_EQ(SlotsOf(*none), Lines{});
}

// A real written in the integer form is written as its whole part; one no
// integer holds is not written, as a missing one.
TEST_F(DrySolidsReaderTest, ARealNoIntegerHoldsIsNotWrittenAsAnInteger) {
  const struct {
    double value;
    // 3.7 loses its fraction and is not rounded to 4. The two huge values and infinity lie outside
    // the range of an integer, so no slot is expected for them.
    Lines slots;
  } cases[] = {{3.7, {"COUNT = 3"}}, {1e300, {}}, {-1e300, {}}, {std::numeric_limits<double>::infinity(), {}}};
  int round = 0;
  for (const auto& c : cases) {
    VcpGasCyclone cyclone = VcpGasCyclone::Create(top());
    cyclone.GasTurns() = c.value;
    CplSimCyclone block(0, "proc", ("C" + std::to_string(++round)).c_str(), 1);
    // WriteProperty is called directly because the cyclone table gives the gas turns the number
    // form, and ReadData would never take this path with them.
    WriteProperty(block, "COUNT", cyclone.GasTurns(), SlotForm::kInteger, nullptr);
    EXPECT_EQ(SlotsOf(block), c.slots) << c.value;
  }
}

// The block is constructed directly instead of through MakeBlock, so it has no record. ReadData
// has to return before the base class adds anything, which the empty slot list confirms.
TEST_F(DrySolidsReaderTest, ABlockWithoutRecordGetsNothing) {
  CplSimFabFilter filter(0, "proc", "F0", 1);
  filter.ReadData();
  EXPECT_EQ(SlotsOf(filter), Lines{});
}

}  // namespace
}  // namespace pl::simimport
