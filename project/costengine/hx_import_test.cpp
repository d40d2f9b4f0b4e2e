/*
 * Runs the exchanger-design import from end to end on files in a temporary installation and checks
 * what ends up in the case file. The fixture puts the maps and directories in place; a test then
 * writes a result file, names it in a block through WriteCase, runs Import and reads the slots
 * back with Slot. That order matters, because Import closes the block before Slot opens the same
 * case file with an object of its own. The refusal tests first import good values, so that a
 * partial write would show as a change.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/fs/test_files.h"
#include "platform/ui/box_recorder.h"
#include "project/core/class_ids.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/hx_test_maps.h"
#include "project/objecttree/sim_case.h"
#include "project/testing/home_test.h"
#include "project/testing/template_source.h"

namespace {

using pl::costengine::testing::kMaterialMap;
using pl::costengine::testing::kSizingMap;

// Surrounds the fields under test with decoys. Another application carries TEMA type AES, and the
// program's own input group has a ShellID of 1 m. Reading the first would leave the tube length
// undoubled, and reading the second would give a shell diameter other than 2.5. The name "xdes
// 7.2" also has to be matched by the block's program "XDES", in spite of its case and version.
std::string ResultFile(const std::string& tema, const std::string& fields) {
  return R"(<?xml version="1.0"?>
<HTEdata>
  <application name="OTHER"><scalars type="results"><f name="TEMAType"><value>AES</value></f></scalars></application>
  <application name="xdes 7.2">
    <scalars type="input"><f name="ShellID"><value>1</value><uom>m</uom></f></scalars>
    <scalars type="results">
      <f name="TEMAType"><value>)" +
         tema + "</value></f>\n" + fields + R"(
    </scalars>
  </application>
</HTEdata>
)";
}

// Holds fields for the different conversion rules. The tests edit this text by searching it, so
// its order counts: the first ">3<" must be the tube length, although FrontHead holds 3 too, and
// TubeMtl must stay last, because one test cuts the text off where it begins.
constexpr const char* kAllFields = R"(
      <f name="tube length"><value>3</value><uom>m</uom></f>
      <!-- a comment among the fields -->
      <f name="ShellID"><value>2500</value><uom>mm</uom></f>
      <f name="BaffleCut"><value> 25 % </value><uom>None</uom></f>
      <f name="Fouling"><value>0.0002</value><uom>m2K/W</uom></f>
      <f name="Remarks"><value></value><uom>m</uom></f>
      <f name="FrontHead"><value>3</value></f>
      <f name="ShlCylMtl"><value>5</value></f>
      <f name="TubeMtl"><value>7</value></f>)";

class HxImportTest : public pl::project::testing::HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    const auto program = MakeInstallDir("WorkingDir", "working");
    pl::fs::testing::PutFile(program / "SizingHxMap.xml", kSizingMap);
    pl::fs::testing::PutFile(program / "QXRMatMap.xml", kMaterialMap);
    // The last two directory names must be the project and scenario that Import passes on, "P1"
    // and "BaseCase".
    scenario_ = MakeInstallDir("ProjectsDir", "cache") / "P1" / "BaseCase";
    results_ = dir_ / "results";
    std::filesystem::create_directories(scenario_);
    std::filesystem::create_directories(results_);
  }

  // Writes the case "proc" with the block HX1 naming `file` and the case's
  // simulator.
  void WriteCase(const std::string& file, const char* simulator) {
    pl::testing::WriteTextObject(scenario_ / "proc", "proc", {});
    // The simulator stored here decides where a bare file name is looked up; the PL_SIMULATOR_B
    // that Import hands to the case does not override it.
    pl::testing::WriteTextObject(scenario_ / "proc", "PELORIN sizer options", {{"source type", simulator}});
    // Writing over an existing case sets just the slots listed and keeps the others, so values
    // from an earlier import survive a second WriteCase. The refusal tests depend on that.
    pl::testing::WriteTextObject(scenario_ / "proc", "HX1",
                                 {{"__CLASS_ID__", "405"}, {"QXRProgram", "XDES"}, {"QXRFileName", file}, {"Not Reported", "kept"}});
  }

  int Import() {
    CplSimCase sim_case(0, "", "P1", "BaseCase", 0, PL_SIMULATOR_B);
    EXPECT_EQ(sim_case.IsValid(), 1);
    CplSimCaseObject block("HX1", pl::classes::kProcessBlockClass, sim_case, 0);
    EXPECT_EQ(block.IsValid(), 1);
    const int result = CplAppTasks::hx_get_zomf_info(block, "P1", "BaseCase");
    // Closed here so that the file is complete and free before Slot opens it again.
    block.CloseFile(1);
    return result;
  }

  // Gives every kind of value as a list, so one comparison serves them all: a plain text becomes a
  // list of one, and an absent slot becomes "<missing>", which differs from a slot holding an
  // empty text. A list of one text and a plain text therefore look alike here.
  std::vector<std::string> Slot(const char* slot) {
    CplGenericObject block(0, (scenario_ / "proc").c_str(), "HX1");
    CplSlot value;
    if (block.GetValue(slot, value) == 0) return {"<missing>"};
    if (value.IsList() == 0) return {value.Text() != nullptr ? value.Text() : "<not a text>"};
    return value.List().Texts();
  }

  std::filesystem::path scenario_;
  std::filesystem::path results_;
};

TEST_F(HxImportTest, FieldsBecomeSlotsByTheirRules) {
  const std::string result = ResultFile("BEU", kAllFields);
  pl::fs::testing::PutFile(results_ / "r.xml", result);
  WriteCase((results_ / "r.xml").string(), "Velora TRELIX");
  EXPECT_EQ(Import(), 1);

  // A converted number is stored as two texts, the value and its unit: 2500 mm divided by 1000
  // gives "2.5" and "M", and 3 m divided by 1 and doubled gives "6" and "M". Fouling keeps its
  // second text even though the unit is empty. Remarks is a numeric row too, but a blank value
  // skips the conversion, so no unit follows.
  const struct {
    const char* slot;
    std::vector<std::string> texts;
  } cases[] = {
      {"Tube Length", {"6", "M"}},          // converted by 1, doubled for the U-tube bundle
      {"Shell Diameter", {"2.5", "M"}},     // 2500 mm
      {"Baffle Cut", {"25 %"}},             // "None": the text as read
      {"Fouling", {"2e-04", ""}},           // no such unit category: unconverted
      {"Remarks", {""}},                    // an empty value: one empty text
      {"Not Reported", {"kept"}},           // not among the results: left as it was
      {"Front Head", {"C"}},
      {"Shell Material", {"?"}},            // designator 5 has no plate material
      {"Tube Material", {"ADM"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Slot(c.slot), c.texts) << c.slot;

  // The result file is read in place: unchanged, and nothing beside it.
  EXPECT_EQ(pl::fs::testing::GetFile(results_ / "r.xml"), result);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(results_), {}), 1);
}

// The import overwrites its answer at each mapping row, so the last row alone decides it. "Not
// Reported" is missing from the results in the test above as well, yet the answer there is 1
// because Tube Material comes later and is found. Here the cut removes just that last field, and
// ResultFile still closes the elements, so the file stays whole.
TEST_F(HxImportTest, TheAnswerIsWhetherTheMapsLastFieldWasAmongTheResults) {
  const std::string fields = kAllFields;
  pl::fs::testing::PutFile(results_ / "r.xml", ResultFile("BEU", fields.substr(0, fields.find("<f name=\"TubeMtl\""))));
  WriteCase((results_ / "r.xml").string(), "Velora TRELIX");
  EXPECT_EQ(Import(), 0);
  EXPECT_EQ(Slot("Tube Length"), (std::vector<std::string>{"6", "M"})) << "the fields found are written";
  EXPECT_EQ(Slot("Tube Material"), std::vector<std::string>{"<missing>"});
}

// Each case is refused before the import reaches its write loop. No import has succeeded on this
// block, so "<missing>" proves that no slot was even created.
TEST_F(HxImportTest, NothingIsWrittenWithoutAUsableTemaTypeOrResults) {
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"TEMA type with D", ResultFile("DEU", kAllFields)},
      {"empty TEMA type", ResultFile("", kAllFields)},
      {"malformed", ResultFile("BEU", kAllFields).substr(0, 200)},
      {"no results group", R"(<HTEdata><application name="XDES"><scalars type="input">
          <f name="TEMAType"><value>BEU</value></f></scalars></application></HTEdata>)"},
      {"no application of the program", R"(<HTEdata><application name="XDEZ"/></HTEdata>)"},
  };
  for (const auto& c : cases) {
    pl::fs::testing::PutFile(results_ / "case.XML", c.content);
    WriteCase((results_ / "case.XML").string(), "Velora TRELIX");
    EXPECT_EQ(Import(), 0) << c.what;
    EXPECT_EQ(Slot("Tube Length"), std::vector<std::string>{"<missing>"}) << c.what;
    EXPECT_EQ(pl::fs::testing::GetFile(results_ / "case.XML"), c.content) << c.what;
  }
  WriteCase((results_ / "none.xml").string(), "Velora TRELIX");
  EXPECT_EQ(Import(), 0);
}

TEST_F(HxImportTest, ABareFileNameOfSimulatorAIsBesideItsInputFile) {
  pl::fs::testing::PutFile(results_ / "r.xml", ResultFile("AES", kAllFields));
  // Only the directory of the input file is used, so model.bkp itself is never created.
  pl::testing::WriteTextObject(scenario_ / "projinfo", "Project Information",
                               {{"Input File", (results_ / "model.bkp").string()}});
  WriteCase("r.xml", "VELORAX");
  EXPECT_EQ(Import(), 1);
  EXPECT_EQ(Slot("Tube Length"), (std::vector<std::string>{"3", "M"})) << "not doubled without a U";

  // An input file without a directory gives no result file.
  pl::testing::WriteTextObject(scenario_ / "projinfo", "Project Information", {{"Input File", "model.bkp"}});
  WriteCase("r.xml", "VELORAX");
  // Replaces the "3" of the first import, since a second import that wrongly went through would
  // write the same "3" again and go unnoticed.
  pl::testing::WriteTextObject(scenario_ / "proc", "HX1", {{"Tube Length", "old"}});
  EXPECT_EQ(Import(), 0);
  EXPECT_EQ(Slot("Tube Length"), std::vector<std::string>{"old"});
}

// Each refusal is said with its reason, and the values of the import before
// stay as they were.
TEST_F(HxImportTest, ARefusedResultFileIsSaidWithItsReasonAndChangesNothing) {
  pl::fs::testing::PutFile(results_ / "r.xml", ResultFile("BEU", kAllFields));
  WriteCase((results_ / "r.xml").string(), "Velora TRELIX");
  ASSERT_EQ(Import(), 1);
  const std::filesystem::path map = dir_ / "working" / "SizingHxMap.xml";
  // Changes the tube length, the first ">3<" in the text, to a number beyond the range of a
  // double.
  const std::string huge_value = std::string(kAllFields).replace(std::string(kAllFields).find(">3<"), 3, ">1e999<");
  const struct {
    const char* what;
    std::string file;
    const char* reason;
  } cases[] = {
      {"missing", "missing.xml", "missing.xml"},
      {"truncated", "truncated.xml", "truncated.xml"},
      {"garbage", "garbage.xml", "garbage.xml"},
      {"too large", "large.xml", "large.xml"},
      {"a pipe", "fifo.xml", "fifo.xml"},
      {"a directory", "dir.xml", "dir.xml"},
      {"a number out of range", "huge.xml", "1e999"},
      {"a damaged sizing map", "r.xml", "sizing map"},
  };
  pl::fs::testing::PutFile(results_ / "truncated.xml", ResultFile("BEU", kAllFields).substr(0, 300));
  pl::fs::testing::PutFile(results_ / "garbage.xml", std::string("\x01\xff<<not xml"));
  pl::fs::testing::PutFile(results_ / "huge.xml", ResultFile("BEU", huge_value));
  pl::fs::testing::PutFile(results_ / "large.xml", "");
  // Sets the length to 200 MiB (200 << 20 bytes) without writing that much content.
  std::filesystem::resize_file(results_ / "large.xml", std::uintmax_t{200} << 20);
  // Opening a pipe for reading normally waits for a writer, and there is none here, so an import
  // that simply opened it would hang the test.
  ASSERT_EQ(::mkfifo((results_ / "fifo.xml").c_str(), 0600), 0);
  std::filesystem::create_directories(results_ / "dir.xml");
  for (const auto& c : cases) {
    // The map is replaced by a directory only for the last case. The huge number needs a readable
    // map to reach its conversion, so breaking the map earlier would change the reason given
    // there.
    if (std::string(c.reason) == "sizing map") {
      std::filesystem::remove(map);
      std::filesystem::create_directories(map);
    }
    // A new recorder for each case, so that the count of one box covers this import alone.
    pl::ui::ScopedBoxRecorder boxes;
    WriteCase((results_ / c.file).string(), "Velora TRELIX");
    EXPECT_EQ(Import(), 0) << c.what;
    ASSERT_EQ(boxes.boxes().size(), 1u) << c.what;
    EXPECT_NE(boxes.boxes()[0].text.find(c.reason), std::string::npos) << c.what << ": " << boxes.boxes()[0].text;
    EXPECT_EQ(Slot("Tube Length"), (std::vector<std::string>{"6", "M"})) << c.what;
  }
}

// A numeric value that holds no number a value keeps is refused even when
// it stands after fields that convert: nothing is written, the values
// converted before it included.
TEST_F(HxImportTest, AValueThatHoldsNoNumberRefusesTheFileAfterGoodValues) {
  pl::fs::testing::PutFile(results_ / "r.xml", ResultFile("BEU", kAllFields));
  WriteCase((results_ / "r.xml").string(), "Velora TRELIX");
  ASSERT_EQ(Import(), 1);
  std::string other_values = kAllFields;
  // Other good values than those already stored: if the fields before the bad one were written,
  // the slots would read 8 and 3 instead of 6 and 2.5.
  other_values.replace(other_values.find(">3<"), 3, ">4<").replace(other_values.find(">2500<"), 6, ">3000<");
  // Apart from "ABCD", these are texts that strtod would accept in whole or in part: "10x" as 10,
  // "0x1F" as 31, "1e999" as an infinity.
  for (const std::string bad : {"1e999", "inf", "nan", "-inf", "0x1F", "10x", "ABCD"}) {
    std::string fields = other_values;
    // Fouling comes after the tube length and shell diameter in the map, so both have been
    // converted by the time this value is refused.
    fields.replace(fields.find(">0.0002<"), 8, ">" + bad + "<");
    pl::fs::testing::PutFile(results_ / "bad.xml", ResultFile("BEU", fields));
    pl::ui::ScopedBoxRecorder boxes;
    WriteCase((results_ / "bad.xml").string(), "Velora TRELIX");
    EXPECT_EQ(Import(), 0) << bad;
    ASSERT_EQ(boxes.boxes().size(), 1u) << bad;
    // The import's own words name the field, and the number reader's message that follows begins
    // with the quoted value.
    EXPECT_NE(boxes.boxes()[0].text.find("\"Fouling\" \"" + bad + "\""), std::string::npos)
        << bad << ": " << boxes.boxes()[0].text;
    EXPECT_EQ(Slot("Tube Length"), (std::vector<std::string>{"6", "M"})) << bad;
    EXPECT_EQ(Slot("Shell Diameter"), (std::vector<std::string>{"2.5", "M"})) << bad;
  }
}

}  // namespace
