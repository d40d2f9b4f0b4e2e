// Committing configuration objects by class, and the "R" cards of project
// remarks.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/fs/test_files.h"
#include "platform/objstore/open_files.h"
#include "platform/proplib/proplib.h"
#include "project/config/config_object.h"
#include "project/config/remark_cards.h"
#include "project/facade/facade_test_support.h"
#include "project/objecttree/objecttree_test_support.h"

namespace {

using pl::config::RemarkCards;
using Lines = std::vector<std::string>;

std::string Words(int count, const std::string& word) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i > 0 ? " " : "") + word;
  return text;
}

TEST(RemarkCardsTest, LinesBecomeRCardsWrappedAtSeventySevenCharacters) {
  const std::string seventy_six = Words(15, "abcd") + " x";  // 76 characters
  ASSERT_EQ(seventy_six.size(), 76u);
  const struct {
    Lines lines;
    Lines cards;
  } cases[] = {
      {{"ABC", "DEF"}, {"RABC", "RDEF"}},
      {{" GHI"}, {"R GHI"}},
      {{""}, {"R"}},
      {{seventy_six}, {"R" + seventy_six}},
      {{seventy_six + "y"}, {"R" + Words(15, "abcd"), "Rxy"}},
      {{std::string(80, 'w')}, {"R" + std::string(76, 'w'), "R" + std::string(4, 'w')}},
      // A carried word starts the next line's card, a blank between.
      {{seventy_six + "y", "next"}, {"R" + Words(15, "abcd"), "Rxy next"}},
  };
  for (const auto& c : cases) EXPECT_EQ(RemarkCards(c.lines), c.cards) << c.lines.front();

  const Lines long_line = RemarkCards({Words(100, "abcd")});
  std::string rejoined;
  for (const std::string& card : long_line) {
    EXPECT_LE(card.size(), pl::config::kRemarkCardWidth) << card;
    ASSERT_EQ(card.substr(0, 1), "R");
    std::string words = card.substr(1);
    while (!words.empty() && words.back() == ' ') words.pop_back();
    rejoined += (rejoined.empty() ? "" : " ") + words;
  }
  EXPECT_EQ(rejoined, Words(100, "abcd"));  // no word lost or cut
}

class ConfigCommitTest : public pl::fs::testing::TempDirTest {
 protected:
  void TearDown() override {
    pl::IgnoreFailure(pl::objstore::OpenFiles::Instance().CloseAll(), "only clears the table for the next test");
    TempDirTest::TearDown();
  }
  // The object `object` of the basis file `name` in an inch-pound directory.
  std::string MakeObject(const char* name, const char* object) {
    std::filesystem::create_directories(dir_ / "ip");
    const std::string file = (dir_ / "ip" / name).string();
    CplGenericObject made(0, file.c_str(), object, 1);
    EXPECT_EQ(made.IsValid(), 1);
    return file;
  }
};

TEST_F(ConfigCommitTest, RemarksAreStoredAsTheirCards) {
  const std::string file = MakeObject("STD", "Project Remarks");
  CplProjectConfig remarks(0, 2251, file.c_str(), nullptr, nullptr, nullptr, 0, nullptr);
  ASSERT_EQ(remarks.IsValid(), 1);
  ASSERT_EQ(remarks.SetValue("Remarks", "ABC\n GHI", 0), 1);
  ASSERT_EQ(remarks.Commit(), 1);
  CplString cards;
  ASSERT_EQ(remarks.GetCards(cards), 1);
  EXPECT_STREQ(cards, "RABC\nR GHI");

  CStrList lines;
  lines.Append("DEF");
  ASSERT_EQ(remarks.SetValue("Remarks", lines, 0), 1);
  ASSERT_EQ(remarks.Commit(), 1);
  ASSERT_EQ(remarks.GetCards(cards), 1);
  EXPECT_STREQ(cards, "RDEF");

  ASSERT_EQ(remarks.SetValue("Remarks", 2.0, "", 0), 1);  // no text, no list: no cards
  EXPECT_EQ(remarks.Commit(), 0);
  CplString none;
  EXPECT_EQ(remarks.GetCards(none), 0);  // the old cards are gone
}

TEST_F(ConfigCommitTest, ClassesThatCommitWithoutCards) {
  const std::string schedule = MakeObject("SCHD", "Schedule Settings Specs");
  CplProjectConfig settings(0, 2227, schedule.c_str(), nullptr, nullptr, nullptr, 0, nullptr);
  ASSERT_EQ(settings.SetValue("Start", "1", 0), 1);
  EXPECT_EQ(settings.Commit(), 1);
  CplString cards;
  EXPECT_EQ(settings.GetCards(cards), 0);

  // Without a template of its cards, the standard basis input file stores
  // none, and keeps its class.
  const std::string std_file = MakeObject("STD", "Standard Basis Input File");
  CplProjectConfig input(0, 2230, std_file.c_str(), nullptr, nullptr, nullptr, 0, nullptr);
  ASSERT_EQ(input.IsValid(), 1);
  EXPECT_EQ(input.Commit(), 0);
  EXPECT_EQ(input.ClassId(), 2230u);
  EXPECT_EQ(input.GetCards(cards), 0);

  // Design criteria outside a project have nothing to restart.
  const std::string design = MakeObject("DESIGN", "Pumps");
  CplProjectConfig pumps(0, 2112, design.c_str(), nullptr, nullptr, nullptr, 0, nullptr);
  EXPECT_EQ(pumps.Commit(), 1);

  // An object whose unit system cannot be told commits nothing.
  CplProjectConfig nowhere(0, 2251, "STD", "Project Remarks", nullptr, nullptr, 0, nullptr);
  EXPECT_EQ(nowhere.Commit(), 0);
}

TEST_F(ConfigCommitTest, EditorsExchangeTheSlotsOfObjectFileClasses) {
  const std::string file = MakeObject("STD", "Equipment Specs");
  CplProjectConfig specs(0, 2210, file.c_str(), nullptr, nullptr, nullptr, 0, nullptr);
  CStrList names;
  CStrList values;
  CStrList units;
  names.Append("GpMaterial");
  values.Append("A285C");
  units.Append("");
  EXPECT_EQ(specs.SaveData(0, names, values, units, nullptr), 0);
  ASSERT_EQ(specs.SaveData(1, names, values, units, nullptr), 1);
  CStrList read_names;
  CStrList read_values;
  CStrList read_units;
  unsigned long loaded = 0;
  ASSERT_EQ(specs.GetData(loaded, read_names, read_values, read_units, nullptr), 1);
  EXPECT_EQ(loaded, 1u);
  EXPECT_EQ(read_values.Texts(), values.Texts());
  EXPECT_EQ(specs.Edit(nullptr), 0);

  // A flat-file class without its file saves and reads nothing.
  CplProjectConfig currency(0, 22010, (dir_ / "ip" / "CURRENCY.DAT").c_str(), nullptr, nullptr, nullptr, 0, nullptr);
  EXPECT_EQ(currency.SaveData(1, names, values, units, nullptr), 0);
  EXPECT_EQ(currency.GetData(loaded, read_names, read_values, read_units, nullptr), 0);
}

// The standard basis input file of a scenario is written as the "T" cards of
// its card template, and keeps its own class.
class InputFileCardsTest : public pl::objecttree::testing::ObjectTreeTest {};

TEST_F(InputFileCardsTest, TheInputFileIsStoredAsTCards) {
  Put("STD", "Standard Basis Input File",
      {{"Project Title", "Road Plant"}, {"Specs Format", "ZP"}, {"Country Base", "US"}, {"Project Number", "4711"}});
  CplProjectConfig input(0, 2230, File("STD").c_str(), nullptr, "P1", "BaseCase", 0, nullptr);
  ASSERT_EQ(input.IsValid(), 1);
  ASSERT_EQ(input.Commit(), 1);
  EXPECT_EQ(input.ClassId(), 2230u);

  CplString stored;
  ASSERT_EQ(input.GetCards(stored), 1);
  std::vector<std::string> cards;
  std::istringstream lines(stored.str());
  for (std::string card; std::getline(lines, card);) cards.push_back(card);
  // Every card of the template is written, those without a value blank.
  ASSERT_EQ(cards.size(), 5u) << stored.str();
  for (size_t i = 2; i < cards.size(); ++i) EXPECT_EQ(cards[i], "T " + std::to_string(i + 1)) << i;
  // Columns (1-based) of the card template: title 7-66, format 70-72;
  // country 7-8, project number 12-17, currency symbol 32-34 (completed
  // from the country before the cards are made).
  const auto columns = [](const std::string& card, size_t first, size_t width) {
    return first - 1 < card.size() ? card.substr(first - 1, width) : std::string();
  };
  EXPECT_EQ(cards[0].substr(0, 6), "T 1   ");
  EXPECT_EQ(columns(cards[0], 7, 10), "Road Plant");
  EXPECT_EQ(columns(cards[0], 70, 3), "ZP");  // cards end at their last character
  EXPECT_EQ(cards[1].substr(0, 6), "T 2   ");
  EXPECT_EQ(columns(cards[1], 7, 2), "US");
  EXPECT_EQ(columns(cards[1], 12, 6), "4711  ");
  EXPECT_EQ(columns(cards[1], 32, 3), "USD");
}

// A scenario's design criteria: committing one of its objects restarts the
// design-criteria library on the scenario's "DESIGN" file.
class ProjectCommitTest : public pl::facade::testing::FacadeTest {};

TEST_F(ProjectCommitTest, DesignCriteriaRestartTheLibraryOnTheScenario) {
  using pl::facade::testing::Text;
  const std::filesystem::path scenario = Scenario("P1", "S1");
  MakeObjectFile(scenario / "proj", {{"Project File Information", {Text("units of measure", "I-P")}}});
  MakeObjectFile(scenario / "DESIGN", {{"Pumps", {}}});
  pl::proplib::ResetState();
  CplProjectConfig pumps(0, 2112, nullptr, nullptr, "P1", "S1", 0, nullptr);
  ASSERT_EQ(pumps.IsValid(), 1);
  EXPECT_EQ(pumps.Commit(), 1);
  const pl::proplib::State state = pl::proplib::CurrentState();
  EXPECT_TRUE(state.design_started);
  EXPECT_NE(state.design_file.find("DESIGN"), std::string::npos) << state.design_file;
  pl::proplib::ResetState();
}

}  // namespace
