// The rating results of exchanger blocks, read from the record's own
// variables through the program directory's sizing and material maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/fs/test_files.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "records/process/VcpAirCooler.h"
#include "records/process/VcpHeatExchanger.h"
#include "runtime/testing/FakeDatabase.h"
#include "simimport/blocks/block_test_support.h"
#include "simimport/flowsheet/CplSimBlock.h"
#include "simimport/flowsheet/exchanger_blocks.h"
#include "simimport/flowsheet/rating_values.h"

namespace pl::simimport {
namespace {

// Two applications and the tables they share. The tests ask for "DEDOVURO" while the element is
// named "DEDOVURO shell and tube", so the lookup has to match on less than the full name. The
// spelling of "none", "None", "material", "numeric" varies on purpose of coverage: the expected
// slots hold only if case is ignored. Power has no siunit, which is why Duty is expected without a
// unit. In GeometryMap the two value lists pair up by position: 2 in "1,2,3" stands against SQ in
// "TRI,SQ,RSQ".
constexpr const char* kSizingMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<dataroot>
  <application name="DEDOVURO shell and tube">
    <HxMapQXR><UnitOpField>Shell Diameter</UnitOpField><QXRField>ShlCylID</QXRField><UOMField>Length</UOMField><Type>Numeric</Type></HxMapQXR>
    <HxMapQXR><UnitOpField>Tube Count</UnitOpField><QXRField>TubeNum</QXRField><UOMField>none</UOMField><Type>numeric</Type></HxMapQXR>
    <HxMapQXR><UnitOpField>Duty</UnitOpField><QXRField>HtLdTotal</QXRField><UOMField>Power</UOMField><Type>Numeric</Type></HxMapQXR>
    <HxMapQXR><UnitOpField>Tube Material</UnitOpField><QXRField>TubeMtl</QXRField><UOMField>Material</UOMField><Type>Text</Type></HxMapQXR>
    <HxMapQXR><UnitOpField>Shell Material</UnitOpField><QXRField>ShlCylMtl</QXRField><UOMField>material</UOMField><Type>Text</Type></HxMapQXR>
    <HxMapQXR><UnitOpField>Tube Pattern</UnitOpField><QXRField>TubePattern</QXRField><UOMField>None</UOMField><Type>Text</Type></HxMapQXR>
    <HxMapQXR><UnitOpField>Joint</UnitOpField><QXRField>ExpJointType</QXRField><UOMField>None</UOMField><Type>Miscellaneous</Type></HxMapQXR>
    <HxMapQXR><UnitOpField>Hot Side</UnitOpField><QXRField>LocFluidHS</QXRField><UOMField>None</UOMField><Type>Text</Type></HxMapQXR>
    <HxMapQXR><UnitOpField>Area</UnitOpField><QXRField>Area</QXRField><UOMField>Area</UOMField><Type>Numeric</Type></HxMapQXR>
  </application>
  <application name="ZUVOZUZU air cooler">
    <HxMapQXR><UnitOpField>Tube OD</UnitOpField><QXRField>TubeOD</QXRField><UOMField>Length</UOMField><Type>Numeric</Type></HxMapQXR>
    <HxMapQXR><UnitOpField>Area</UnitOpField><QXRField>Area</QXRField><UOMField>Area</UOMField><Type>Numeric</Type></HxMapQXR>
  </application>
  <unitmapping>
    <Field name="Length" siunit="m"/>
    <Field name="Area" siunit="m2"/>
    <Field name="Power"/>
  </unitmapping>
  <GeometryMap>
    <TubePattern><NorvValue values="1,2,3"/><PlValue values="TRI,SQ,RSQ"/></TubePattern>
    <ExpJointType><NorvValue values="1,2"/><PlValue values="BELLOWS,FLANGED"/></ExpJointType>
  </GeometryMap>
</dataroot>)";

// A material takes two steps. DefaultMatID turns a designator into a plate name (P) and a tube
// name (T), then PlateMap or TubeMap turns that name into the code written to the slot. Designator
// 1 thus gives CS for a shell and A214 for a tube. Designator 3 has the plate name "?", which
// PlateMap does not list, so the shell case for 3 expects the name itself to come through.
constexpr const char* kMaterialMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<QXRMaterialMap>
  <DefaultMatID>
    <DesignatorMap><D>1</D><P>Carbon Steel</P><T>Carbon Steel</T></DesignatorMap>
    <DesignatorMap><D>3</D><P>?</P><T>Admiralty Brass</T></DesignatorMap>
  </DefaultMatID>
  <PlateMap><PlateMaterial><D>Carbon Steel</D><P>CS</P></PlateMaterial></PlateMap>
  <TubeMap>
    <TubeMaterial><D>Carbon Steel</D><P>A214</P></TubeMaterial>
    <TubeMaterial><D>Admiralty Brass</D><P>ADM</P></TubeMaterial>
  </TubeMap>
</QXRMaterialMap>)";

// A block whose rating reader the test calls.
class RatedBlock : public CplSimBlock {
 public:
  using CplSimBlock::CplSimBlock;
  using CplSimBlock::CreateVdbNorvFieldMap;
  using CplSimBlock::CreateVdbWymoFieldMap;
  using CplSimBlock::mVdbNorvFields;
  using CplSimBlock::mVdbWymoFields;
  using CplSimBlock::ReadQXRData;
};

using Lines = std::vector<std::string>;
using Value = std::variant<double, int, const char*>;
using testing::ShareBuilder;

// Gives each test a program directory of its own and a short way from one record variable to the
// slots that ReadQXRData writes for it.
class ExchangerRatingTest : public testing::BlockReaderTest {
 protected:
  // The settings home and the program directory both lie under the fixture's dir_, so the reader
  // looks for its maps where WriteMaps puts them. A failed ASSERT here keeps the test body from
  // running.
  void SetUp() override {
    BlockReaderTest::SetUp();
    ASSERT_TRUE(pl::settings::SetHome((dir_ / "home").string()).ok());
    program_ = dir_ / "working";
    std::filesystem::create_directories(program_);
    ASSERT_EQ(PlRegSetInstallDir("WorkingDir", program_.c_str()), 1);
    // A case fills the model maps the reader looks the block's kind up in.
    CplSimulationCase maps(0, "P1", "BaseCase", "no-share.vds", PL_SIMULATOR_A);
  }
  // The home set in SetUp is cleared again, so it does not carry over into the next test of the
  // process.
  void TearDown() override {
    BlockReaderTest::TearDown();
    pl::settings::ClearHome();
  }
  // Left out of SetUp so that a test can also run with no map files, as NoSizingMapWritesNothing
  // does.
  void WriteMaps() {
    pl::fs::testing::PutFile(program_ / "SizingHxMap.xml", kSizingMap);
    pl::fs::testing::PutFile(program_ / "QXRMatMap.xml", kMaterialMap);
  }

  // The slots the reader writes for one variable of a block of `type`.
  template <typename R>
  std::vector<std::string> Rate(const char* type, const char* application, const char* name, const char* code,
                                Value value) {
    // The record gets exactly one variable, so whatever slots come back belong to it. Variable and
    // record are complete before the block receives its copy.
    R record = share().Block<R>(share().Main(), type, "E-1");
    std::visit([&](auto v) { ShareBuilder::AddVariable(record, name, code, v); }, value);
    auto block = std::make_unique<RatedBlock>(0, "proc", record.Guid(), 1);
    block->SetVcpRecord(new R(record));
    // Both field maps are filled whatever the type, and before ReadQXRData looks fields up in
    // them. The choice between them is therefore left to the reader, which
    // TheBlocksKindChoosesTheFieldMap depends on.
    block->CreateVdbNorvFieldMap();
    block->CreateVdbWymoFieldMap();
    block->ReadQXRData(application);
    return SlotsOf(*block);
  }
  // Fixes the kind and the application for the cases that vary only the variable.
  std::vector<std::string> RateExchanger(const char* name, const char* code, Value value) {
    return Rate<VcpHeatExchanger>("HeatExchanger", "DEDOVURO", name, code, value);
  }

  // Registered as "WorkingDir" in SetUp; the sizing and material maps are written here.
  std::filesystem::path program_;
};

// A variable goes through two lookups: its name gives a field, and the field gives a row of the
// sizing map. ShellDiameter leads to ShlCylID, whose row names the slot "Shell Diameter" and the
// category Length, hence "0.8 m". Two outcomes must stay apart: a code that the material or
// geometry table does not know (7, 9) still writes an empty text, while a variable without field,
// row or usable value writes no slot at all.
TEST_F(ExchangerRatingTest, EachVariableIsWrittenByItsFieldsRow) {
  WriteMaps();
  // Codes are cut to 16 bits: 65537 is 65536 + 1 and reads as designator 1, and the real 65538.5
  // loses its fraction, then reads as 2, the FLANGED joint. Reals are accepted for the shell
  // material and the joint but not for the tube material or the tube pattern. The values 1e38 and
  // 99999999 leave no slot.
  const struct {
    const char* name;
    const char* code;
    Value value;
    Lines slots;
  } cases[] = {
      {"ShellDiameter", "r", 0.8, {"Shell Diameter = 0.8 m"}},
      {"ShellDiameter", "R", 1e38, {}},
      {"ShellDiameter", "c", "0.8", {}},  // a text is no number
      {"NumberofTubes", "i", 412, {"Tube Count = 412"}},
      {"NumberofTubes", "I", 99999999, {}},
      {"NumberofTubes", "r", 412.5, {"Tube Count = 412.5"}},
      {"Duty", "r", 5e6, {"Duty = 5000000"}},  // a unit category without SI unit
      {"TubeMaterial", "c", "  1 ", {"Tube Material = 'A214'"}},
      {"TubeMaterial", "C", "Admiralty Brass", {"Tube Material = 'ADM'"}},
      {"TubeMaterial", "i", 65537, {"Tube Material = 'A214'"}},  // its low 16 bits
      {"TubeMaterial", "r", 1.0, {}},
      {"ShellMaterial", "i", 1, {"Shell Material = 'CS'"}},
      {"ShellMaterial", "r", 1.9, {"Shell Material = 'CS'"}},
      {"ShellMaterial", "c", "1", {"Shell Material = 'CS'"}},
      {"ShellMaterial", "i", 3, {"Shell Material = '?'"}},
      {"ShellMaterial", "i", 7, {"Shell Material = ''"}},
      {"TubePattern", "i", 2, {"Tube Pattern = 'SQ'"}},
      {"TubePattern", "c", " 3 ", {"Tube Pattern = 'RSQ'"}},
      {"TubePattern", "r", 2.0, {}},
      {"ExpansionJointType", "r", 65538.5, {"Joint = 'FLANGED'"}},
      {"ExpansionJointType", "i", 9, {"Joint = ''"}},
      {"HotFluidSide", "c", "Shell", {}},   // neither number, material nor geometry
      {"Colour", "r", 1.0, {}},             // no field
      {"NumberofShellPasses", "i", 2, {}},  // a field without row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.code);
    EXPECT_EQ(RateExchanger(c.name, c.code, c.value), c.slots);
  }
}

// Area has a row in both applications, yet only the exchanger writes it, because the air cooler's
// field map holds no Area. The "Heater" case uses the same record class and application as a
// working exchanger and differs only in its kind, so the kind alone makes it write nothing.
// "OTHER" matches no application of the sizing map.
TEST_F(ExchangerRatingTest, TheBlocksKindChoosesTheFieldMap) {
  WriteMaps();
  EXPECT_EQ(RateExchanger("Area", "r", 40.0), Lines{"Area = 40 m2"});
  EXPECT_EQ((Rate<VcpAirCooler>("AirCooler", "ZUVOZUZU", "Area", "r", 40.0)), Lines{});
  EXPECT_EQ((Rate<VcpAirCooler>("AirCooler", "ZUVOZUZU", "TubeDiameter", "r", 0.025)), Lines{"Tube OD = 0.025 m"});
  EXPECT_EQ((Rate<VcpHeatExchanger>("Heater", "DEDOVURO", "ShellDiameter", "r", 0.8)), Lines{});
  EXPECT_EQ((Rate<VcpHeatExchanger>("HeatExchanger", "OTHER", "ShellDiameter", "r", 0.8)), Lines{});
}

// Runs the real ReadData methods instead of calling the rating reader directly. The expected lists
// are in writing order: the program name is set before the rating slots are added.
TEST_F(ExchangerRatingTest, ExchangerReadersRateAfterNamingTheProgram) {
  WriteMaps();
  VcpHeatExchanger exchanger = share().Block<VcpHeatExchanger>(share().Main(), "HeatExchanger", "X1");
  exchanger.DesignObject() = "ZOMFplusDesignObject";
  exchanger.TemaType() = "AES";
  ShareBuilder::AddVariable(exchanger, "ShellDiameter", "r", 0.8);
  auto shell_and_tube = MakeBlock<CplSimHeatEx>("X1", exchanger);
  // A simulator other than PL_SIMULATOR_A takes the branch that writes stream ends only, and this
  // record has none. The geometry rows, which also write "TEMA TYPE", stay out of the list.
  PutInCase(*shell_and_tube, PL_SIMULATOR_B);
  shell_and_tube->ReadData();
  EXPECT_EQ(SlotsOf(*shell_and_tube),
            (Lines{"TEMA TYPE = 'AES'", "QXRProgram = 'DEDOVURO'", "Shell Diameter = 0.8 m"}));

  VcpAirCooler cooler = share().Block<VcpAirCooler>(share().Main(), "AirCooler", "A1");
  cooler.DesignObject() = "ZUVOzuzuDesignObject";
  ShareBuilder::AddVariable(cooler, "TubeDiameter", "r", 0.025);
  // The ZUVOZUZU application has no row for a shell diameter, so this second variable must not
  // show up.
  ShareBuilder::AddVariable(cooler, "ShellDiameter", "r", 0.8);
  auto air_cooler = MakeBlock<CplSimAirCooler>("A1", cooler);
  air_cooler->ReadData();
  EXPECT_EQ(SlotsOf(*air_cooler), (Lines{"QXRProgram = 'ZUVOZUZU'", "Tube OD = 0.025 m"}));
}

// The first call finds no file and the second finds XML that breaks off inside a tag. Both must
// end without slots rather than with a failure.
TEST_F(ExchangerRatingTest, NoSizingMapWritesNothing) {
  EXPECT_EQ(RateExchanger("ShellDiameter", "r", 0.8), Lines{});
  pl::fs::testing::PutFile(program_ / "SizingHxMap.xml", "<dataroot><application");
  EXPECT_EQ(RateExchanger("ShellDiameter", "r", 0.8), Lines{});
}

// The maps are static members, shared by all blocks and kept from one test to the next. Filling
// must therefore be repeatable, and the sizes have to hold whichever tests ran before. Adding or
// dropping a pair means changing the counts here. The missing "Area" is what the air cooler case
// above relies on.
TEST_F(ExchangerRatingTest, FieldMapsHoldTheirPairsOnce) {
  RatedBlock block(0, "proc", "E-1", 1);
  block.CreateVdbNorvFieldMap();
  block.CreateVdbNorvFieldMap();
  block.CreateVdbWymoFieldMap();
  EXPECT_EQ(RatedBlock::mVdbNorvFields.size(), 35u);
  EXPECT_EQ(RatedBlock::mVdbWymoFields.size(), 41u);
  EXPECT_EQ(RatedBlock::mVdbNorvFields.at("TubeSeal"), "TubeToTshJntTyp");
  EXPECT_EQ(RatedBlock::mVdbWymoFields.at("FinPitch"), "1stFinFrequency");
  EXPECT_EQ(RatedBlock::mVdbWymoFields.count("Area"), 0u);
}

// A record that answers the missing count, or a negative one, is asked for
// no variable.
TEST_F(ExchangerRatingTest, AMissingOrNegativeCountReadsNoVariable) {
  WriteMaps();
  namespace fake = pl::runtime::testing;
  // Both counts would go wrong in a loop bound taken at face value: 99999999 would ask for that
  // many variables.
  for (const LONG count : {LONG{99999999}, LONG{-1}}) {
    SCOPED_TRACE(count);
    // A fake record is used because it logs its calls, which the share's records are not asked to
    // do elsewhere in these tests.
    auto record = pl::com::ComPtr<fake::FakeRecord>::Adopt(new fake::FakeRecord(L"{E-1}"));
    record->Answer("3458a085-2781-4d09-af89-24c171c35d42", fake::Text(L"HeatExchanger"));
    record->Answer("21de9bf1-c9a5-41e5-b3be-2c8b63397a3c", fake::I4(count));
    RatedBlock block(0, "proc", "E-1", 1);
    block.SetVcpRecord(new VcpHeatExchanger(record.Get(), true));
    block.CreateVdbNorvFieldMap();
    block.ReadQXRData("DEDOVURO");
    const auto asked_at = [](const fake::Call& call) {
      return call.name == "e8f4019e-b756-4257-a889-ceb57b477aab" || call.name == "8d807cf8-38e2-44f7-958b-4a56cfabcd31";
    };
    // Empty slots alone would prove little, since a variable can be read and still write nothing,
    // as several cases above show. The call log settles it.
    EXPECT_TRUE(std::none_of(record->calls().begin(), record->calls().end(), asked_at));
    EXPECT_EQ(SlotsOf(block), Lines{});
  }
}

// The three conversions differ in range. The integer keeps 32 bits and drops the fraction toward
// zero, the real keeps the value, and the code text keeps the low 16 bits as a signed number:
// 70000 - 65536 = 4464, -65535 + 65536 = 1, and 1e12 leaves 4096 although it is too large for an
// int. Infinity has no code. A text is never turned into a number here and comes back with its
// blanks; the " 3 " tube pattern case shows that they are dropped later.
TEST(RatingValuesTest, VariantsConvertByTheirOwnType) {
  const auto text = [](const wchar_t* t) { return pl::runtime::testing::Text(t); };
  namespace fake = pl::runtime::testing;
  const struct {
    const char* name;
    fake::StoredVariant value;
    std::optional<int> integer;
    std::optional<double> real;
    std::optional<std::string> code;
  } cases[] = {
      {"I2", fake::I2(-2), -2, -2.0, "-2"},
      {"I4 in 16 bits", fake::I4(70000), 70000, 70000.0, "4464"},
      {"I4 negative", fake::I4(-65535), -65535, -65535.0, "1"},
      {"R8 truncated", fake::R8(-2.7), -2, -2.7, "-2"},
      {"R8 past an int", fake::R8(1e12), std::nullopt, 1e12, "4096"},
      {"R8 inf", fake::R8(std::numeric_limits<double>::infinity()), std::nullopt,
       std::numeric_limits<double>::infinity(), std::nullopt},
      {"BSTR", text(L" 12 "), std::nullopt, std::nullopt, " 12 "},
      {"EMPTY", fake::Empty(), std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RatingInteger(c.value.Get()), c.integer);
    const std::optional<double> real = RatingReal(c.value.Get());
    if (c.real) {
      // The dereference below needs a value, so a missing one ends the test here.
      ASSERT_TRUE(real);
      EXPECT_EQ(*real, *c.real);
    } else {
      EXPECT_FALSE(real);
    }
    EXPECT_EQ(RatingCodeText(c.value.Get()), c.code);
  }
}

}  // namespace
}  // namespace pl::simimport
