/*
 * Runs whole decks through ProcessProjectCardUsingGroups and checks what reaches the object file,
 * the message boxes and the text output. The first fixture writes small templates of its own, so
 * the columns a test lays out with Card can be compared with the slots given here; the second uses
 * the installed templates and a deck made by the ZP converter. Recorders, captures and the field
 * watch have to stand before the call whose boxes, text or faults they catch. The count of values
 * written is shared by the whole process, so tests compare it with a reading taken beforehand.
 */
#include "project/decks/project_card_groups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/odb.h"
#include "platform/base/value_slot.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/object_file.h"
#include "platform/objstore/open_files.h"
#include "platform/ui/box_recorder.h"
#include "platform/ui/text_output.h"
#include "project/decks/card_line_matching.h"
#include "project/decks/convert/deck_converters.h"
#include "project/decks/number_field_watch.h"
#include "project/templates/cpl_template_list.h"
#include "project/testing/home_test.h"
#include "project/testing/source_tree.h"
#include "project/testing/template_source.h"

namespace {

using pl::testing::TemplateSlot;

// A template slot cut from columns `pos` to `pos` + `length` - 1 of the card numbered `card`:
// position 10 with length 4 takes columns 10-13, where the decks lay "1000". In these templates
// type 0 goes with texts, 1 with whole numbers and 2 with decimals.
TemplateSlot Field(const char* name, int card, int pos, int length, int type) {
  return {name,
          {{"Card Number", std::to_string(card)},
           {"Card Pos", std::to_string(pos)},
           {"Data Length", std::to_string(length)},
           {"Slot Type", std::to_string(type)}}};
}

// Like Field, but the slot is tied to a unit type instead of a card number. The M2 card of the big
// deck has " 1" at column 4, "YD" at 7 and "3.0" at 15, the last two being the positions given to
// the slots of unit type 1.
TemplateSlot UnitField(const char* name, int unit_type, int pos, int length, int type) {
  return {name,
          {{"Unit Type ID", std::to_string(unit_type)},
           {"Card Pos", std::to_string(pos)},
           {"Data Length", std::to_string(length)},
           {"Slot Type", std::to_string(type)}}};
}

// Lays `pieces` (column, text) over a line of blanks.
std::string Card(const std::vector<std::pair<int, std::string>>& pieces) {
  // Columns count from 1, so a column of 0 would wrap around in the unsigned sum. {1, "T 1"} and
  // {7, "US"} end at columns 3 and 8 and give "T 1   US".
  std::string line;
  for (const auto& [column, text] : pieces) {
    const std::size_t end = column - 1 + text.size();
    // The line only grows: pieces may come in any column order, and a later piece overwrites an
    // earlier one where they overlap.
    if (line.size() < end) line.resize(end, ' ');
    line.replace(column - 1, text.size(), text);
  }
  return line;
}

// Gives each test a templates directory holding just the objects named in SetUp, so the expected
// groups do not depend on the installed templates. Dump and Golden turn the resulting file and the
// stored expectation into texts that can be compared as a whole.
class ProjectCardGroupsTest : public pl::project::testing::HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    const std::filesystem::path templates = MakeInstallDir("TemplatesDir", "test-templates");
    // The templates the deck below names, each describing the first entry
    // set of its card where the card carries several.
    const std::vector<std::pair<std::string, std::vector<TemplateSlot>>> objects = {
        {"T Cards", {Field("GpTitle", 1, 7, 20, 0), Field("GpCountry", 2, 7, 2, 0)}},
        {"Account Definition", {Field("AcNumber", 1, 10, 4, 1), Field("AcName", 1, 15, 20, 0)}},
        {"Account Allocation", {Field("AlNumber", 1, 10, 4, 1), Field("AlShare", 1, 15, 6, 2)}},
        {"Contract Description",
         {Field("CdNumber", 1, 5, 2, 1), Field("CdName", 1, 11, 20, 0), Field("CdContractor", 2, 11, 20, 0),
          Field("CdType", 3, 11, 10, 0)}},
        {"Power Distribution Unit Substation", {Field("PdId", 1, 15, 4, 1)}},
        {"Power Distribution Transmission Line", {Field("PdLength", 1, 15, 6, 2)}},
        {"Material Index", {Field("MiCode", 1, 9, 4, 0), Field("MiIndex", 1, 13, 6, 2), Field("MiLast", 1, 76, 6, 0)}},
        {"Location Index", {Field("LiCode", 1, 9, 4, 0), Field("LiIndex", 1, 13, 6, 2)}},
        {"Special Units", {Field("UmTemperature", 1, 11, 8, 0)}},
        {"Length and Area",
         {{"Title", {{"Unit Type ID", "1"}, {"Card Pos", "1"}, {"Data Length", "3"}, {"Slot Type", "0"}}},
          UnitField("UmNewUnitLength1", 1, 7, 8, 0), UnitField("UmLengthConversion1", 1, 15, 6, 2)}},
        {"Area Modules", {Field("ArModule", 2, 11, 10, 0)}},
        {"Process Control Center", {Field("PcName", 1, 7, 8, 0)}},
    };
    for (const auto& [name, slots] : objects) pl::testing::WriteMainTemplate(templates, true, name, slots);
  }

  // Every object of `path` with its slots and their values, in file order.
  static std::string Dump(const std::filesystem::path& path) {
    // The file is read here through the object store directly, so the library's open files are
    // closed first.
    EXPECT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
    // CplODB is given the path without an extension; the file on disk carries ".aee".
    auto opened = pl::objstore::ObjectFile::Open(path.string() + ".aee");
    EXPECT_TRUE(opened.ok()) << path;
    if (!opened.ok()) return {};
    pl::objstore::ObjectFile& file = **opened;
    std::ostringstream dump;
    auto objects = file.ObjectNames();
    EXPECT_TRUE(objects.ok());
    for (const std::string& object : *objects) {
      dump << object << "\n";
      auto slots = file.Slots(object);
      EXPECT_TRUE(slots.ok()) << object;
      for (const auto& slot : *slots) {
        dump << "  " << slot.name;
        // A slot without a value is listed by its name alone, which keeps it apart from one that
        // holds a text.
        if (!slot.value.text.empty()) dump << " = " << slot.value.text;
        dump << "\n";
        auto facets = file.Facets(object, slot.name);
        EXPECT_TRUE(facets.ok()) << object << " / " << slot.name;
        for (const auto& facet : *facets) dump << "    " << facet.name << " = \"" << facet.value.text << "\"\n";
      }
    }
    return dump.str();
  }

  // Read in binary so that line ends are compared as stored. A file that cannot be opened gives an
  // empty text, and the comparison then fails and prints the actual one.
  static std::string Golden(const char* name) {
    std::ifstream in(pl::project::testing::SourceTree() / "project/decks/testdata" / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // No test names it; it lives from before SetUp until the fixture is destroyed, and so around
  // each grouping run.
  CplTemplateList templates_;
};

TEST_F(ProjectCardGroupsTest, ADeckOfEveryKindOfCardFillsItsGroupObjects) {
  // The last piece starts at column 76 and has six characters, so it ends at column 81, one past
  // an 80-column card; MiLast covers exactly columns 76-81.
  const std::string x2 = Card({{1, "X2"}, {9, "MAT1"}, {13, "1.05"}, {76, "LAST81"}});
  ASSERT_EQ(x2.size(), 81u);
  // Groups are left and taken up again (a second "T 1" after "T 2", an A1 after the A2), which
  // shows where a new numbered object begins. Some cards carry two entry sets: A1 at columns 10
  // and 45, 35 apart, A2 at 10 and 27, 17 apart. One card ends in a carriage return, which
  // GroupCards drops, and the X2 card has blanks after column 81.
  const std::vector<std::string> deck = {
      "PCOST  HEADER",
      Card({{1, "T 1"}, {7, "FIRST PROJECT"}}),
      Card({{1, "T 2"}, {7, "US"}}) + "\r",
      Card({{1, "T 1"}, {7, "SECOND PROJECT"}}),
      Card({{1, "A1"}, {10, "1000"}, {15, "SITE WORK"}, {45, "2000"}, {50, "PIPING"}}),
      Card({{1, "A1"}, {10, "3000"}, {15, "STEEL"}}),
      Card({{1, "A2"}, {10, "1000"}, {15, "0.5"}, {27, "2000"}, {32, "0.25"}}),
      Card({{1, "A1"}, {10, "4000"}, {15, "PAINT"}}),
      Card({{1, "CD1 07"}, {11, "MAIN CONTRACT"}}),
      Card({{1, "CD2"}, {11, "ACME BUILDERS"}}),
      Card({{1, "CD3"}, {11, "LUMP SUM"}}),
      Card({{1, "PD"}, {10, "UNIT"}, {15, "11"}}),
      Card({{1, "PD"}, {10, "UNIT"}, {15, "12"}}),
      Card({{1, "PD"}, {10, "L"}, {15, "1.5"}}),
      Card({{1, "PD"}, {10, "L"}, {15, "2.5"}}),
      x2 + "   ",
      Card({{1, "X4"}, {9, "LOC1"}, {13, "1.1"}, {26, "LOC2"}, {30, "1.2"}}),
      Card({{1, "M1"}, {11, "F"}}),
      Card({{1, "M2"}, {4, " 1"}, {7, "YD"}, {15, "3.0"}, {23, "49"}, {26, "XX"}}),
      "Q  COMPONENT",
      "",
      "A3 ODD",
      "CX",
      "DX",
      "EX",
      "U11MOD3",
      "U12",
      Card({{1, "PC CTL"}, {7, "UNKNOWN"}, {16, "OTHER"}}),
  };
  CStrList cards;
  for (const std::string& card : deck) cards.Append(card.c_str());
  const std::filesystem::path path = dir_ / "GROUPS";
  pl::ui::ScopedBoxRecorder boxes;
  pl::ui::ScopedTextCapture output;
  const std::uint32_t before = pl::decks::ValuesWrittenToGroupEntries();
  {
    // The inner block ends the life of the CplODB before Dump opens the same file.
    CplODB file(1, path.c_str(), 1);
    ASSERT_EQ(file.IsValid(), 1);
    ASSERT_EQ(file.Open(1), 1);
    EXPECT_EQ(ProcessProjectCardUsingGroups(&cards, &file, 1), 1);
    file.Close(1);
  }
  const std::uint32_t written = pl::decks::ValuesWrittenToGroupEntries() - before;

  // The golden text holds the number of values, the boxes, the printed text and the dump, in that
  // order. Boxes and printed text are gathered apart, so it does not show how they followed each
  // other.
  std::string recorded = "values written: " + std::to_string(written) + "\n";
  for (const auto& box : boxes.boxes()) recorded += "box: " + box.text + "\n";
  std::string printed = output.Take();
  // The totals line counts since the library was loaded; it is checked apart.
  const std::string totals = "Number of Items Written: " + std::to_string(before + written) + ".\n";
  // This has to stop the test on failure: the resize below subtracts the length of the totals line
  // and would wrap on a shorter text.
  ASSERT_TRUE(printed.ends_with(totals)) << printed;
  printed.resize(printed.size() - totals.size());
  // So are the dots, one for every fifth value since then.
  const std::size_t dots_at = printed.find("Progress Status: ") + std::string("Progress Status: ").size();
  const std::size_t dots = printed.find_first_not_of('.', dots_at) - dots_at;
  // Taking the two quotients apart keeps the check right wherever the count stood: with 3 values
  // before and 9 written, 12 / 5 - 3 / 5 gives 2 dots, for the fifth and the tenth value.
  EXPECT_EQ(dots, (before + written) / 5 - before / 5);
  printed.erase(dots_at, dots);
  // The placeholder stands for the totals line, whose number depends on what ran earlier in the
  // process.
  recorded += "output: " + printed + "<totals>\n";
  const std::string actual = recorded + Dump(path);
  EXPECT_EQ(actual, Golden("project_card_groups.golden")) << actual;
}

TEST_F(ProjectCardGroupsTest, EachCallNumbersAfreshAndTheTotalGoesOn) {
  const std::filesystem::path path = dir_ / "GROUPS";
  CplODB file(1, path.c_str(), 1);
  ASSERT_EQ(file.Open(1), 1);
  pl::ui::ScopedTextCapture output;
  // Runs one deck into the shared open file and answers the text from the last totals line on, or
  // all of the output if there is none, so that a failed comparison shows it.
  const auto run = [&](const std::vector<std::string>& deck) {
    CStrList cards;
    for (const std::string& card : deck) cards.Append(card.c_str());
    EXPECT_EQ(ProcessProjectCardUsingGroups(&cards, &file, 1), 1);
    std::string printed = output.Take();
    const std::size_t at = printed.rfind("Number of Items Written: ");
    return at == std::string::npos ? printed : printed.substr(at);
  };
  const std::uint32_t before = pl::decks::ValuesWrittenToGroupEntries();
  // Seven values, then five.
  const std::string first = run({Card({{1, "T 1"}, {7, "FIRST"}}), Card({{1, "T 2"}, {7, "US"}}),
                                 Card({{1, "A1"}, {10, "1001"}, {15, "ONE"}, {45, "1002"}, {50, "TWO"}}),
                                 Card({{1, "A1"}, {10, "1003"}})});
  const std::string second = run({Card({{1, "T 1"}, {7, "AGAIN"}}), Card({{1, "T 2"}, {7, "EU"}}),
                                  Card({{1, "A1"}, {10, "2001"}, {15, "ONE"}}), Card({{1, "A1"}, {10, "2002"}})});
  // The first deck gives one title, one country, four values from the two sets of its A1 card and
  // one number, 1 + 1 + 4 + 1 = 7; the blank name beside 1003 does not count. The second gives 1 +
  // 1 + 2 + 1 = 5, hence 12 in all.
  EXPECT_EQ(first, "Number of Items Written: " + std::to_string(before + 7) + ".\n");
  EXPECT_EQ(second, "Number of Items Written: " + std::to_string(before + 12) + ".\n");
  char count[16] = {};
  // The two A1 cards of each deck follow each other and form one group. Counters carried over from
  // the first call would make this 2.
  ASSERT_EQ(file.GetValue("Card Summary", "A Cards", count, sizeof count), 1);
  EXPECT_STREQ(count, "1") << "the second call numbers its groups from 1 again";
  file.Close(1);
}

// The progress text is written before the arguments are checked, so it appears once for each
// refused call. A null file is refused even with a valid list.
TEST_F(ProjectCardGroupsTest, NullArgumentsAreReportedAndAnswerOne) {
  pl::ui::ScopedBoxRecorder boxes;
  pl::ui::ScopedTextCapture output;
  CStrList cards;
  EXPECT_EQ(ProcessProjectCardUsingGroups(nullptr, nullptr, 1), 1);
  EXPECT_EQ(ProcessProjectCardUsingGroups(&cards, nullptr, 0), 1);
  ASSERT_EQ(boxes.boxes().size(), 2u);
  EXPECT_EQ(boxes.boxes()[0].text, "Null passed in as one of the required parameters!.\nIn .ProcessProjectCard.\n");
  EXPECT_EQ(output.Take(), "Progress Status: Progress Status: ");
}

// The M2 card comes with no M1 before it, so no group has been started and the counter is still 0;
// the last check makes sure that nothing was stored under that number.
TEST_F(ProjectCardGroupsTest, UnitCardsWithoutTheirHeaderCardAreSkippedWithAWarning) {
  const std::filesystem::path path = dir_ / "GROUPS";
  CplODB file(1, path.c_str(), 1);
  ASSERT_EQ(file.Open(1), 1);
  pl::ui::ScopedBoxRecorder boxes;
  pl::ui::ScopedTextCapture output;
  CStrList cards;
  cards.Append(Card({{1, "M2"}, {4, " 1"}, {7, "YD"}, {15, "3.0"}}).c_str());
  EXPECT_EQ(ProcessProjectCardUsingGroups(&cards, &file, 1), 1);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_TRUE(boxes.boxes()[0].text.starts_with("WARNING: An M2/M4 card")) << boxes.boxes()[0].text;
  EXPECT_EQ(file.ObjectExists("Input Units [0]"), 0);
  file.Close(1);
}

// A ZP deck converted to a specs deck ends with the default area; its
// title card groups into "Area Title Info" by the installation's template.
class ConvertedDeckGroupsTest : public pl::project::testing::InstalledHomeTest {};

TEST_F(ConvertedDeckGroupsTest, TheDefaultAreaOfAConvertedDeckIsTitledMainArea) {
  const std::filesystem::path converted = dir_ / "converted.spc";
  std::string units = "METRIC";
  // The converter answers 0 however it went; its deck tells.
  pl::decks::convertZPtoT(
      (pl::project::testing::SourceTree() / "project/decks/convert/testdata/zp_metric.spc").string(),
      converted.string(), units, dir_.string());
  std::ifstream deck(converted);
  CStrList cards;
  // getline takes off the newline only; a carriage return stays on the card until GroupCards
  // erases it.
  for (std::string card; std::getline(deck, card);) cards.Append(card.c_str());
  // An output that was never written leaves the list empty, and the test stops here instead of
  // failing later on a missing title.
  ASSERT_GT(cards.GetLength(), 0u);

  CplTemplateList templates;
  pl::ui::ScopedTextCapture output;
  pl::ui::ScopedBoxRecorder boxes;
  CplODB file(1, (dir_ / "STD").c_str(), 1);
  ASSERT_EQ(file.Open(1), 1);
  // The area the converter writes reads whole: its title again at column
  // 43 and its numbers at 70 and 73 are where the area's writers put them.
  pl::decks::NumberFieldWatch watch;
  // The flag is taken from `units` as it stands after the conversion; anything but "I-P" is handed
  // on as metric.
  EXPECT_EQ(ProcessProjectCardUsingGroups(&cards, &file, units == "I-P" ? 1 : 0), 1);
  const auto noted = watch.Take();
  EXPECT_FALSE(noted) << noted->card << ": " << noted->what;
  CplGenericSlot title(1, file.DB(), "U Cards [1]", "Area Title Info");
  char text[64] = {};
  ASSERT_EQ(title.GetValue("ArAreaSubAreaTitle", text, sizeof text), 1);
  EXPECT_STREQ(text, "Main Area");
  file.Close(1);
}

}  // namespace
