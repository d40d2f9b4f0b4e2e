/*
 * Writes whole project and scheduler decks to a file and checks their lines and order. Most of the
 * work is done by marker cards: Store puts a one-line deck naming its class into an object or set,
 * so each line found in the deck tells where it came from. Write then runs the project's own deck
 * writer and reads the closed file back, and Lines cuts it up for comparison. The tests work on
 * the sample scenario P1/BaseCase in the installed home of the base fixture.
 */
#include "project/config/project_card_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/odb.h"
#include "platform/fs/test_files.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/text_compare.h"
#include "platform/services/version_info.h"
#include "project/config/config_item_set.h"
#include "project/config/config_object.h"
#include "project/decks/cpl_card_file.h"
#include "project/decks/object_cards.h"
#include "project/objecttree/cpl_project.h"
#include "project/testing/home_test.h"

namespace {

namespace stdfs = std::filesystem;
using pl::fs::testing::GetFile;
using pl::fs::testing::PutFile;

// The project with its protected deck writers in reach.
class DeckWriter : public CplProject {
 public:
  DeckWriter() : CplProject(0, "P1", "BaseCase", 0, nullptr, nullptr, 0) {}
  using CplProject::wC;
  using CplProject::wSpanC;
};

// `set` tells how the class is reached: true for a CplProjectConfigItemSet, false for a single
// CplProjectConfig.
struct Source {
  bool set;
  unsigned long class_id;
};

// The project deck's objects after the remarks, in deck order.
const Source kProjectOrder[] = {
    {false, 2278}, {true, 2301},  {true, 2300},  {true, 2355},  {false, 2229}, {false, 2232}, {false, 2210},
    {false, 2211}, {false, 2214}, {false, 2215}, {false, 2216}, {false, 2217}, {false, 2218}, {true, 2314},
    {true, 2302},  {false, 2352}, {false, 2353}, {true, 2310},  {false, 2265}, {false, 2266}, {false, 2267},
    {true, 2316},  {true, 2315},  {false, 2354}, {true, 2324},  {true, 2325},  {false, 2350}, {false, 2351},
    {true, 2387}};
// Classes 2265 and 2266 appear in the project deck as well.
const Source kScheduleOrder[] = {{false, 10001}, {false, 2265}, {false, 2266}, {false, 10009}, {false, 10007},
                                 {true, 10106},  {false, 10008}, {true, 10110}, {true, 10111},  {true, 10103},
                                 {true, 10104},  {true, 10112},  {true, 10113}};

class ProjectCardFileTest : public pl::project::testing::InstalledHomeTest {
 protected:
  void SetUp() override {
    InstalledHomeTest::SetUp();
    scenario_ = cache_ / "P1" / "BaseCase";
    project_ = std::make_unique<DeckWriter>();
    ASSERT_EQ(project_->IsValid(), 1);
  }
  // The project is let go before the base fixture takes down the home it was opened in.
  void TearDown() override {
    project_.reset();
    InstalledHomeTest::TearDown();
  }

  // One line, different for each class, so the position of an object's cards can be read off the
  // deck.
  static std::string Marker(unsigned long class_id) { return "MARK " + std::to_string(class_id); }

  // Stores `deck` as the cards of the class's object or set, made when missing.
  void Store(const Source& source, const std::string& deck) {
    // Both branches ask the object for its card slot and store with SetObjectCardsForSlot, so the
    // deck lies where the object itself looks for its cards.
    if (source.set) {
      CplProjectConfigItemSet set(0, source.class_id, nullptr, nullptr, nullptr, "P1", "BaseCase", 1,
                                  project_->Path());
      ASSERT_EQ(set.IsValid(), 1) << source.class_id;
      CplString slot;
      ASSERT_EQ(set.GetCardSlot(slot), 1);
      ASSERT_EQ(pl::decks::SetObjectCardsForSlot(set.FnWithPath().c_str(), set.ObjectName(), deck.c_str(), slot), 1);
      return;
    }
    CplProjectConfig config(*project_, source.class_id, nullptr, 1);
    ASSERT_EQ(config.IsValid(), 1) << source.class_id;
    CplString slot;
    ASSERT_EQ(config.GetCardSlotName(slot), 1);
    ASSERT_EQ(pl::decks::SetObjectCardsForSlot(config.FnWithPath().c_str(), config.ObjectName(), deck.c_str(), slot),
              1);
  }
  void StoreMarkers(const Source* begin, const Source* end) {
    for (const Source* source = begin; source != end; ++source) Store(*source, Marker(source->class_id));
  }

  // The cards stored with an object of the project now ("" for none).
  std::string CardsOf(unsigned long class_id) {
    // The last argument 0 opens without creating, unlike the 1 in Store, so asking for cards does
    // not add an object.
    CplProjectConfig config(*project_, class_id, nullptr, 0);
    CplString cards;
    return config.IsValid() != 0 && config.GetCards(cards) != 0 ? cards.str() : "";
  }

  void SetBasisValue(const char* slot, const char* value) {
    CplProjectConfig basis(*project_, 2326, nullptr, 1);
    ASSERT_EQ(basis.IsValid(), 1);
    ASSERT_EQ(basis.SetValue(slot, value, 0), 1);
  }

  // The file is closed before it is read back, so that the whole deck is on disk.
  std::string Write(PL_SPECS_TYPE type, int expected = 1) {
    const stdfs::path path = dir_ / "deck.txt";
    CplCardFile file(path.c_str());
    file.Create();
    EXPECT_EQ(project_->wC(file, type), expected);
    file.Close();
    return GetFile(path);
  }

  // Keeps empty lines: "A\n" gives "A" and "", and an empty deck gives one empty line. A stray
  // line feed at the end of a deck therefore shows up in the comparisons.
  static std::vector<std::string> Lines(const std::string& deck) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= deck.size()) {
      const std::size_t end = deck.find('\n', start);
      lines.push_back(deck.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return lines;
  }

  stdfs::path scenario_;
  std::unique_ptr<DeckWriter> project_;
};

TEST_F(ProjectCardFileTest, TheDeckIsTheHeaderThenEveryObjectsCardsInTheirOrder) {
  StoreMarkers(std::begin(kProjectOrder), std::end(kProjectOrder));
  PutFile(scenario_ / "COA.DAT", "");  // the reference card, whatever the case of the name
  const std::vector<std::string> lines = Lines(Write(PL_SPECS_CST));

  std::vector<std::string> expected = {pl::decks::ProjectHeaderCard(false, false, false)};
  // The cards of these two objects are not markers, so they are read after the write, when they
  // are what the deck was written from.
  for (unsigned long rewritten : {2326ul, 2251ul}) {
    const std::string cards = CardsOf(rewritten);
    // Needed because Lines gives one empty line for an empty text, which the deck does not have.
    if (!cards.empty()) {
      for (const std::string& line : Lines(cards)) expected.push_back(line);
    }
  }
  expected.push_back("A1 DEFIN 0000    COA.DAT");
  for (const Source& source : kProjectOrder) expected.push_back(Marker(source.class_id));
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(lines.front().size(), 80u);
}

TEST_F(ProjectCardFileTest, BlankDecksAddNoLineAndTheReferenceCardFollowsTheCodeOfAccountsFile) {
  // Blanks and a line feed but no card: the deck must not gain a line from it.
  Store({false, 2210}, "   \n ");
  // The first object after the reference card, so its marker shows where that card has to stand.
  Store({false, 2278}, "MARK 2278");
  struct Case {
    const char* file;  // the sample's "COA.DAT" renamed to it, or removed
    bool card;
  };
  for (const Case& c : {Case{"COA.DAT", true}, Case{"coa.dat", true}, Case{nullptr, false}}) {
    for (const auto& entry : stdfs::directory_iterator(scenario_)) {
      // Removes the file under any case of its name, so that the case starts with just the file it
      // puts there, or with none.
      if (pl::lists::CompareNoCase(entry.path().filename().string(), "coa.dat") == 0) stdfs::remove(entry.path());
    }
    if (c.file != nullptr) PutFile(scenario_ / c.file, "");
    const std::vector<std::string> lines = Lines(Write(PL_SPECS_CST));
    for (const std::string& line : lines) EXPECT_NE(line.find_first_not_of(' '), std::string::npos) << "blank line";
    const auto escalation = std::find(lines.begin(), lines.end(), "MARK 2278");
    ASSERT_NE(escalation, lines.end());
    // The header comes first in the deck, so there is a line before the marker to look at. The
    // count below rules out a second copy of the card elsewhere.
    EXPECT_EQ(*(escalation - 1) == "A1 DEFIN 0000    COA.DAT", c.card) << (c.file ? c.file : "none");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "A1 DEFIN 0000    COA.DAT"), c.card ? 1 : 0);
  }
}

TEST_F(ProjectCardFileTest, HeaderCarriesTheBulksAndPipelineFlags) {
  // M and N are carried over as the first letter of the value, so "M - none" gives M, while Y
  // leaves column 35 blank. For the pipeline flag "P" is carried over and "No" leaves column 41
  // blank.
  struct Case {
    const char* bulks;
    const char* pipeline;
    char column35;
    char column41;
  };
  for (const Case& c : {Case{"M - none", "P", 'M', 'P'}, Case{"N", "No", 'N', ' '}, Case{"Y", "", ' ', ' '}}) {
    SetBasisValue("Suppress default equipment/area/project bulks", c.bulks);
    SetBasisValue("Pipeline Area Flag", c.pipeline);
    const std::string header = Lines(Write(PL_SPECS_CST)).front();
    ASSERT_EQ(header.size(), 80u) << header;
    // Column 35 is index 34, and column 41 is index 40.
    EXPECT_EQ(header[34], c.column35) << c.bulks;
    EXPECT_EQ(header[40], c.column41) << c.pipeline;
    EXPECT_EQ(header.substr(0, 30), "PCOST PROJ DX+ARCH  SYSTEMQMRT");
    EXPECT_EQ(header.substr(57), "REPORT           PROJID");
  }
}

TEST_F(ProjectCardFileTest, TheBuildIsStoredOnlyWhenAboveZero) {
  // A value set by hand, so that a write which leaves the build alone can be told from one that
  // stores it.
  SetBasisValue("GpBuildNumber", "17");
  {
    // The block ends this file object before Write creates the same deck.txt again.
    CplCardFile file((dir_ / "deck.txt").c_str());
    file.Create();
    // Called directly to pass build 0, which must leave the 17 in place. The writer used by Write
    // stores the program's own build number.
    EXPECT_EQ(pl::decks::WriteProjectDeck(*project_, file, 0), 1);
  }
  CplProjectConfig basis(*project_, 2326, nullptr, 0);
  char text[64] = {};
  ASSERT_EQ(basis.GetValue("GpBuildNumber", text, sizeof text), 1);
  EXPECT_STREQ(text, "17");
  Write(PL_SPECS_CST);
  ASSERT_EQ(basis.GetValue("GpBuildNumber", text, sizeof text), 1);
  EXPECT_EQ(std::atol(text), kProgramBuildNumber);
}

TEST_F(ProjectCardFileTest, ScheduleTypeWritesTheSchedulerDeckAlone) {
  // Made before the markers are stored, because the scheduler's objects need this file.
  const CplODB schedule(0, (scenario_ / "SCHD").c_str(), 1);  // the sample has no schedule file yet
  ASSERT_EQ(schedule.IsValid(), 1);
  StoreMarkers(std::begin(kScheduleOrder), std::end(kScheduleOrder));
  // Its marker is missing from the expected lines, so the comparison fails if project cards slip
  // into the scheduler deck.
  Store({false, 2278}, "MARK 2278");  // a project object, not in the scheduler deck
  std::vector<std::string> expected = {"PSPAN-TSS                      GHRX"};
  for (const Source& source : kScheduleOrder) expected.push_back(Marker(source.class_id));
  EXPECT_EQ(Lines(Write(PL_SPECS_SCHEDULE)), expected);

  const stdfs::path path = dir_ / "other.txt";
  CplCardFile file(path.c_str());
  file.Create();
  // The scheduler writer refuses another deck type with 0 and leaves the created file empty.
  EXPECT_EQ(project_->wSpanC(file, PL_SPECS_CST), 0);
  file.Close();
  EXPECT_EQ(GetFile(path), "");
}

}  // namespace
