// Insulation schedule tables: header and data lines, the entries' names and
// temperature units, the header written back, the temperatures converted
// into the units line's unit, and the shipped tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/slot.h"
#include "platform/base/template_object.h"
#include "platform/fs/test_files.h"
#include "platform/ui/text_output.h"
#include "platform/units/units.h"
#include "project/config/config_in_memory.h"
#include "project/decks/flat_file_lines.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/flat_file_test_support.h"

namespace pl::flatfiles {
namespace {

constexpr unsigned long kHotInsulation = 22021;
constexpr unsigned long kColdInsulation = 22023;
constexpr const char* kUnitsF = "LM1 I-P    F";

// A data line as the card writer writes it: "|", then the pipe diameter, the
// row code and the first temperature, each right-justified in 4 columns and
// one column apart.
std::string Row(const std::string& diameter, const std::string& temperature, const std::string& code) {
  std::string line = "|";
  for (const std::string& field : {diameter, code, temperature}) {
    if (line.size() > 1) line += ' ';
    line += std::string(4 - field.size(), ' ') + field;
  }
  return line;
}

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// A slot's text; a number with units as the number, a blank and the unit.
std::string Text(CplValueObject& object, const char* slot) {
  CplSlot value;
  CplString text;
  if (object.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return "<none>";
  if (value.HasUnits() == 0) return text.str();
  std::string number = text.str();
  return number.substr(0, number.find('\n')) + " " + value.Units();
}

class InsulationFileTest : public testing::FlatFileTest {
 protected:
  void SetUp() override {
    FlatFileTest::SetUp();
    ASSERT_TRUE(pl::units::Initialize((InstallDir("TemplatesDir") / "units.txt").string()).ok());
  }
  void TearDown() override {
    pl::units::Terminate();
    FlatFileTest::TearDown();
  }

  // `text` as the table `name`, loaded by a flat file of the sample
  // scenario (or of no project).
  std::unique_ptr<CplFlatFile> Loaded(const std::string& name, const std::string& text, bool with_project = true,
                                      unsigned long class_id = kHotInsulation) {
    path_ = Put(name, text);
    auto file = std::make_unique<CplFlatFile>(0, class_id, path_.c_str(), with_project ? "P1" : nullptr,
                                              with_project ? "BaseCase" : nullptr);
    EXPECT_EQ(file->Load(), 1) << name;
    return file;
  }

  static std::vector<std::string> Entries(CplFlatFile& file) {
    CStrList names;
    file.GetEntries(names);
    return names.Texts();
  }

  static std::string Value(CplFlatFile& file, const char* entry, const char* slot) {
    const std::unique_ptr<CplProjectConfigItemInMemory> item(file.GetSpecsSet()->InstantiateEntry(entry));
    return item != nullptr ? Text(*item, slot) : "<no entry>";
  }

  // The written file's lines from its header line on.
  std::vector<std::string> Table() const {
    const std::vector<std::string> lines = SplitLines(Read(path_));
    std::vector<std::string> table;
    for (const std::string& line : lines) {
      if (IsBarLine(line)) table.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    }
    return table;
  }

  std::string path_;
};

TEST_F(InsulationFileTest, HeaderLinesNameTheTableAndLeaveNoEntry) {
  const std::string row = Row("2", "212", "1.5");
  const struct {
    std::vector<std::string> table;
    const char* identifier;
    const char* name;
    std::vector<std::string> entries;
  } cases[] = {
      {{"|C|ColdSched", row}, "C", "ColdSched", {"Item 2"}},
      {{"|+|Heavy|", row}, "+", "Heavy", {"Item 2"}},
      {{"|-|A|B|", row}, "-", "A|B", {"Item 2"}},
      {{"|C", row}, "C", "", {"Item 2"}},
      {{"|H|First", row, "|L|Second"}, "L", "Second", {"Item 2"}},
      {{row, row}, "", "", {"Item 1", "Item 2"}},
  };
  for (const auto& c : cases) {
    std::string text;
    for (const std::string& line : c.table) text += line + "\n";
    const auto file = Loaded("HOT.DAT", text);
    ASSERT_NE(file->GetSpecsSet(), nullptr) << c.table.front();
    EXPECT_EQ(Text(*file->GetSpecsSet(), "CpTableIdentifier"), c.identifier) << c.table.front();
    EXPECT_EQ(Text(*file->GetSpecsSet(), "CpTableName"), c.name) << c.table.front();
    EXPECT_EQ(Entries(*file), c.entries) << c.table.front();
  }
}

// A data row holding a capital letter of a schedule in a value is a row
// all the same: its value is refused with its line, and the table keeps
// its header.
TEST_F(InsulationFileTest, ARowHoldingAScheduleLetterIsNoHeader) {
  for (const std::string damaged : {"|   4| 4M0|   1|", "|400C| 400|   1|", "|  12  M"}) {
    const std::string text = Lines({kUnitsF, "|M|MedSched", Row("2", "212", "1.5"), damaged});
    path_ = Put("HOT.DAT", text);
    CplFlatFile file(0, kHotInsulation, path_.c_str(), "P1", "BaseCase");
    EXPECT_EQ(file.Load(), 0) << damaged;
    EXPECT_EQ(file.LoadRefusal().rfind("line 4: ", 0), 0u) << damaged << ": " << file.LoadRefusal();
    EXPECT_EQ(file.Commit(), 0) << damaged;
    EXPECT_EQ(Read(path_), text) << damaged;
  }
}

TEST_F(InsulationFileTest, RowsAreNamedByTheirLineAndTaggedWithTheTablesTemperatureUnit) {
  const auto file = Loaded("HOT.DAT", Lines({"# hot table", kUnitsF, "|H|HeavySched", Row("2", "212", "1.5"),
                                              Row("4", "400", "2"), Row("8", "600", "3")}));
  EXPECT_EQ(Entries(*file), (std::vector<std::string>{"Item 2", "Item 3", "Item 4"}));
  EXPECT_EQ(Value(*file, "Item 2", "ExInsulThicknessTemperature1"), "212 DEG F");
  EXPECT_EQ(Value(*file, "Item 4", "ExInsulPipeDiameter"), "8");
  EXPECT_EQ(Value(*file, "Item 3", "ExInsulRowCode"), "2");
  EXPECT_EQ(Text(*file->GetSpecsSet(), "GpExLibTemperatureUnits"), "DEG F");

  // Without a units line (or one naming no temperature unit) the template's
  // unit of the first temperature applies; a cold table reads the same way.
  for (const std::string& units : {std::string(), std::string("LM1 I-P    X")}) {
    const auto cold = Loaded("COLD.DAT", units + "\n|C|ColdSched\n" + Row("2", "-40", "1") + "\n", true,
                             kColdInsulation);
    EXPECT_EQ(Value(*cold, "Item 2", "ExInsulThicknessTemperature1"), "-40 DEG F") << units;
  }
}

TEST_F(InsulationFileTest, TheHeaderIsWrittenFromTheSetOrFromTheFileName) {
  const std::string row = Row("2", "212", "1.5");
  const struct {
    const char* file;
    bool with_project;
    std::string header;  // the line read
    const char* written;
  } cases[] = {
      {"HeavySched.DAT", false, "|H|Other", "|H|HeavySched"},
      {"VeryLongScheduleName.DAT", false, "|H|Other", "|H|VeryLongSc"},
      {"HEAVY.TBL", false, "|+|Other|", "|+|HEAVY.TBL"},
      {"HOT.DAT", true, "|+|Other|", "|+|Other"},
      {"HOT.DAT", true, "", "||"},
  };
  for (const auto& c : cases) {
    const auto file = Loaded(c.file, Lines({"# remark", kUnitsF}) + (c.header.empty() ? "" : c.header + "\n") + row + "\n",
                             c.with_project);
    ASSERT_EQ(file->Commit(), 1) << c.file;
    const std::vector<std::string> lines = SplitLines(Read(path_));
    ASSERT_GE(lines.size(), 5u) << c.file;
    EXPECT_EQ(lines[0], "#VERSION_NUM4299") << c.file;
    EXPECT_EQ(lines[1], "# remark") << c.file;
    EXPECT_EQ(lines[2].rfind("LM1 I-P    F", 0), 0u) << c.file;
    EXPECT_EQ(lines[3], c.written) << c.file;
    EXPECT_EQ(Table().back(), row) << c.file;
  }
}

TEST_F(InsulationFileTest, WritingConvertsTheTemperaturesIntoTheUnitsLinesUnit) {
  const std::string header = "|H|HeavySched";
  auto file = Loaded("HOT.DAT", Lines({kUnitsF, header, Row("2", "212", "1.5"), Row("4", "-40", "2")}));
  ASSERT_EQ(file->Commit(), 1);
  EXPECT_EQ(Table(), (std::vector<std::string>{header, Row("2", "212", "1.5"), Row("4", "-40", "2")}))
      << "values already in the unit stay";

  ASSERT_EQ(file->SetUOMValue("GpExLibTemperatureUnits", "C"), 1);
  ASSERT_EQ(file->Commit(), 1);
  EXPECT_EQ(Table(), (std::vector<std::string>{header, Row("2", "100", "1.5"), Row("4", "-40", "2")}));
  file = Loaded("HOT.DAT", Read(path_));
  EXPECT_EQ(Value(*file, "Item 2", "ExInsulThicknessTemperature1"), "100 DEG C");

  // A unit the units library does not know: the temperatures keep their
  // values and units, and the sink is told.
  pl::ui::ScopedTextCapture sink;
  ASSERT_EQ(file->SetUOMValue("GpExLibTemperatureUnits", "R?"), 1);
  ASSERT_EQ(file->Commit(), 1);
  EXPECT_EQ(Table(), (std::vector<std::string>{header, Row("2", "100", "1.5"), Row("4", "-40", "2")}));
  EXPECT_EQ(Value(*file, "Item 2", "ExInsulThicknessTemperature1"), "100 DEG C");
  EXPECT_NE(sink.Take().find("\"R?\""), std::string::npos);
}

TEST_F(InsulationFileTest, ShippedTablesCommitUnchangedButForTheVersion) {
  const struct {
    const char* dir_key;
    const char* name;
    unsigned long class_id;
    const char* identifier;
  } tables[] = {{"CustomExternalInsulHotSchedDir", "MedSched.DAT", kHotInsulation, "M"},
                {"CustomExternalInsulColdSchedDir", "ColdSched.DAT", kColdInsulation, "C"}};
  for (const auto& t : tables) {
    const std::string text = Read((InstallDir(t.dir_key) / t.name).string());
    ASSERT_FALSE(text.empty()) << t.name;
    const auto file = Loaded(t.name, text, true, t.class_id);
    EXPECT_EQ(file->HasVersion(), 1) << t.name;
    EXPECT_EQ(file->HasRemarks(), 1) << t.name;
    EXPECT_EQ(file->HasUOM(), 1) << t.name;
    EXPECT_EQ(Text(*file->GetSpecsSet(), "CpTableIdentifier"), t.identifier) << t.name;
    EXPECT_GE(Entries(*file).size(), 6u) << t.name;
    ASSERT_EQ(file->Commit(), 1) << t.name;
    const std::string written = Read(path_);
    EXPECT_EQ(written.substr(written.find('\n')), text.substr(text.find('\n'))) << t.name;
  }
}

// The row's fields stand where an upgraded combined insulation file writes
// a row's fields between vertical bars: numbers 4 columns wide from column
// 2, each followed by a column of text for its bar.
TEST_F(InsulationFileTest, RowCardsHoldNumbersBetweenBarColumns) {
  for (const int ip : {1, 0}) {
    CplTemplateObject row_template(8000, "External Insulation", ip, 0);
    ASSERT_EQ(row_template.IsValid(), 1);
    CStrList slots;
    row_template.GetSlots(slots, 0, 0);
    int temperatures = 0;
    long next = 2;
    for (const std::string& slot : slots.Texts()) {
      CplString first;
      if (row_template.GetSlotAttribute(slot.c_str(), "Card Pos", first) == 0) continue;
      CplString type;
      CplString length;
      ASSERT_EQ(row_template.GetSlotAttribute(slot.c_str(), "Slot Type", type), 1) << slot;
      ASSERT_EQ(row_template.GetSlotAttribute(slot.c_str(), "Data Length", length), 1) << slot;
      const bool bar = (next - 1) % 5 == 0;
      EXPECT_EQ(std::atol(first.Text()), next) << slot;
      EXPECT_EQ(std::atol(length.Text()), bar ? 1 : 4) << slot;
      if (bar) {
        EXPECT_EQ(std::atoi(type.Text()), 0) << slot;
      } else {
        EXPECT_GE(std::atoi(type.Text()), 1) << slot << ": a text could hold a capital L, M, H or C";
      }
      next += bar ? 1 : 4;
      if (slot.find("ExInsulThicknessTemperature") != std::string::npos) ++temperatures;
    }
    EXPECT_EQ(next, 2 + 5 * 21);
    EXPECT_EQ(temperatures, 19);
  }
}

}  // namespace
}  // namespace pl::flatfiles
