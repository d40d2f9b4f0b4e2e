/*
 * Checks the heater, cooler and utility readers through the slots they leave behind. The tests
 * build heaters and streams in a share, join them with Connect, run ReadData on a block wrapping
 * the record and compare the slots as text lines. Records must be filled and connected before the
 * read. Curve tests also open the side objects the heater creates, and the column test first
 * writes a project file, since the heater reader asks the current project for its simulator.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "project/core/object_file_slots.h"
#include "records/process/VcpHeatCurve.h"
#include "records/process/VcpHeatCurvePoint.h"
#include "records/simb/VcpHeater.h"
#include "simimport/blocks/block_test_support.h"
#include "simimport/flowsheet/CplSimUtility.h"
#include "simimport/flowsheet/heater_blocks.h"

namespace pl::simimport {
namespace {

using Lines = std::vector<std::string>;

// Supplies the record builders and the read step shared by the heater and cooler tests; the
// utility tests below have a fixture of their own.
class HeaterReaderTest : public testing::BlockReaderTest {
 protected:
  VcpHeater Heater(const char* name) { return share().Block<VcpHeater>(share().Main(), "TxHeater", name); }
  VcpStream Stream(const char* name, int kind = 0) {
    VcpStream stream = share().Stream(share().Main(), name);
    // Kind 0 means that the stream's kind is left as the share made it.
    if (kind != 0) stream.StreamKind() = kind;
    return stream;
  }
  // A curve of `duties.size()` points on the heater.
  static void AddCurve(testing::ShareBuilder& share, VcpHeater& heater, std::vector<double> duties) {
    VcpHeatCurve curve = VcpHeatCurve::Create(share.top());
    for (size_t i = 0; i < duties.size(); ++i) {
      VcpHeatCurvePoint point = VcpHeatCurvePoint::Create(share.top());
      // The two duties differ on purpose: 100, 200, 300 go to the curve object, while the values
      // passed in serve the fallback for the heater's duty. A reader that mixed them up would fail
      // one of the two tests.
      point.PointCurveDuty() = 100.0 * (i + 1);
      point.PointDuty() = duties[i];
      point.PointTemperature() = 300.0 + i;
      curve.CurvePoints().Append(VcpNoId(), point);
    }
    // An empty list of duties still appends a curve, which is how the case of a curve without
    // points is made.
    heater.HeatCurves().Append("C1", curve);
  }
  // "projinfo" of the current project naming the simulator.
  static void SetProjectSimulator(const char* format) {
    // The file is created only when it can't be opened, so the function can be called once per
    // case and overwrite the format. It is saved and closed at the end so that the reader finds
    // the new text.
    if (!pl::core::OpenFileForWriting("projinfo").ok()) {
      ASSERT_TRUE(pl::core::CreateObjectFile("projinfo").ok());
    }
    ASSERT_TRUE(pl::core::EnsureObject("projinfo", "Project Information").ok());
    ASSERT_TRUE(pl::core::PutText("projinfo", "Project Information", "Input File Format", format).ok());
    ASSERT_TRUE(pl::core::SaveAndCloseFile("projinfo").ok());
  }
  std::unique_ptr<testing::Listed<CplSimHeater>> Read(VcpHeater& heater, const char* model = nullptr) {
    auto block = MakeBlock<CplSimHeater>(heater.Guid(), heater);
    // The tray section's mark has to be in place before ReadData, which looks at it first.
    if (model) block->SetValue("ITEM MODEL", model, 0);
    block->ReadData();
    return block;
  }
  // Returns "-" when there is no duty slot, so a test can tell an absent duty from any written
  // one.
  static std::string Duty(CplSimulationOp& block) {
    for (const std::string& line : SlotsOf(block)) {
      if (line.rfind("DUTY (SIM)", 0) == 0) return line;
    }
    return "-";
  }
};

TEST_F(HeaterReaderTest, DutyFallsBackToEnergyStreamSubstreamThenLastCurvePoint) {
  VcpHeater own = Heater("H1");
  own.Duty() = 5.0;
  VcpStream q1 = Stream("Q1", 2);
  q1.Duty() = 7.0;
  // Connect takes the source block and port first, then the destination; here the energy stream
  // leads into the heater. The stream's 7 must lose against the heater's own 5.
  share().Connect(q1, nullptr, nullptr, &own, "Q");
  EXPECT_EQ(Duty(*Read(own)), "DUTY (SIM) = 5 J/s");

  VcpHeater from_stream = Heater("H2");
  VcpStream q2 = Stream("Q2", 2);
  q2.Duty() = 7.0;
  share().Connect(q2, nullptr, nullptr, &from_stream, "Q");
  EXPECT_EQ(Duty(*Read(from_stream)), "DUTY (SIM) = 7 J/s");

  VcpHeater from_substream = Heater("H3");
  VcpStream q3 = Stream("Q3", 2);
  VcpSubstream sub = VcpSubstream::Create(top());
  sub.Duty() = 8.0;
  // The stream has no duty of its own, so its substream's 8 is used.
  q3.Substreams().Append("Mixed", sub);
  share().Connect(q3, nullptr, nullptr, &from_substream, "Q");
  // The curve would give 2, its last duty; expecting 8 shows that the energy stream is asked
  // before the curve.
  AddCurve(share(), from_substream, {1.0, 2.0});
  EXPECT_EQ(Duty(*Read(from_substream)), "DUTY (SIM) = 8 J/s");

  VcpHeater from_curve = Heater("H4");
  AddCurve(share(), from_curve, {1.0, 2.0, 3.0});
  // No energy stream is connected, so the last of the three points decides.
  EXPECT_EQ(Duty(*Read(from_curve)), "DUTY (SIM) = 3 J/s");

  VcpHeater none = Heater("H5");
  // With no source left the slot must be missing, not written as zero.
  AddCurve(share(), none, {});
  EXPECT_EQ(Duty(*Read(none)), "-");
}

TEST_F(HeaterReaderTest, ThreeCurvePointsGiveFourObjectsOfThreeSlots) {
  VcpHeater heater = Heater("E-101");
  heater.BlockName() = "E-101";
  AddCurve(share(), heater, {1.0, 2.0, 3.0});
  auto block = Read(heater);
  const Lines slots = SlotsOf(*block);
  // The curve slots are written last: four object names and three units, seven in all. Taking them
  // from the end keeps the test free of what the base read writes.
  const Lines announced(slots.end() - 7, slots.end());
  EXPECT_EQ(announced, (Lines{"HCURVE DUTY = 'E-101 - HCURVE DUTY'", "HCURVE DUTY UNITS = 'J/s'",
                              "HCURVE TEMPERATURE = 'E-101 - HCURVE TEMPERATURE'", "HCURVE TEMPERATURE UNITS = 'K'",
                              "HCURVE PRESSURE = 'E-101 - HCURVE PRESSURE'", "HCURVE PRESSURE UNITS = 'Pa'",
                              "HCURVE VAPOR FRACTION = 'E-101 - HCURVE VAPOR FRACTION'"}));
  CplSimulationOp duty(0, "proc", "E-101 - HCURVE DUTY", 0);
  // These are the PointCurveDuty values, not the 1, 2 and 3 passed to AddCurve.
  EXPECT_EQ(SlotsOf(duty), (Lines{"1 = 100", "2 = 200", "3 = 300"}));
  CplSimulationOp temperature(0, "proc", "E-101 - HCURVE TEMPERATURE", 0);
  EXPECT_EQ(SlotsOf(temperature), (Lines{"1 = 300", "2 = 301", "3 = 302"}));
}

TEST_F(HeaterReaderTest, CurveObjectsGoIntoTheBlocksFileWhateverTheCurrentDirectory) {
  std::filesystem::create_directory(dir_ / "scenario");
  // A file one directory below the current one, under the same plain name "proc"; a reader that
  // dropped the path would write to the wrong "proc".
  const std::string file = (dir_ / "scenario" / "proc").string();
  VcpHeater heater = Heater("E-102");
  heater.BlockName() = "E-102";
  AddCurve(share(), heater, {1.0, 2.0});
  // Built directly, not through MakeBlock, because the test needs to choose the file path.
  testing::Listed<CplSimHeater> block(0, file.c_str(), heater.Guid(), 1);
  block.SetVcpRecord(new VcpHeater(heater));
  block.ReadData();
  EXPECT_TRUE(pl::core::ObjectExists(file, "E-102 - HCURVE DUTY"));
  // The second check catches an object created in both places.
  EXPECT_FALSE(pl::core::ObjectExists("proc", "E-102 - HCURVE DUTY"));
}

TEST_F(HeaterReaderTest, ColumnCondenserAndReboilerAreSkippedOnlyForSimulatorBProjectsAndExactCase) {
  struct Case {
    const char* format;
    const char* model;
    bool read;
  };
  // Each row changes one thing: the first two are skipped, the third differs in case alone and the
  // fourth in the project's simulator alone, and both of these are read.
  const Case cases[] = {
      {"Velora TRELIX", "CONDENSER", false},
      {"Velora TRELIX", "REBOILER", false},
      {"Velora TRELIX", "Condenser", true},
      {"Flowmar", "CONDENSER", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + c.model);
    SetProjectSimulator(c.format);
    // A new heater for each case, C0 to C3, so no slot of an earlier read can be taken for this
    // one's.
    VcpHeater heater = Heater(("C" + std::to_string(n++)).c_str());
    heater.Duty() = 9.0;
    EXPECT_EQ(Duty(*Read(heater, c.model)), c.read ? "DUTY (SIM) = 9 J/s" : "-");
  }
}

TEST_F(HeaterReaderTest, StreamsGiveInletExitAndHeatStreamSlots) {
  VcpHeater heater = Heater("H1");
  VcpStream feed = Stream("F");
  feed.Temperature() = 300.0;
  feed.Pressure() = 1e5;
  VcpStream product = Stream("P");
  product.Temperature() = 400.0;
  product.VapourFraction() = 0.5;
  VcpStream q_in = Stream("QIN", 2);
  VcpStream q_out = Stream("QOUT", 2);
  share().Connect(feed, nullptr, nullptr, &heater, "IN");
  share().Connect(q_in, nullptr, nullptr, &heater, "Q");
  share().Connect(product, &heater, "OUT", nullptr, nullptr);
  share().Connect(q_out, &heater, "Q", nullptr, nullptr);
  const Lines slots = SlotsOf(*Read(heater));
  // There is no exit pressure line because the product was given no pressure: a missing value
  // leaves no slot.
  const Lines expected{"INLET TEMPERATURE = 300 K", "INLET PRESSURE = 100000 Pa", "EXIT TEMPERATURE = 400 K",
                       "VAPOR FRACTION = 0.5",      "INLET HEAT STREAM = 'QIN'",  "EXIT HEAT STREAM = 'QOUT'"};
  Lines read;
  for (const std::string& line : slots) {
    // Keeps just the stream-related lines, in the order written, so the comparison also fixes the
    // order: inlet, exit, vapour fraction, heat streams.
    if (line.find("STREAM = '") != std::string::npos || line.find("TEMPERATURE") != std::string::npos ||
        line.find("PRESSURE") != std::string::npos || line.find("VAPOR") != std::string::npos) {
      read.push_back(line);
    }
  }
  EXPECT_EQ(read, expected);
}

TEST_F(HeaterReaderTest, CoolerReadsDutyAndItsFirstStreams) {
  VcpHeater record = Heater("K1");
  record.Duty() = -3.0;
  VcpStream feed = Stream("F");
  feed.Temperature() = 350.0;
  share().Connect(feed, nullptr, nullptr, &record, "IN");
  // The heater's record is handed over as a plain VcpBlock, which is all the cooler reader asks
  // for.
  auto cooler = MakeBlock<CplSimCooler>("K1", VcpBlock(record));
  cooler->ReadData();
  // The negative duty comes through unchanged, and neither the feed's unset pressure nor the
  // absent product adds a line.
  EXPECT_EQ(SlotsOf(*cooler), (Lines{"DUTY (SIM) = -3 J/s", "INLET TEMPERATURE = 350 K"}));
}

class UtilityReaderTest : public testing::BlockReaderTest {
 protected:
  // Makes a stream whose name is also its utility identifier, reads it and returns the lines the
  // tests compare. The exit temperature and price are never set, and the fixed slots such as the
  // cost unit are filtered out.
  Lines Read(const char* name, const char* kind = nullptr) {
    VcpStream stream = share().Stream(share().Main(), name);
    stream.UtilityId() = name;
    if (kind) stream.UtilityKind() = kind;
    stream.UtilityInletTemperature() = 290.0;
    CplSimUtility utility(0, "proc", name, 1);
    utility.SetVcpRecord(new VcpStream(stream));
    utility.ReadData();
    Lines slots;
    for (const std::string& line : SlotsOf(utility)) {
      if (line.rfind("Fluid", 0) == 0 || line.rfind("Pressure", 0) == 0 || line.rfind("UTILITY", 0) == 0 ||
          line.rfind("Inlet", 0) == 0 || line.rfind("Utility Type", 0) == 0) {
        slots.push_back(line);
      }
    }
    return slots;
  }
};

TEST_F(UtilityReaderTest, FluidByTheFirstMatchingWord) {
  // Holds the words of two rows; the first row in the table wins.
  EXPECT_EQ(Read("Refrigerated Water"), (Lines{"Fluid = 'Propane'", "Pressure = 15.5 PSIA", "Inlet Temperature = 290 K"}));
  EXPECT_EQ(Read("CW", "COLD"), (Lines{"Utility Type = 'Heat Sink'", "Fluid = 'Water'", "Pressure = 50 PSIA",
                                       "Inlet Temperature = 290 K"}));
  EXPECT_EQ(Read("Hot Oil", "Hot"),
            (Lines{"Utility Type = 'Heat Source'", "Fluid = 'Low Temp Hot Oil'", "Pressure = 25 PSIA",
                   "Inlet Temperature = 290 K"}));
  // Air has a pressure of 0 in the table, which means no pressure line.
  EXPECT_EQ(Read("Instrument Air"), (Lines{"Fluid = 'Air'", "Inlet Temperature = 290 K"}));
  EXPECT_EQ(Read("Electric Power"), (Lines{"UTILITY COMPONENT = 'Electricity'", "Inlet Temperature = 290 K"}));
  // The exact name, in lower case, drops the temperature line that "Electric Power" above still
  // has.
  EXPECT_EQ(Read("power"), (Lines{"UTILITY COMPONENT = 'Electricity'"}));
  EXPECT_EQ(Read("LP"), (Lines{"Fluid = 'Steam'", "Pressure = 165 PSIA", "Inlet Temperature = 290 K"}));
}

TEST_F(UtilityReaderTest, CoolingWaterEnergyPerMassNeedsAPositiveDivisor) {
  struct Case {
    double divisor;
    const char* expected;
  };
  // A duty of -10 over 4 gives 2.5; a zero or negative divisor must leave the slot out.
  const Case cases[] = {{4.0, "Energy Transfer per Unit Mass = 2.5 J/kg"}, {0.0, "-"}, {-1.0, "-"}};
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "W" + std::to_string(n++);
    VcpStream stream = share().Stream(share().Main(), name.c_str());
    // In lower case, to show that the name is matched whatever its case.
    stream.UtilityId() = "cooling water";
    stream.Duty() = -10.0;
    stream.UtilityEnergyDivisor() = c.divisor;
    CplSimUtility utility(0, "proc", name.c_str(), 1);
    utility.SetVcpRecord(new VcpStream(stream));
    utility.ReadData();
    std::string found = "-";
    for (const std::string& line : SlotsOf(utility)) {
      if (line.rfind("Energy Transfer", 0) == 0) found = line;
    }
    EXPECT_EQ(found, c.expected) << c.divisor;
  }
}

}  // namespace
}  // namespace pl::simimport
