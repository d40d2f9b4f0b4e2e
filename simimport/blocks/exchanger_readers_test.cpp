/*
 * Checks the exchanger readers from two sides. One test compares the row tables with the
 * properties they should read; the others build records in a test share, hand them to a block, run
 * ReadData and look at the slots it leaves. Where a whole slot list is compared, it also shows the
 * order of writing and that unset properties leave no slot. Where only prefixes are compared, the
 * test is about single slots being there or not.
 */
#include <gtest/gtest.h>

#include "platform/ui/box_recorder.h"
#include "records/process/VcpPlate.h"
#include "records/simb/VcpDynamicFiredHeater.h"
#include "simimport/blocks/block_test_support.h"
#include "simimport/blocks/exchanger_tables.h"
#include "simimport/blocks/reader_table_testing.h"
#include "simimport/flowsheet/exchanger_blocks.h"

namespace pl::simimport {
namespace {

using testing::ExpectedRow;
using testing::ExpectRows;
using Lines = std::vector<std::string>;
using testing::kI;
using testing::kN;
using testing::kT;

// Adds stream building and slot lookup to the shared block fixture.
class ExchangerReaderTest : public testing::BlockReaderTest {
 protected:
  // Sets no pressure, so the pressure slots of such a stream are absent from the expected lists.
  VcpStream Stream(const char* name, double temperature) {
    VcpStream stream = share().Stream(share().Main(), name);
    stream.StreamName() = name;
    stream.Temperature() = temperature;
    return stream;
  }
  // Looks for the prefix at the start of a line only. A short prefix such as "HOT INLET" therefore
  // rules out all three slots of that end at once, while "UA = " is not confused with a longer
  // name that merely contains it.
  static bool Has(const Lines& slots, const std::string& prefix) {
    for (const std::string& line : slots) {
      if (line.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }
  // A member, so that its scope covers the whole test.
  pl::ui::ScopedBoxRecorder boxes_;
};

// Each expected row gives the slot, the identifier of the property, the form and the unit. The
// identifier matters most: accessors of one type are interchangeable to the compiler, so a row
// that names the wrong one would still build. Whoever adds or moves a table row has to change the
// matching list here.
TEST_F(ExchangerReaderTest, TableRowsReadTheirProperties) {
  const ExpectedRow exchanger[] = {
      {"TEMPERATURE CORRECTION FACTOR", "0a412e30-908e-4e9c-9abf-15cc993657b3", kN, nullptr},
      {"TOTAL NUMBER TUBES", "25caccad-6f3b-42e5-9921-a3a6a364f94e", kI, nullptr},
      {"SURFACE AREA (sim)", "a5e66d1d-4a6e-4919-aabc-a67ce1dfc320", kN, "m2"},
      {"FLOW DIRECTION (SIM)", "c8c443d8-f627-4d62-b4ca-5cf22afd41df", kT, nullptr},
  };
  ExpectRows(top(), ExchangerRows(), std::span(exchanger));
  const ExpectedRow rating[] = {
      {"QXRFileName", "3712cbdc-2b7a-42ea-9edc-61924caa5714", kT, nullptr},
      {"QXRProgram", "07ca3b18-8241-48c9-96c5-43517a07177a", kT, nullptr},
  };
  ExpectRows(top(), ExchangerRatingRows(), std::span(rating));
  // "TOTAL NUMBER TUBES" has the same identifier as in the exchanger list above, since both tables
  // read one property.
  const ExpectedRow geometry[] = {
      {"UA", "b0181a6c-071e-4c27-a427-b2e33deba92d", kN, "W/K"},
      {"NUMBER OF TUBE PASSES", "e397db94-f637-43d9-bdf3-86ce91877ce0", kI, nullptr},
      {"TEMA TYPE", "2d5669c6-c473-485f-b10c-5e0bd759734b", kT, nullptr},
      {"EXCHANGER ORIENTATION", "e31a5cea-c871-4fe8-9dc6-85ed54367bba", kT, nullptr},
      {"SHELL NUMBER SEALING STRIP PAIRS", "3ae45575-544c-464e-a347-864143ad8597", kI, nullptr},
      {"SHELL INSIDE DIAMETER", "e8681ab8-4c1c-4c43-81a6-b773ceb3efe9", kN, "m"},
      {"SHELL TO BUNDLE CLEARANCE", "ab76a387-ad5a-43ae-9c63-447c1a4a2444", kN, "m"},
      {"NUMBER SHELLS IN SERIES", "43d0a84f-69f1-4dde-b9d4-510180a44328", kI, nullptr},
      {"NUMBER SHELLS IN PARALLEL", "7a72d0cf-6f2e-418c-8e51-49e48aa6714e", kI, nullptr},
      {"TUBE TYPE", "bd98d7d4-0cd6-4660-8303-412b6254f86b", kT, nullptr},
      {"TOTAL NUMBER TUBES", "25caccad-6f3b-42e5-9921-a3a6a364f94e", kI, nullptr},
      {"TUBE LENGTH", "c553e347-e41a-4ae0-b402-2ee6f3f63e4c", kN, "m"},
      {"TUBE PATTERN", "511036d8-8b65-4c9e-9c53-ce3a7cecd623", kT, nullptr},
      {"TUBE PITCH", "c32cb725-836f-4362-8f7f-c8bc5e5ca8f8", kN, "m"},
      {"TUBE MATERIAL", "e6a08a83-8e53-49f7-b819-52ad1fd97787", kT, nullptr},
      {"TUBE ACTUAL INNER DIAMETER", "14cea8cd-791f-4346-b059-629e1b889d1c", kN, "m"},
      {"TUBE ACTUAL OUTER DIAMETER", "99716eab-2c66-4ef4-b6a5-28cc2b69a02a", kN, "m"},
      {"TUBE NOMINAL OUTER DIAMETER", "6bcd3437-eab9-425b-8c49-6adebd5a3ae0", kT, nullptr},
      {"TUBE NOMINAL BIRMINGHAM WIRE GAUGE", "6db94e26-1701-486a-a97d-a99d681c94e9", kI, nullptr},
  };
  ExpectRows(top(), ExchangerGeometryRows(), std::span(geometry));
  // The counts expect an empty unit, not the null that stands for a row without one.
  const ExpectedRow lng[] = {
      {"CORE LENGTH", "2cca16d5-986e-4ea4-9fbf-6e84082a2f2e", kN, "m"},
      {"CORE WIDTH", "d55c6b47-3702-4639-a004-7eedcdb8bffa", kN, "m"},
      {"NUMBER OF EXCHANGERS IN PARALLEL", "5376eb06-4513-4011-998f-072338929c3e", kI, ""},
      {"NUMBER OF EXCHANGERS PER UNIT", "8ad95f8e-70b3-4567-808c-3610c472657d", kI, ""},
      {"CORE DEPTH", "ee91ba80-e756-4b75-ad34-1efc4d324e9c", kN, "m"},
  };
  ExpectRows(top(), LngCoreRows(), std::span(lng));
  // The two "LMTD (Corrected)" rows differ in their identifier only. Their order counts, because
  // the later one wins when both hold a value.
  const ExpectedRow air[] = {
      {"DUTY (sim)", "d398225a-02c8-4322-a8da-52efa48e89d3", kN, "J/s"},
      {"CORRECTION FACTOR (SIM)", "7515287e-2ad9-43bd-bdd1-96aadbbb53f9", kN, nullptr},
      {"PRESSURE DROP (SIM)", "65b31167-5140-4061-9b3e-3264e9e6bec9", kN, "Pa"},
      {"AIR INLET TEMP (SIM)", "4f8101ac-427b-418f-88f8-4511552829c2", kN, "K"},
      {"AIR OUTLET TEMP (SIM)", "0b55c5f4-c963-49de-8d73-cc83fa76390a", kN, "K"},
      {"LMTD (Corrected)", "8d966410-acb2-45eb-bb07-0a1f061e2e61", kN, "K"},
      {"LMTD (Corrected)", "d702dee9-9aed-4f97-9f00-03304e4c1595", kN, "K"},
      {"NUMBER OF FANS (SIM)", "2662e0c1-318b-4b08-aa2f-74cbdb401ef7", kI, nullptr},
      {"UA (SIM)", "5a58598a-9570-4d20-9558-4fcbfe893fbf", kN, "kJ/C-s"},
      {"TOTAL VOL. AIR FLOW (SIM)", "c7dc384b-8a88-4db2-918e-71330494660a", kN, "m3/s"},
      {"TOTAL MASS AIR FLOW (SIM)", "b6b60e9c-cd1d-4a71-a2d0-120a2574dc8f", kN, "kg/s"},
  };
  ExpectRows(top(), AirCoolerRows(), std::span(air));
}

// One record is read twice: first with a rating file but no program and a zero area, then with
// both names and a real area. The first run must bring the geometry rows, the second must leave
// them out.
TEST_F(ExchangerReaderTest, SimulatorAFindsSidesByPortAndWritesGeometryWithoutARating) {
  VcpHeatExchanger record = share().Block<VcpHeatExchanger>(share().Main(), "HeatExchanger", "X1");
  record.UA() = 500.0;
  // A zero area must suppress "OVERALL U" even though UA is present.
  record.SurfaceArea() = 0.0;
  record.RatingFileName() = "x1.qxr";
  VcpStream cold = Stream("COLD", 280.0);
  VcpStream other = Stream("OTHER", 290.0);
  VcpStream hot_out = Stream("HOTOUT", 350.0);
  // The port is in lower case here and in upper case in the reader, so this covers the comparison
  // without case. The next stream sits on a port the reader does not know and must write nothing.
  share().Connect(cold, nullptr, nullptr, &record, "c(in)");
  share().Connect(other, nullptr, nullptr, &record, "Feed");
  share().Connect(hot_out, &record, "H(OUT)", nullptr, nullptr);
  auto block = MakeBlock<CplSimHeatEx>("X1", record);
  PutInCase(*block, PL_SIMULATOR_A);
  block->ReadData();
  const Lines slots = SlotsOf(*block);
  EXPECT_TRUE(Has(slots, std::string("COLD INLET STREAM = '") + cold.Guid() + "'"));
  EXPECT_TRUE(Has(slots, "COLD INLET TEMPERATURE = 280 K"));
  EXPECT_TRUE(Has(slots, "HOT EXIT TEMPERATURE = 350 K"));
  // No stream is connected to the hot inlet, and shell and tube slots belong to the other
  // simulators.
  EXPECT_FALSE(Has(slots, "HOT INLET"));
  EXPECT_FALSE(Has(slots, "SHELL INLET"));
  EXPECT_FALSE(Has(slots, "OVERALL U"));
  EXPECT_TRUE(Has(slots, "QXRFileName = 'x1.qxr'"));
  EXPECT_TRUE(Has(slots, "UA = 500 W/K"));
  // An unset text still writes an empty slot in a plain row, but none in a row that requires a
  // value, as the nominal outer diameter does.
  EXPECT_TRUE(Has(slots, "TUBE MATERIAL = ''"));
  EXPECT_FALSE(Has(slots, "TUBE NOMINAL OUTER DIAMETER"));

  // The file name is still set from above, so the program completes the pair that switches the
  // geometry off. The new area gives 500 / 50 = 10.
  record.RatingProgram() = "Norv";
  record.SurfaceArea() = 50.0;
  // A new block is used so that slots written by the first run cannot satisfy or spoil the checks.
  auto rated = MakeBlock<CplSimHeatEx>("X2", record);
  PutInCase(*rated, PL_SIMULATOR_A);
  rated->ReadData();
  const Lines rated_slots = SlotsOf(*rated);
  EXPECT_TRUE(Has(rated_slots, "OVERALL U = 10 W/m2-K"));
  EXPECT_TRUE(Has(rated_slots, "QXRProgram = 'Norv'"));
  EXPECT_FALSE(Has(rated_slots, "UA = "));
}

// Compares the complete list, so any extra slot fails the test.
TEST_F(ExchangerReaderTest, OtherSimulatorsGetDutyLmtdFactorAndShellAndTubeStreamsOnly) {
  VcpHeatExchanger record = share().Block<VcpHeatExchanger>(share().Main(), "TxHeatExchanger", "X3");
  record.Duty() = 1000.0;
  record.CorrectedLmtd() = 20.0;
  record.CorrectionFactor() = 0.9;
  // Would appear as "NUMBER OF TUBE PASSES" if the geometry rows were written for this simulator;
  // its absence from the list below is the point.
  record.TubePasses() = 2;
  VcpStream shell_in = Stream("SI", 300.0);
  record.ShellInlet() = shell_in;
  // The rating step is not tied to a simulator, so the TEMA type and the program name are expected
  // here as well. The record has no variables, hence no rating slots after them.
  record.DesignObject() = "ZOMFplusDesignObject";
  record.TemaType() = "AEL-long";
  auto block = MakeBlock<CplSimHeatEx>("X3", record);
  PutInCase(*block, PL_SIMULATOR_B);
  block->ReadData();
  EXPECT_EQ(SlotsOf(*block), (Lines{"DUTY (sim) = 1000 J/s", "LMTD (Corrected) = 20 K", "CORRECTION FACTOR (SIM) = 0.9",
                                    std::string("SHELL INLET STREAM = '") + shell_in.Guid() + "'",
                                    "SHELL INLET TEMPERATURE = 300 K", "TEMA TYPE = 'AEL-long'",
                                    "QXRProgram = 'DEDOVURO'"}));
}

// The three cases cover a count above one, a count of exactly one and no count. Only the first
// divides: 100 / 4 = 25 and 40 / 4 = 10. The materials cover a match in other case, a name the
// table lacks and none at all; the last two give an empty text.
TEST_F(ExchangerReaderTest, PlateDividesByTheExchangerCountAndTranslatesItsMaterial) {
  struct Case {
    std::optional<double> count;
    const char* material;
    Lines expected;
  };
  const Case cases[] = {
      {4.0, "ss - 316l",
       {"DUTY (sim) = 25 J/s", "SURFACE AREA (sim) = 10 m2", "NUMBER OF EXCHANGERS PER UNIT = 4",
        "PLATE MATERIAL = '316L'"}},
      {1.0, "Carbon Steel",
       {"DUTY (sim) = 100 J/s", "SURFACE AREA (sim) = 40 m2", "NUMBER OF EXCHANGERS PER UNIT = 1",
        "PLATE MATERIAL = ''"}},
      {std::nullopt, nullptr,
       {"DUTY (sim) = 100 J/s", "SURFACE AREA (sim) = 40 m2", "NUMBER OF EXCHANGERS PER UNIT = 1",
        "PLATE MATERIAL = ''"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    VcpPlate plate = VcpPlate::Create(top());
    plate.Duty() = 100.0;
    plate.PlateArea() = 40.0;
    // Left unset rather than set to zero when the case has no count, so that the reader meets a
    // truly missing value. The same goes for the material.
    if (c.count) plate.ExchangerCount() = *c.count;
    if (c.material) plate.PlateMaterial() = c.material;
    auto block = MakeBlock<CplSimPlate>(("PL" + std::to_string(n++)).c_str(), plate);
    block->ReadData();
    // n has already been raised for the block's name, so the number printed counts the cases from
    // 1.
    EXPECT_EQ(SlotsOf(*block), c.expected) << n;
  }
}

// Both rows write the same slot. With only the first property set, the missing second one must not
// clear the 15 K; once it is set, its 16 K takes over.
TEST_F(ExchangerReaderTest, AirCoolerKeepsTheFirstLmtdWhenTheSecondIsMissing) {
  VcpAirCooler cooler = VcpAirCooler::Create(top());
  cooler.CorrectedLmtd() = 15.0;
  // Spelled in other case than in the reader, which must accept it all the same.
  cooler.DesignObject() = "zuvoZUZUdesignobject";
  auto block = MakeBlock<CplSimAirCooler>("A1", cooler);
  block->ReadData();
  EXPECT_EQ(SlotsOf(*block), (Lines{"LMTD (Corrected) = 15 K", "QXRProgram = 'ZUVOZUZU'"}));
  cooler.CorrectedLmtdAlternate() = 16.0;
  auto second = MakeBlock<CplSimAirCooler>("A2", cooler);
  second->ReadData();
  // The value is replaced where it stands, so the slot is still the first one.
  EXPECT_EQ(SlotsOf(*second)[0], "LMTD (Corrected) = 16 K");
}

// Air is connected between the two fuels, so the list [GAS, OIL] shows that feed order is kept and
// other feeds are left out. "AIR FEED" comes first because it is written during the loop over the
// feeds, the fuels only after it.
TEST_F(ExchangerReaderTest, FiredHeaterListsItsFuelsInFeedOrder) {
  VcpDynamicFiredHeater heater = share().Block<VcpDynamicFiredHeater>(share().Main(), "FiredHeater", "FH");
  VcpStream gas = Stream("GAS", 300.0);
  VcpStream oil = Stream("OIL", 300.0);
  VcpStream air = Stream("AIR", 300.0);
  VcpStream flue = Stream("FLUE", 500.0);
  share().Connect(gas, nullptr, nullptr, &heater, "FuelsIn");
  share().Connect(air, nullptr, nullptr, &heater, "flueIN");
  share().Connect(oil, nullptr, nullptr, &heater, "FUELSIN");
  share().Connect(flue, &heater, "FlueOut", nullptr, nullptr);
  auto block = MakeBlock<CplSimFiredHeater>("FH", heater);
  block->ReadData();
  EXPECT_EQ(SlotsOf(*block),
            (Lines{"AIR FEED = 'AIR'", "FUEL STREAM = [GAS, OIL]", "COMBUSTION PRODUCT = 'FLUE'"}));

  // With no streams and no values set, neither an empty fuel list nor an efficiency or duty may be
  // written.
  VcpDynamicFiredHeater unfuelled = share().Block<VcpDynamicFiredHeater>(share().Main(), "FiredHeater", "FH2");
  auto none = MakeBlock<CplSimFiredHeater>("FH2", unfuelled);
  none->ReadData();
  EXPECT_EQ(SlotsOf(*none), Lines{});
}

}  // namespace
}  // namespace pl::simimport
