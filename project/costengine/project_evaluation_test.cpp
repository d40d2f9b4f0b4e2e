// The whole project's evaluation, scan and schedule with the stand-in
// engine: what each writes, runs and leaves in the scenario directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/fs/atomic_file.h"
#include "platform/fs/path_text.h"
#include "platform/proplib/proplib.h"
#include "platform/services/cpl_result.h"
#include "platform/settings/registry.h"
#include "platform/ui/message_box.h"
#include "project/costengine/costed_project_test.h"
#include "project/decks/scrtext.h"
#include "project/session/results_db_bridge.h"
#include "tools/costengine/standin_control.h"

namespace pl::costengine {
namespace {

namespace stdfs = std::filesystem;

using testing::kProduct;
using testing::kProject;
using testing::kScenario;

// A file that cannot be opened gives an empty string, not an error. The find() checks on the text
// then fail, and those that stream the text show it as empty.
std::string ReadAll(const stdfs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The cards of a scrambled card file, decoded once.
std::vector<std::string> DecodedCards(const stdfs::path& file) {
  // The plain text goes through a file beside the scrambled one, in the scenario directory, so it
  // is removed again once read. A failed decode gives no cards, which the caller has to assert
  // against before it takes cards[0].
  const stdfs::path plain = file.parent_path() / "decoded.txt";
  std::vector<std::string> cards;
  if (scrtext_decode_file(file.c_str(), plain.c_str()) != 0) return cards;
  std::ifstream in(plain);
  for (std::string card; std::getline(in, card);) cards.push_back(card);
  stdfs::remove(plain);
  return cards;
}

// Whether a line is text of a card: printable characters, 96 at most.
bool IsCardText(const std::string& card) {
  // Bytes above 127 fail on either kind of char: as signed they are below the blank, as unsigned
  // they are above "~". An empty card passes.
  return card.size() <= 96 && std::all_of(card.begin(), card.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// Matches the start of a recorded call: rfind with position 0 tries no later position. A name
// alone therefore finds the call whatever its arguments, while "pcut_Equip_API|EQUIP.PLS|EQPV"
// also fixes its first two. Calls pile up until ResetState, so a test that evaluates repeatedly
// has to reset in between.
bool Called(const char* name) {
  for (const std::string& call : pl::proplib::CurrentState().calls) {
    if (call.rfind(name, 0) == 0) return true;
  }
  return false;
}

// Runs evaluations on the project of the base fixture and watches them through three records: the
// property library's calls, the engine's logged calls and the message boxes. All three start empty
// for each test, so an empty record proves that the step was not reached.
class ProjectEvaluationTest : public testing::CostedProjectTest {
 protected:
  // The base comes first because it provides the project whose path is read here. The records are
  // cleared after it, so that nothing its preparation did counts as the test's own.
  void SetUp() override {
    CostedProjectTest::SetUp();
    dir_path_ = pl::fs::NormalizeSeparators(project_->Path());
    pl::proplib::ResetState();
    pl::costengine::testing::ClearLoggedCalls(working_);
    // The sink holds a pointer to this fixture, so TearDown has to put the previous one back
    // before the fixture is destroyed.
    previous_sink_ = pl::ui::SetMessageBoxSink([this](const pl::ui::MessageBoxRecord& box) { boxes_.push_back(box); });
  }
  void TearDown() override {
    pl::ui::SetMessageBoxSink(previous_sink_);
    // The product name outlives a test, and one test changes it. Setting it back keeps later tests
    // on the post-cost path they expect.
    PlRegInitializeProduct(kProduct, 0);
    pl::proplib::ResetState();
    CostedProjectTest::TearDown();
  }

  // Returns the result alone; the three counts are needed for the call and then dropped. Tests
  // that look at a refused type pass it here, the others take the default.
  int Evaluate(PL_SPECS_TYPE type = PL_SPECS_SCAN) {
    int counts[3] = {-1, -1, -1};
    return project_->Evaluate("RUN1.tmp", type, &counts[0], &counts[1], &counts[2]);
  }
  std::vector<std::string> TempDecks() const {
    std::vector<std::string> decks;
    for (const auto& entry : stdfs::directory_iterator(dir_path_)) {
      const std::string name = entry.path().filename().string();
      // "SPEC1.TMP" is not counted as a leftover. "EVALSPEC.TMP" is not either, since the name has
      // to begin with "SPEC".
      if (name.rfind("SPEC", 0) == 0 && name != "SPEC1.TMP") decks.push_back(name);
    }
    return decks;
  }
  // The number of a component's "DIRECT COSTS" (its value, then its unit); 0 without one.
  long DirectCost(const char* component) { return std::strtol(Slot(component, "DIRECT COSTS").c_str(), nullptr, 10); }
  // Whether the evaluation left the results database in state "Y" (reports may start).
  static bool EvaluationMarkedDone() { return CheckResultsDbChangeState("R") == 1; }

  // The project's path with its separators normalized, so that std::filesystem can append file
  // names to it and list it.
  stdfs::path dir_path_;
  std::vector<pl::ui::MessageBoxRecord> boxes_;
  pl::ui::BoxSink previous_sink_;
};

TEST_F(ProjectEvaluationTest, RefusedSpecsTypesWriteNothing) {
  // Removed first, so that its absence at the end shows that none of the refused calls wrote it.
  stdfs::remove(dir_path_ / "ZPROJID");
  for (const int type : {0, 2, 3}) {
    const auto specs = static_cast<PL_SPECS_TYPE>(type);
    int counts[3] = {};
    EXPECT_EQ(Evaluate(specs), 0) << type;
    EXPECT_EQ(project_->EvaluateItems("cards", "RUN1.tmp", specs, &counts[0], &counts[1], &counts[2]), 0) << type;
    EXPECT_EQ(project_->Scan("RUN1.tmp", specs, &counts[0], &counts[1], &counts[2]), 0) << type;
  }
  int counts[3] = {};
  // The size scan refuses even the type that Scan accepts, and Evaluate refuses an empty file name
  // with that same type. Both have to return before the reference file is written or the engine
  // started.
  EXPECT_EQ(project_->ScanPIDSize("RUN1.tmp", PL_SPECS_SCAN, &counts[0], &counts[1], &counts[2]), 0);
  EXPECT_EQ(project_->Evaluate("", PL_SPECS_SCAN, &counts[0], &counts[1], &counts[2]), 0);
  EXPECT_FALSE(stdfs::exists(dir_path_ / "ZPROJID"));
  EXPECT_TRUE(pl::costengine::testing::LoggedCalls(working_).empty());
}

TEST_F(ProjectEvaluationTest, EvaluationWritesReferencesResultsAndSummary) {
  ASSERT_EQ(Evaluate(), 1);
  const std::string numbers = ReadAll(dir_path_ / "ZPROJID");
  // A line holds the number, the class, the class with its number, and the name. The pumps are
  // numbered 1 and 2 within "CP", while the area has number 0 and no padding in "AR0".
  EXPECT_NE(numbers.find("1 | CP   | CP   1| " + std::string(testing::kPump1)), std::string::npos) << numbers;
  EXPECT_NE(numbers.find("2 | CP   | CP   2| " + std::string(testing::kPump2)), std::string::npos) << numbers;
  EXPECT_NE(numbers.find("0 | AR   | AR0"), std::string::npos) << numbers;
  EXPECT_TRUE(stdfs::exists(dir_path_ / "UPROJID"));
  EXPECT_TRUE(stdfs::exists(dir_path_ / "TEMP_PRJ.TMP"));
  EXPECT_FALSE(stdfs::exists(dir_path_ / "ZYR_PRJ.TMP"));
  EXPECT_TRUE(stdfs::exists(dir_path_ / "LocFlag")) << "copied from the reporter's directory";
  EXPECT_TRUE(TempDecks().empty());
  // This check changes the state itself: it asks for "R", the state in which the next evaluation
  // is refused. It therefore has to follow the evaluation, and no other may come after it in the
  // same test.
  EXPECT_TRUE(EvaluationMarkedDone());
  EXPECT_TRUE(Called("pcut_Spelling")) << "the full post-cost path";
  EXPECT_TRUE(Called("pcut_Equip_API|EQUIP.PLS|EQPV")) << "its input file exists during the call";

  CplResult* results = nullptr;
  // The results stay loaded until CloseResults, so the value is read between the two calls.
  ASSERT_EQ(project_->LoadResults(&results), 1);
  char value[256] = {};
  char units[256] = {};
  char description[256] = {};
  EXPECT_EQ(project_->GetResultValue("Total Direct Cost", value, units, description), 1);
  EXPECT_STREQ(value, "3000") << "items 1 and 2 cost 1000 each per number";
  EXPECT_EQ(project_->CloseResults(), 1);
}

// The deck the engine was given (its copy "EVALSPEC.TMP" stays beside it)
// holds the project's cards scrambled once: decoded, they are plain cards,
// the header card flagged and each pump's model card among them.
TEST_F(ProjectEvaluationTest, TheEngineIsGivenThePlainCardsScrambledOnce) {
  ASSERT_EQ(Evaluate(), 1);
  const std::vector<std::string> cards = DecodedCards(dir_path_ / "EVALSPEC.TMP");
  ASSERT_FALSE(cards.empty());
  EXPECT_EQ(cards[0].substr(0, 5), "PCOST") << cards[0];
  // The flag is the 38th character, index 37. A header card shorter than 37 characters would make
  // substr throw and fail the test that way.
  EXPECT_EQ(cards[0].substr(37, 1), "R") << cards[0];
  const auto no_card = std::find_if_not(cards.begin(), cards.end(), IsCardText);
  // The iterator is dereferenced for the message only when it points to a card; at the end there
  // is none to show.
  EXPECT_TRUE(no_card == cards.end()) << "no card text: " << (no_card == cards.end() ? "" : *no_card);
  for (const char* pump : {"P-1", "P-2"}) {
    // Exactly one card per pump: none would mean that the model is missing from the deck, two that
    // it was written twice.
    EXPECT_EQ(
        std::count_if(cards.begin(), cards.end(),
                      [pump](const std::string& card) { return card.starts_with("DCP ") && card.ends_with(pump); }),
        1)
        << pump;
  }
}

// The engine costs a component from its cards: a card more of one pump
// changes its cost and leaves the other's, alone and in the whole project.
TEST_F(ProjectEvaluationTest, AComponentsCostFollowsItsCards) {
  // Runs one evaluation, of the first pump alone or of the whole project, and then reads both
  // pumps' costs. The second cost is compared for whole evaluations only, as the lone one is not
  // asked to cost that pump.
  const auto costs = [this](bool alone) {
    int counts[3] = {};
    CplProjectObject pump(testing::kPump1, pl::classes::kComponentClass, *project_, 0);
    const int result =
        alone ? pump.Evaluate("RUN1.tmp", PL_SPECS_SCAN, &counts[0], &counts[1], &counts[2]) : Evaluate();
    EXPECT_EQ(result, 1) << (alone ? "alone" : "whole");
    return std::pair(DirectCost(testing::kPump1), DirectCost(testing::kPump2));
  };
  const auto whole = costs(false);
  const auto alone = costs(true);
  EXPECT_NE(whole.first, 1500) << "a cost of its reference number alone reads no card";
  EXPECT_NE(alone.first, 1500);
  CplProjectObject pump(testing::kPump1, pl::classes::kComponentClass, *project_, 0);
  // The change is made through an object of its own and committed, because costs() evaluates
  // through the project or through a pump object that it builds afresh.
  ASSERT_EQ(pump.SetValue("CpItemDescription", "Boiler feed water pump", 0), 1);
  ASSERT_EQ(pump.Commit(), 1);
  const auto whole_changed = costs(false);
  // Costs are compared between evaluations of the same kind, whole with whole and alone with
  // alone, so the description is the one thing that differs between the two sides.
  EXPECT_NE(whole_changed.first, whole.first);
  EXPECT_EQ(whole_changed.second, whole.second);
  EXPECT_NE(costs(true).first, alone.first);
}

TEST_F(ProjectEvaluationTest, ReportsUnderWayRefuseTheEvaluation) {
  ASSERT_TRUE(AttachResultsDb(kProject, kScenario));
  // Plays the part of a report that has started: the move to "R" has to succeed here for the
  // evaluation to find the database in use.
  ASSERT_EQ(CheckResultsDbChangeState("R"), 1);
  EXPECT_EQ(Evaluate(), 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Reports are being generated. Please wait for completion and evaluate again");
  EXPECT_EQ(boxes_[0].caption, "Velora Dunvask");
  EXPECT_TRUE(pl::costengine::testing::LoggedCalls(working_).empty());
}

TEST_F(ProjectEvaluationTest, UnwritableReferenceFileEndsTheEvaluation) {
  stdfs::remove(dir_path_ / "ZPROJID");
  // A directory under the file's name makes it impossible to open for writing, whatever rights the
  // test runs with. The file has to be removed first, since create_directory does not replace one.
  stdfs::create_directory(dir_path_ / "ZPROJID");
  EXPECT_EQ(Evaluate(), 0);
  // A failed evaluation must give the state back as well, or reports and later evaluations would
  // stay locked out.
  EXPECT_TRUE(EvaluationMarkedDone()) << "state Y set again";
  EXPECT_TRUE(TempDecks().empty()) << "the deck is removed";
  EXPECT_TRUE(pl::costengine::testing::LoggedCalls(working_).empty());
}

TEST_F(ProjectEvaluationTest, ProductNameChoosesThePostCostPath) {
  struct Case {
    const char* product;
    bool full;
  };
  for (const Case& c : {Case{"qjx", false}, Case{"NORQUILL", false}, Case{"Velora Pelorin", true}}) {
    ASSERT_EQ(PlRegInitializeProduct(c.product, 0), 1);
    // Drops the calls of the case before; otherwise a full path once taken would still be found in
    // a case that expects the short one.
    pl::proplib::ResetState();
    ASSERT_EQ(Evaluate(), 1) << c.product;
    EXPECT_EQ(Called("pcut_Spelling"), c.full) << c.product;
    EXPECT_EQ(Called("pcut_BlankoutCells"), c.full) << c.product;
    EXPECT_TRUE(stdfs::exists(dir_path_ / "TEMP_PRJ.TMP")) << "both paths load the capital summary";
  }
}

TEST_F(ProjectEvaluationTest, ExistingReporterFlagIsLeftAlone) {
  // The text differs from what a copy of the reporter's file would hold, so an overwrite would
  // show in the comparison below.
  ASSERT_TRUE(fs::AtomicWriteFile((dir_path_ / "LocFlag").string(), "mine").ok());
  ASSERT_EQ(Evaluate(), 1);
  EXPECT_EQ(ReadAll(dir_path_ / "LocFlag"), "mine");
}

TEST_F(ProjectEvaluationTest, ItemEvaluationWritesTheWholeProjectsNumbers) {
  int counts[3] = {};
  ASSERT_EQ(project_->EvaluateItems("ITEM CARDS", "RUN1.tmp", PL_SPECS_SCAN, &counts[0], &counts[1], &counts[2]), 1);
  const std::string numbers = ReadAll(dir_path_ / "ZPROJID");
  // Both pumps are listed although the cards handed over name neither, so the numbers come from
  // the project and not from the cards.
  EXPECT_NE(numbers.find(testing::kPump1), std::string::npos);
  EXPECT_NE(numbers.find(testing::kPump2), std::string::npos);
  EXPECT_FALSE(stdfs::exists(dir_path_ / "UPROJID")) << "no user attributes after an item evaluation";
  EXPECT_TRUE(TempDecks().empty());
  const auto calls = pl::costengine::testing::LoggedCalls(working_);
  ASSERT_EQ(calls.size(), 1u);
  // The fifth field of the logged call tells an item evaluation from others; the single call shows
  // that the engine was not run again for the rest of the project.
  EXPECT_EQ(calls[0][4], "ITEM");
}

TEST_F(ProjectEvaluationTest, ScanWritesTheFileOnlyAndTouchesNoCostFile) {
  // Removed first, so that finding no results file afterwards shows that the scan did not create
  // one.
  stdfs::remove(dir_path_ / pl::services::kResultsFileName);
  int counts[3] = {};
  EXPECT_EQ(project_->Scan("RUN1.tmp", PL_SPECS_SCAN, &counts[0], &counts[1], &counts[2]), 1);
  EXPECT_TRUE(stdfs::exists(dir_path_ / "ZPROJID"));
  EXPECT_FALSE(stdfs::exists(dir_path_ / pl::services::kResultsFileName));
  EXPECT_TRUE(TempDecks().empty());
}

TEST_F(ProjectEvaluationTest, ProjectWithoutAreasWritesAnEmptyReferenceFile) {
  // Arrays and not literals, because CopyProject takes these names as pointers to writable
  // characters.
  char from[] = "BaseCase";
  char to[] = "BaseCase";
  ASSERT_EQ(pl::facade::CopyProject("US_IP", "Bare", 1, from, to, 0), 1);
  CplProject bare(1, "Bare", kScenario, 0, nullptr, nullptr, 0);
  ASSERT_EQ(bare.IsValid(), 1);
  int counts[3] = {};
  EXPECT_EQ(bare.Scan("RUN1.tmp", PL_SPECS_SCAN, &counts[0], &counts[1], &counts[2]), 1);
  EXPECT_EQ(ReadAll(stdfs::path(pl::fs::NormalizeSeparators(bare.Path())) / "ZPROJID"), "");
}

TEST_F(ProjectEvaluationTest, ScheduleHandsOverWholePathsWithBlanks) {
  char from[] = "BaseCase";
  char to[] = "BaseCase";
  ASSERT_EQ(pl::facade::CopyProject("US_IP", "Plant A", 1, from, to, 0), 1);
  CplProject spaced(1, "Plant A", kScenario, 0, nullptr, nullptr, 0);
  ASSERT_EQ(spaced.IsValid(), 1);
  EXPECT_EQ(spaced.Schedule("SCHED.tmp"), 1);
  const auto calls = pl::costengine::testing::LoggedCalls(working_);
  ASSERT_EQ(calls.size(), 1u);
  // The blank in "Plant A" is part of both file paths. Were they split at it, the call would have
  // more than five fields and the paths below would be cut short.
  ASSERT_EQ(calls[0].size(), 5u);
  EXPECT_EQ(calls[0][0], "ZYRSPAN.EXE");
  EXPECT_EQ(calls[0][2], pl::fs::Join(spaced.Path(), "SPANIN"));
  EXPECT_EQ(calls[0][3], pl::fs::Join(spaced.Path(), "SPANRAW"));
  EXPECT_TRUE(stdfs::exists(pl::fs::Join(spaced.Path(), "SPANIN")));
  EXPECT_TRUE(stdfs::exists(pl::fs::Join(spaced.Path(), "SPANRAW")));
}

}  // namespace
}  // namespace pl::costengine
