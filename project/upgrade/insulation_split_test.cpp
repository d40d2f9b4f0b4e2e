// The split of the combined insulation file: the golden split of a file with
// every kind of section, the units header, the numbering of the files, the
// files and records written into a scenario, and the maps rebuilt from the
// split files present.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/fs/files.h"
#include "platform/fs/test_files.h"
#include "platform/base/slot.h"
#include "platform/proplib/proplib.h"
#include "platform/units/units.h"
#include "project/config/config_in_memory.h"
#include "project/decks/flat_file_lines.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/flat_file_test_support.h"
#include "project/upgrade/insulation_split.h"

namespace pl::upgrade {
namespace {

using Names = std::vector<std::string>;

// Ends every line with "\n", the form in which the split writes its files.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

Names FileNames(const InsulationSplit& split) {
  Names names;
  for (const InsulationSplitFile& file : split.files) names.push_back(file.name);
  return names;
}

// Covers the special cases in one text: a title line that is ignored, a lower-case units option, a
// label with leading blanks, text after a section letter, a comment inside a hot section, a row
// with a blank column, and a heavy row with one value more than its template takes.
const std::string kCombined = Lines({
    "Combined insulation specifications",
    "|O|metric",
    "|D|   CS",
    "|L|LIGHT",
    "# light schedule",
    "|2|A|1|1.5|2|2.5|3|3.5|4|4.5|5|5.5|11",
    "|3|B|1| |2",
    "|M|",
    "|4|C|1|2|3|4|5|6|7|8|9|10|11|12",
    "|H|",
    "|6|D|1|2|3|4|5|6|7|8|9|10|11|12|13",
    "|C|",
    "# cold",
    "|1|2|3",
    "|E|",
    "|10|20",
});

// In the light row, 13 columns are taken and the last value, 11, is repeated seven times, which
// makes 20. The medium row takes 14 and repeats 12 seven times. The heavy row starts its values
// with the initial carried 0, repeats 10 and 11 once each and 12 four times; its thirteenth value
// has no template entry and is dropped.
TEST(InsulationSplitTest, SectionsBecomeFilesWithWidenedHotRows) {
  const InsulationSplit split = SplitInsulationSpecs(kCombined);
  // The code is padded to 5 characters and the label to 15, so the units name starts in column 21.
  const std::string header = "LM1C CS             METRIC\n";
  const std::vector<InsulationSplitFile> expected = {
      {"INSHOT01.DAT",
       header + Lines({"|+|LightSched", "# light schedule",
                       "|   2|   A|   1| 1.5|   2| 2.5|   3| 3.5|   4| 4.5|   5| 5.5|  11|  11|  11|  11|  11|  11|  11|  11|",
                       "|   3|   B|   1|   2|   2|   2|   2|   2|   2|   2|   2|"})},
      {"INSHOT02.DAT",
       header + Lines({"|+|MedSched",
                       "|   4|   C|   1|   2|   3|   4|   5|   6|   7|   8|   9|  10|  11|  12|  12|  12|  12|  12|  12|"
                       "  12|  12|"})},
      {"INSHOT03.DAT",
       header + Lines({"|+|HeavySched",
                       "|   6|   D|   0|   1|   2|   3|   4|   5|   6|   7|   8|   9|  10|  10|  11|  11|  12|  12|  12|"
                       "  12|  12|"})},
      {"INSCLD01.DAT", header + Lines({"|C|ColdSched", "# cold", "|1|2|3"})},
      {"INSEQLEN.DAT", header + Lines({"|E|EqLenSched", "|10|20"})},
  };
  Names expected_names;
  for (const InsulationSplitFile& file : expected) expected_names.push_back(file.name);
  // Must hold before the loop below, which indexes split.files by the size of `expected`.
  ASSERT_EQ(FileNames(split), expected_names);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(split.files[i].content, expected[i].content) << i;

  EXPECT_EQ(split.hot.names, (Names{"LightSched.DAT", "MedSched.DAT", "HeavySched.DAT"}));
  EXPECT_EQ(split.hot.tables, (Names{"LightSched", "MedSched", "HeavySched"}));
  EXPECT_EQ(split.hot.files, (Names{"INSHOT01.DAT", "INSHOT02.DAT", "INSHOT03.DAT"}));
  EXPECT_EQ(split.cold.names, Names{"ColdSched.DAT"});
  EXPECT_EQ(split.cold.tables, Names{"ColdSched"});
  EXPECT_EQ(split.cold.files, Names{"INSCLD01.DAT"});
}

// The cases in order: no units lines; a plain option; the last non-empty field winning, with the
// label trimmed; an option cut to "METRICXXX", which no longer equals "METRIC"; a label cut to
// nine characters; and lines without a value, which leave the defaults.
TEST(InsulationSplitTest, UnitsLinesSetTheHeaderOfEveryFile) {
  const struct {
    std::string lines;
    std::string header;
  } cases[] = {
      {"", "LM1F                I-P\n"},
      {"|O|METRIC\n", "LM1C                METRIC\n"},
      {"|O|I-P|Metric\n|D|x|  DEG F\n", "LM1C DEG F          METRIC\n"},
      {"|O|METRICXXXX\n", "LM1F                I-P\n"},
      {"|D|123456789012\n", "LM1F 123456789      I-P\n"},
      {"|O\n|D||\nnot a units line\n", "LM1F                I-P\n"},
  };
  for (const auto& c : cases) {
    // A header is written only when a section opens a file, so each case gets one empty section.
    const InsulationSplit split = SplitInsulationSpecs(c.lines + "|E|\n");
    ASSERT_EQ(split.files.size(), 1u) << c.lines;
    EXPECT_EQ(split.files[0].content, c.header + "|E|EqLenSched\n") << c.lines;
  }
}

// A cold section takes a number although its file name is fixed, so hot files after it start at
// 02. Two cold sections give the same file name twice and keep both list items. Nine sections
// before the medium one lead to the two-digit 10. An unknown letter, a small letter and a line
// without a bar open nothing.
TEST(InsulationSplitTest, HotFilesAreNumberedBySectionPlace) {
  const struct {
    std::string sections;
    Names files;
    Names cold_names;
  } cases[] = {
      {"|C|\n|L|\n|H|\n", {"INSCLD01.DAT", "INSHOT02.DAT", "INSHOT03.DAT"}, {"ColdSched.DAT"}},
      {"|C|\n|C|\n", {"INSCLD01.DAT", "INSCLD01.DAT"}, {"ColdSched.DAT", "ColdSched.DAT"}},
      {"|E|\n|E|\n|E|\n|E|\n|E|\n|E|\n|E|\n|E|\n|E|\n|M|\n",
       {"INSEQLEN.DAT", "INSEQLEN.DAT", "INSEQLEN.DAT", "INSEQLEN.DAT", "INSEQLEN.DAT", "INSEQLEN.DAT", "INSEQLEN.DAT",
        "INSEQLEN.DAT", "INSEQLEN.DAT", "INSHOT10.DAT"},
       {}},
      {"|X|\n|l|\nL\n", {}, {}},
  };
  for (const auto& c : cases) {
    const InsulationSplit split = SplitInsulationSpecs(c.sections);
    EXPECT_EQ(FileNames(split), c.files) << c.sections;
    EXPECT_EQ(split.cold.names, c.cold_names) << c.sections;
  }
}

TEST(InsulationSplitTest, RowsReadWholeAndEmptyRowsRepeatTheCarriedValue) {
  // The 600 digits are cut to four characters in the output. Both fields fall on "x" entries,
  // which carry nothing, so the seven repeated columns stay at the initial 0.
  const std::string long_row = "|" + std::string(600, '9') + "|5";
  EXPECT_EQ(ConvertHotScheduleRow(long_row, 'L'),
            "9999|   5|   0|   0|   0|   0|   0|   0|   0|");
  // Every taken column is missing here; only the seven "0" entries of the heavy template write
  // something.
  EXPECT_EQ(ConvertHotScheduleRow("", 'H'), "   0|   0|   0|   0|   0|   0|   0|");
  // Both "\r\n" and a lone "\r" end a line. The empty line after the row is a row of its own and
  // yields the seven zeros expected below.
  for (const char* text : {"|L|\r\n|1|2|3\r\n\r\n", "|L|\r|1|2|3\r\r"}) {
    const InsulationSplit split = SplitInsulationSpecs(text);
    ASSERT_EQ(split.files.size(), 1u);
    EXPECT_EQ(split.files[0].content, Lines({"LM1F                I-P", "|+|LightSched",
                                              "|   1|   2|   3|   3|   3|   3|   3|   3|   3|   3|",
                                              "|   0|   0|   0|   0|   0|   0|   0|"}));
  }
}

// Makes the scenario the current directory, because the code under test uses bare file names and
// opens "projinfo" there. The property library's state is reset before and after each test, so
// that MapCalls sees the calls of one test only.
class InsulationScenarioTest : public pl::flatfiles::testing::FlatFileTest {
 protected:
  void SetUp() override {
    FlatFileTest::SetUp();
    pl::proplib::ResetState();
    ASSERT_TRUE(pl::fs::SetCurrentDirectory(scenario_.string()).ok());
  }
  void TearDown() override {
    pl::proplib::ResetState();
    FlatFileTest::TearDown();
  }

  // Gives each map call as "class|names|tables|files" with list items joined by ";". The 18
  // characters cut off are the length of the prefix "OVRLibSetInsulMap|"; other library calls are
  // left out.
  static Names MapCalls() {
    Names maps;
    for (const std::string& call : pl::proplib::CurrentState().calls) {
      if (call.rfind("OVRLibSetInsulMap|", 0) == 0) maps.push_back(call.substr(18));
    }
    return maps;
  }
  static std::string Recorded(const char* slot) {
    CplGenericObject info(0, "projinfo", "Project Information");
    char text[1024] = {};
    return info.GetValue(slot, text, sizeof text) != 0 ? text : "<none>";
  }
  // A failed ASSERT leaves only this helper; the calling test is marked failed but runs on.
  static void Record(const char* slot, const char* value) {
    CplGenericObject info(0, "projinfo", "Project Information");
    ASSERT_EQ(info.SetValue(slot, value, 0), 1) << slot;
    info.Commit();
  }

  // As a member it is constructed before SetUp changes the directory and destroyed after TearDown.
  pl::fs::CurrentDirectoryGuard directory_;
};

// Compares the files on disk with the text form of the split, then checks that the combined file
// itself is left unchanged. The maps carry the INSHOT and INSCLD names, which none of the recorded
// slots hold.
TEST_F(InsulationScenarioTest, SplitWritesTheFilesRecordsThemAndSetsTheMaps) {
  const std::string combined = Put("INSSPC.DAT", kCombined);
  EXPECT_EQ(ReadSplitInsulFiles(combined.c_str()), 1);

  const InsulationSplit split = SplitInsulationSpecs(kCombined);
  for (const InsulationSplitFile& file : split.files) {
    EXPECT_EQ(Read((scenario_ / file.name).string()), file.content) << file.name;
  }
  EXPECT_EQ(Read(combined), kCombined);
  EXPECT_EQ(Recorded("Hot Insulation File"), "LightSched.DAT\nMedSched.DAT\nHeavySched.DAT");
  EXPECT_EQ(Recorded("Hot Schedule Tables"), "LightSched\nMedSched\nHeavySched");
  EXPECT_EQ(Recorded("Cold Insulation File"), "ColdSched.DAT");
  EXPECT_EQ(Recorded("Cold Schedule Tables"), "ColdSched");
  EXPECT_EQ(Recorded("Insulation File"), "EqLenSched.DAT");
  // The hot map is set before the cold one, and the comparison depends on that order.
  EXPECT_EQ(MapCalls(), (Names{"22021|LightSched.DAT;MedSched.DAT;HeavySched.DAT|LightSched;MedSched;HeavySched|"
                               "INSHOT01.DAT;INSHOT02.DAT;INSHOT03.DAT",
                               "22023|ColdSched.DAT|ColdSched|INSCLD01.DAT"}));
}

// No "INSSPC.DAT" was put into the scenario. The call still returns 1, records an empty list
// rather than leaving the slot unset, and sets both maps with empty lists.
TEST_F(InsulationScenarioTest, AnUnreadableCombinedFileGivesEmptyRecordsAndMaps) {
  EXPECT_EQ(ReadSplitInsulFiles((scenario_ / "INSSPC.DAT").string().c_str()), 1);
  EXPECT_EQ(Recorded("Hot Insulation File"), "");
  EXPECT_EQ(MapCalls(), (Names{"22021|||", "22023|||"}));
}

// The recorded display names differ from the table names, which shows that the map takes them from
// the record. File 02 is missing and file 04 holds a table that is not recorded, so neither adds
// an item. File 12 lies beyond the number of recorded tables and is still found; its table comes
// last because the files are probed by number.
TEST_F(InsulationScenarioTest, MapsAreRebuiltFromTheSplitFilesPresent) {
  Record("Hot Insulation File", "Light\nMedium\nHeavy");
  Record("Hot Schedule Tables", "LightSched\nMedSched\nHeavySched");
  Put("INSHOT01.DAT", Lines({"LM1F                I-P", "|+|LightSched", "|        1     200       1"}));
  Put("INSHOT03.DAT", Lines({"LM1F                I-P", "|+|HeavySched", "|        1     200       1"}));
  Put("INSHOT04.DAT", Lines({"LM1F                I-P", "|+|Unlisted", "|        1     200       1"}));
  Put("INSHOT12.DAT", Lines({"LM1F                I-P", "|+|MedSched", "|        1     200       1"}));

  EXPECT_EQ(SetInternalMapForInsulation(22021, 0, "P1", "BaseCase", scenario_.string().c_str()), 1);
  EXPECT_EQ(MapCalls(), Names{"22021|Light;Heavy;Medium|LightSched;HeavySched;MedSched|"
                              "INSHOT01.DAT;INSHOT03.DAT;INSHOT12.DAT"});
}

// The first call finds no recorded tables and returns 0 without setting a map, so the list of
// calls at the end holds only the second one. There the table name stands in the file position as
// well, although no such file was put into the scenario.
TEST_F(InsulationScenarioTest, SteelGetsItsTablesTwiceAndNeedsThem) {
  EXPECT_EQ(SetInternalMapForInsulation(22018, 0, "P1", "BaseCase", scenario_.string().c_str()), 0);
  Record("Steel Material File", "[STLMAT].DAT");
  Record("Steel Tables", "STLMAT01");
  EXPECT_EQ(SetInternalMapForInsulation(22018, 0, "P1", "BaseCase", scenario_.string().c_str()), 1);
  EXPECT_EQ(MapCalls(), Names{"22018|[STLMAT].DAT|STLMAT01|STLMAT01"});
}

TEST_F(InsulationScenarioTest, WithoutProjectInformationNothingIsMapped) {
  // Moves from the scenario to its base directory, where opening "projinfo" fails, so the call
  // returns 0 before reading any list.
  ASSERT_TRUE(pl::fs::SetCurrentDirectory(dir_.string()).ok());
  EXPECT_EQ(SetInternalMapForInsulation(22021, 0, "P1", "BaseCase", dir_.string().c_str()), 0);
  EXPECT_EQ(MapCalls(), Names{});
}

// The fields a split row carries between its vertical bars, trimmed.
Names BarredFields(const std::string& row) {
  Names fields;
  // Starts after the leading bar. A row that ends in a bar gives no empty field at the end,
  // because `start` then equals the row's size; a last field without a bar is taken to the end of
  // the row.
  std::size_t start = 1;
  for (std::size_t bar = row.find('|', start); start < row.size(); bar = row.find('|', start)) {
    std::string field = row.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    // A field of blanks only becomes empty, since find_first_not_of then gives npos and the whole
    // text is erased.
    field.erase(0, field.find_first_not_of(' '));
    fields.push_back(field);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return fields;
}

// A row's slots in card order.
Names RowSlots() {
  // Two key slots and 19 temperatures make 21, the column count of a full medium or heavy row; a
  // full light row has 20 and leaves the last slot empty.
  Names slots = {"ExInsulPipeDiameter", "ExInsulRowCode"};
  for (int i = 1; i <= 19; ++i) slots.push_back("ExInsulThicknessTemperature" + std::to_string(i));
  return slots;
}

// The number an entry holds under `slot` as text, without its unit; empty
// when it holds none.
std::string NumberOf(CplProjectConfigItemInMemory& entry, const std::string& slot) {
  CplSlot value;
  CplString text;
  if (entry.GetValue(slot.c_str(), value) == 0 || value.GetValue(text) == 0) return "";
  const std::string number = text.str();
  // Only the part before the first newline is compared; text without a newline is kept whole.
  return number.substr(0, number.find('\n'));
}

// The bar lines of an insulation file, trailing blanks dropped.
Names TableLines(const std::string& text) {
  // The "|+|" or "|C|" line that names the table is a bar line too and comes first, so the data
  // rows start at index 1.
  Names table;
  for (const std::string& line : pl::flatfiles::SplitLines(text)) {
    if (pl::flatfiles::IsBarLine(line)) table.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
  }
  return table;
}

class SplitFilesLoadTest : public InsulationScenarioTest {
 protected:
  // A fatal failure in the base SetUp returns only from that function, so the units are still
  // initialized here, but GoogleTest then skips the test body.
  void SetUp() override {
    InsulationScenarioTest::SetUp();
    ASSERT_TRUE(pl::units::Initialize((InstallDir("TemplatesDir") / "units.txt").string()).ok());
  }
  // Undoes the set-up in reverse order, the units first.
  void TearDown() override {
    pl::units::Terminate();
    InsulationScenarioTest::TearDown();
  }
};

// Every hot and cold file the split writes loads as an insulation flat file
// of its class, each row an entry holding the columns the split wrote, and a
// commit writes the header and rows back unchanged (the version, remark and
// units lines before them are the flat-file writer's own).
TEST_F(SplitFilesLoadTest, SplitFilesLoadEveryColumnAndWriteThemBack) {
  // No hot value is wider than four characters, so none is cut. In the light row "|2|2|150| |350"
  // the gap closes, which gives 150, 350 and seven more 350s, 11 columns in all. The heavy row has
  // 13 temperatures, of which the template takes 12, so 1800 does not appear.
  const std::string sections = Lines({
      "|L|",
      "# light schedule",
      "|1|1|200|400|600|800|1000|1200|1300|1400|1500|1600|1650",
      "|2|2|150| |350",
      "|1.5|12|-20",
      "|M|",
      "|   4|   3| 250| 450| 650| 850|1050|1250|1275|1300|1325|1350|1375|1400",
      "|H|",
      "|24|9|0|300|500|700|900|1100|1200|1300|1400|1500|1600|1700|1800",
      "|C|",
      "# cold",
      "|   1|   1|  40|   0| -40| -40| -80| -80|-150|-150|-320|",
      "|  24|   9|  40|  40| 4.5|-320|",
      "|E|",
      "|10|20",
  });
  const struct {
    const char* units;
    const char* header;
  } systems[] = {{"|O|METRIC\n|D|   CS\n", "LM1C CS             METRIC"}, {"", "LM1F                I-P"}};
  // The second round writes the same file names again, with the other units header.
  for (const auto& system : systems) {
    const InsulationSplit split = SplitInsulationSpecs(system.units + sections);
    ASSERT_EQ(FileNames(split),
              (Names{"INSHOT01.DAT", "INSHOT02.DAT", "INSHOT03.DAT", "INSCLD01.DAT", "INSEQLEN.DAT"}));
    for (const InsulationSplitFile& written : split.files) {
      const bool hot = written.name.starts_with("INSHOT");
      // The equivalent-length file belongs to neither class and is not loaded.
      if (!hot && !written.name.starts_with("INSCLD")) continue;
      const std::string where = std::string(system.header) + " " + written.name;
      ASSERT_TRUE(written.content.starts_with(std::string(system.header) + "\n")) << where;
      const std::string path = Put(written.name, written.content);
      CplFlatFile file(0, hot ? 22021 : 22023, path.c_str(), "P1", "BaseCase");
      ASSERT_EQ(file.Load(), 1) << where << ": " << file.LoadRefusal();
      ASSERT_NE(file.GetSpecsSet(), nullptr) << where;

      const Names table = TableLines(written.content);
      CStrList entries;
      file.GetEntries(entries);
      // The line naming the table yields no entry, hence the one added.
      EXPECT_EQ(entries.Texts().size() + 1, table.size()) << where << ": one header line, every row an entry";
      for (std::size_t j = 1; j < table.size(); ++j) {
        // Entry numbers count the table line as 1, so the first data row, table[1], is "Item 2".
        const std::string entry = "Item " + std::to_string(j + 1);
        const std::unique_ptr<CplProjectConfigItemInMemory> row(file.GetSpecsSet()->InstantiateEntry(entry.c_str()));
        ASSERT_NE(row, nullptr) << where << " " << entry;
        const Names fields = BarredFields(table[j]);
        const Names slots = RowSlots();
        // The loop below runs over the slots, so a column beyond the last slot would otherwise go
        // unchecked.
        ASSERT_LE(fields.size(), slots.size()) << table[j];
        for (std::size_t k = 0; k < slots.size(); ++k) {
          // Slots past the end of the row must be empty: "|1.5|12|-20" fills ten of the 21, and
          // the other eleven are expected to hold nothing.
          const std::string expected = k < fields.size() ? fields[k] : "";
          EXPECT_EQ(NumberOf(*row, slots[k]), expected) << where << " " << table[j] << " " << slots[k];
        }
      }

      ASSERT_EQ(file.Commit(), 1) << where;
      // Read back from disk after the commit; only the bar lines are compared, without their
      // trailing blanks.
      EXPECT_EQ(TableLines(Read(path)), table) << where;
    }
  }
}

}  // namespace
}  // namespace pl::upgrade
