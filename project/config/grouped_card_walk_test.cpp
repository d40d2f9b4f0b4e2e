/*
 * Walks small card files with recording handlers and checks which calls are made, in what order,
 * and what is left in the file. The fixture opens a file, fills its summary and puts its own
 * progress sink in place of the current one. Handlers and commits append to one shared list, so a
 * single comparison covers both the calls and their relative order. A summary has to be written
 * before the walk, which deletes it.
 */
#include "project/config/grouped_card_walk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/odb.h"
#include "platform/objstore/test_dir.h"
#include "platform/ui/progress.h"
#include "project/objecttree/cpl_project.h"

namespace pl::config {
namespace {

// Keeps each progress line as "percent line text", so a test can compare whole strings such as "3
// 4 Processing Group 0 - T Cards".
class RecordingProgress : public pl::ui::ProgressSink {
 public:
  void Open(std::string_view) override {}
  void Write(int percent, int line, std::string_view text) override {
    shown.push_back(std::to_string(percent) + " " + std::to_string(line) + " " + std::string(text));
  }
  void Close() override {}
  std::vector<std::string> shown;
};

// A standard-basis file holding a "Card Summary" and one object per group
// object it counts, walked with handlers that record their calls.
class GroupedCardWalkTest : public pl::objstore::testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    file_ = std::make_unique<CplODB>(1, "STD", 1);
    ASSERT_EQ(file_->IsValid(), 1);
    // The earlier sink is kept because the setting outlives the fixture; TearDown puts it back for
    // whatever runs next.
    previous_ = pl::ui::SetProgressSink(progress_);
  }
  void TearDown() override {
    pl::ui::SetProgressSink(previous_);
    // The file object goes before the base's TearDown, the reverse of the order in which SetUp
    // made them.
    file_.reset();
    StoreTest::TearDown();
  }

  // Counts are passed as text, so a test can also store one that is no number. A failed ASSERT
  // here leaves only this helper, not the calling test.
  void Summary(const std::vector<std::pair<const char*, const char*>>& groups) {
    ASSERT_EQ(file_->CreateObject("Card Summary"), 1);
    for (const auto& [group, count] : groups) ASSERT_EQ(file_->SetValue("Card Summary", group, count), 1);
  }

  // Routes for every group of `groups`, with a set commit for each of
  // `families` in the order given; handlers answer `answer`.
  GroupedCardRoutes Recording(const std::vector<const char*>& groups, const std::vector<const char*>& families,
                              int answer = 1) {
    GroupedCardRoutes routes;
    for (const char* group : groups) {
      // The lambda holds `this`, so the routes must not outlive the fixture. `answer` is captured
      // by value because the parameter is gone when the walk runs.
      routes.routes.push_back({group, [this, answer](const char* object, CplODB* file, const char* directory,
                                                     PL_SPECS_TYPE type, const char* project, const char* scenario) {
                                 // A file pointer other than the fixture's adds " ?" to the text,
                                 // so comparing the calls also checks which file was passed on.
                                 calls.push_back(std::string(object) + " " + directory + " " + std::to_string(type) +
                                                 " " + project + " " + scenario + (file == file_.get() ? "" : " ?"));
                                 return answer;
                               }});
    }
    for (const char* family : families) {
      // Commits answer 0 in every test, so a list with several commits also shows that a failing
      // one does not stop the next.
      routes.commits.push_back({family, [this, family](CplODB*, const char*, const char*, const char*) {
                                  calls.push_back(std::string("commit ") + family);
                                  return 0;
                                }});
    }
    return routes;
  }

  std::vector<std::string> Objects() {
    CStrList objects;
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_EQ(file_->GetObjects(objects), 1);
    return objects.Texts();
  }

  std::unique_ptr<CplODB> file_;
  std::shared_ptr<RecordingProgress> progress_ = std::make_shared<RecordingProgress>();
  std::shared_ptr<pl::ui::ProgressSink> previous_;
  std::vector<std::string> calls;
};

TEST_F(GroupedCardWalkTest, EachGroupObjectGoesToItsHandlerThenTheFamiliesCommitOnceInTheirOrder) {
  // The summary's order is not the commit order; a failing handler stops nothing.
  Summary({{"PB Cards", "1"}, {"W Cards", "2"}, {"T Cards", "0"}, {"CS Cards", "x"}, {"CD Cards", "1"}});
  // The routes cover every group in the summary, so a missing call can only come from its count:
  // "0" and "x" both count as 0.
  const GroupedCardRoutes routes =
      Recording({"PB Cards", "W Cards", "T Cards", "CS Cards", "CD Cards"}, {"CS Cards", "CD Cards", "W Cards", "PB Cards"}, 0);
  EXPECT_EQ(WalkGroupedCards(*file_, "dir", PL_SPECS_CST, "P1", "S1", routes), 1);
  // "W Cards" with count 2 gives objects [1] and [2] but one commit. "CS Cards" comes first in the
  // commit order yet does not commit, because its handler was not called. The 0 after "dir" is the
  // specs type.
  EXPECT_EQ(calls, (std::vector<std::string>{"PB Cards [1] dir 0 P1 S1", "W Cards [1] dir 0 P1 S1",
                                             "W Cards [2] dir 0 P1 S1", "CD Cards [1] dir 0 P1 S1",
                                             "commit CD Cards", "commit W Cards", "commit PB Cards"}));
  // Only the summary was ever created, and the walk deletes it. The handlers were called although
  // no group objects exist: the walk builds the names from the counts without looking them up.
  EXPECT_EQ(Objects(), std::vector<std::string>{});
}

TEST_F(GroupedCardWalkTest, GroupsWithoutHandlerStayAndRunNoCommit) {
  Summary({{"U Cards", "1"}, {"GP Cards", "1"}});
  for (const char* object : {"U Cards [1]", "GP Cards [1]"}) ASSERT_EQ(file_->CreateObject(object), 1);
  // "T Cards" has a handler and a commit but is not in the summary, so neither runs.
  EXPECT_EQ(WalkGroupedCards(*file_, "dir", PL_SPECS_CST, "P1", "S1", Recording({"T Cards"}, {"T Cards"})), 1);
  EXPECT_EQ(calls, std::vector<std::string>{});
  EXPECT_EQ(Objects(), (std::vector<std::string>{"U Cards [1]", "GP Cards [1]"}));
}

TEST_F(GroupedCardWalkTest, ProgressNumbersTheGroupsFromThreeToBelowElevenPercent) {
  const std::vector<std::pair<const char*, const char*>> groups = {
      {"T Cards", "0"}, {"I Cards", "0"}, {"R Cards", "0"}, {"A Cards", "0"}, {"X Cards", "0"},
      {"Input Units", "0"}, {"Output Units", "0"}, {"G Cards", "0"}, {"CD Cards", "0"}, {"CS Cards", "0"},
      {"EN Cards", "0"}, {"ER Cards", "0"}, {"DRWG Cards", "0"}, {"W Cards", "0"}, {"PD Cards", "0"},
      {"PS Cards", "0"}, {"PC Cards", "0"}, {"U Cards", "0"}, {"GP Cards", "0"}, {"PB Cards", "0"}};
  Summary(groups);
  // Empty routes suffice because the walk reports a group before it looks for its handler.
  EXPECT_EQ(WalkGroupedCards(*file_, "dir", PL_SPECS_CST, "P1", "S1", GroupedCardRoutes{}), 1);
  ASSERT_EQ(progress_->shown.size(), groups.size());
  EXPECT_EQ(progress_->shown.front(), "3 4 Processing Group 0 - T Cards");
  // The percentage is 3 + 8 * i / total in whole numbers: 3 + 80 / 20 = 7 for group 10, and 3 +
  // 152 / 20 = 10 for group 19, the last of 20.
  EXPECT_EQ(progress_->shown[10], "7 4 Processing Group 10 - EN Cards");
  EXPECT_EQ(progress_->shown.back(), "10 4 Processing Group 19 - PB Cards");
}

TEST_F(GroupedCardWalkTest, CleanDeletesTheRebuiltObjectsAndKeepsTheRest) {
  for (const char* object : {"Pipe Specs", "Panel Board", "Panel Board Info", "Wage Name Info", "Card Summary",
                             "Standard Basis Input File", "Conset Info"}) {
    ASSERT_EQ(file_->CreateObject(object), 1);
  }
  // Only three of the listed names exist in this file; the answer is still 1, so absent ones do
  // not count as a failure.
  EXPECT_EQ(CleanGroupedObjects(*file_), 1);
  // "Panel Board Info" stays although "Panel Board" goes, so names are matched whole and not by
  // their beginning.
  EXPECT_EQ(Objects(), (std::vector<std::string>{"Panel Board Info", "Card Summary", "Standard Basis Input File",
                                                 "Conset Info"}));
}

TEST_F(GroupedCardWalkTest, AnInvalidFileIsNotTouched) {
  CplODB missing(1, "none");
  ASSERT_EQ(missing.IsValid(), 0);
  EXPECT_EQ(WalkGroupedCards(missing, "dir", PL_SPECS_CST, "P1", "S1", Recording({"T Cards"}, {})), 0);
  EXPECT_EQ(CleanGroupedObjects(missing), 0);
  EXPECT_EQ(calls, std::vector<std::string>{});
  // The static entry points take a pointer and answer 0 for null before they dereference it.
  EXPECT_EQ(CplProject::CleanGroupedCards(nullptr), 0);
  EXPECT_EQ(CplProject::ProcessGroupedCards(nullptr, "dir", PL_SPECS_CST, "P1", "S1"), 0);
}

}  // namespace
}  // namespace pl::config
