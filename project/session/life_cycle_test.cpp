/*
 * Tests how initialisation, login and termination change process-wide state, seen mainly through
 * the current template list and card-layout list. Since that state outlives a single call, the
 * tests pair each initialisation with a termination or leave it to the fixture, which terminates
 * after every test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/value_object.h"
#include "platform/process/identity.h"
#include "project/api/pl_api.h"
#include "project/decks/card_parser_array_list.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/objecttree/cpl_project.h"
#include "project/session/session_test_support.h"
#include "project/templates/cpl_template_info.h"
#include "project/templates/cpl_template_list.h"

namespace pl::session {
namespace {

class LifeCycleTest : public testing::SessionTest {
 protected:
  // Terminates even when a failed ASSERT left a test early, so its lists do not reach the next
  // test.
  void TearDown() override {
    plTerminate();
    SessionTest::TearDown();
  }
  static bool HasLists() { return CplTemplateList::Current() != nullptr && CplCardParserArrayList::Current() != nullptr; }
  // Not the negation of HasLists: with just one of the two lists present, both helpers answer
  // false.
  static bool HasNoList() { return CplTemplateList::Current() == nullptr && CplCardParserArrayList::Current() == nullptr; }
};

TEST_F(LifeCycleTest, InitialisationNeedsAProductName) {
  using Init = int (*)(const char*);
  for (const Init init : {Init{plInitialize}, Init{plInit}, Init{plInNo}}) {
    for (const char* product : {static_cast<const char*>(nullptr), ""}) {
      EXPECT_EQ(init(product), 0);
      EXPECT_TRUE(HasNoList());
    }
  }
}

TEST_F(LifeCycleTest, InitialisingTwiceKeepsOneListOfEach) {
  using Init = int (*)(const char*);
  for (const Init init : {Init{plInitialize}, Init{plInit}, Init{plInNo}}) {
    ASSERT_EQ(init("Velora Pelorin"), 1);
    ASSERT_TRUE(HasLists());
    CplTemplateList* const templates = CplTemplateList::Current();
    CplCardParserArrayList* const layouts = CplCardParserArrayList::Current();
    // The second call finds both lists in place and creates neither, so the addresses taken before
    // must still hold.
    EXPECT_EQ(init("Velora Pelorin"), 1);
    EXPECT_EQ(CplTemplateList::Current(), templates);
    EXPECT_EQ(CplCardParserArrayList::Current(), layouts);
    EXPECT_EQ(plTerminate(), 1);
    EXPECT_TRUE(HasNoList());
  }
}

TEST_F(LifeCycleTest, InitialisationFailsWithoutTheUnitsAndCreatesNoList) {
  // Must precede the initialisations: with the templates directory missing, the units do not
  // start, the result is 0 and the step that creates the lists is skipped.
  ASSERT_EQ(PlRegSetInstallDir("TemplatesDir", (home_ / "nowhere").c_str()), 1);
  EXPECT_EQ(plInitialize("Velora Pelorin"), 0);
  EXPECT_EQ(plInit("Velora Pelorin"), 0);
  EXPECT_TRUE(HasNoList());
}

TEST_F(LifeCycleTest, TerminationsAlwaysAnswerOneAndEndTemplateLookups) {
  ASSERT_EQ(plInit("Velora Pelorin"), 1);
  plClearTemplateVar();
  EXPECT_EQ(plTrNo(), 1);
  EXPECT_TRUE(HasNoList());
  // Nothing is initialised any more, yet both terminations still answer 1, and clearing the
  // template variable without a list does nothing.
  EXPECT_EQ(plTerminate(), 1);
  EXPECT_EQ(plTrNo(), 1);
  plClearTemplateVar();

  CplValueObject object(0, "proj", "__PROJECT_OBJECT", 101);
  CplTemplate* found = nullptr;
  EXPECT_EQ(CplTemplateList::GetATemplate(&object, &found), 0);
  EXPECT_EQ(found, nullptr);
}

// The in-memory template list of a merge points into the template list, so a
// later session must not find it.
TEST_F(LifeCycleTest, TerminationEndsTheInMemoryTemplateList) {
  for (const auto terminate : {plTerminate, plTrNo}) {
    ASSERT_EQ(plInit("Velora Pelorin"), 1);
    CplProject::SetMemObjList(new std::vector<CplTemplateInfo>());
    ASSERT_NE(CplProject::GetMemObjList(), nullptr);
    // Both terminations release the in-memory list before they delete the template list it points
    // into.
    EXPECT_EQ(terminate(), 1);
    EXPECT_EQ(CplProject::GetMemObjList(), nullptr);
  }
}

TEST_F(LifeCycleTest, OnlyTheFullTerminationClearsThePipeSpecCache) {
  const std::filesystem::path path = archive_ / "P1" / "BaseCase" / "PIPESPEC.DAT";
  // Set once before the first load, so every load sees the same file time and a changed date
  // cannot explain a different set.
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
  // Each call builds a new CplFlatFile, so equal set addresses mean that the set came from the
  // cache.
  const auto load = [&path] {
    auto file = std::make_unique<CplFlatFile>(0, 22011, path.c_str(), "P1", "BaseCase");
    EXPECT_EQ(file->Load(), 1);
    return file;
  };
  ASSERT_EQ(plInit("Velora Pelorin"), 1);
  const auto holder = load();
  ASSERT_NE(holder->GetSpecsSet(), nullptr);
  // This termination skips the cache clearing, so the load after the next initialisation gets the
  // holder's set again.
  EXPECT_EQ(plTrNo(), 1);
  ASSERT_EQ(plInit("Velora Pelorin"), 1);
  EXPECT_EQ(load()->GetSpecsSet(), holder->GetSpecsSet());
  EXPECT_EQ(plTerminate(), 1);
  CStrList entries;
  EXPECT_EQ(holder->GetEntries(entries), 1);  // the holder's content outlives the cache
  EXPECT_EQ(entries.GetLength(), 10u);
  ASSERT_EQ(plInit("Velora Pelorin"), 1);
  // The holder is still alive here and keeps its set, so the new set cannot merely reuse a freed
  // address.
  EXPECT_NE(load()->GetSpecsSet(), holder->GetSpecsSet());
}

TEST_F(LifeCycleTest, SizingStubsAnswerZeroInEveryState) {
  // The states are entered in order within one test: untouched, initialised, then terminated.
  const std::vector<std::function<void()>> states = {[] {}, [] { plInit("Velora Pelorin"); }, [] { plTerminate(); }};
  for (const auto& enter : states) {
    enter();
    EXPECT_EQ(GetSizingCosting(), 0);
    EXPECT_EQ(plInit_Sizing(nullptr), 0);
  }
}

TEST_F(LifeCycleTest, LoginTakesOnlyTheAccountTheProcessRunsUnder) {
  const std::string account = pl::process::CurrentUserName();
  ASSERT_FALSE(account.empty());
  const struct {
    const char* user;
    // No user and an empty user are accepted like the process's own account; another name gets 0.
    int answer;
  } cases[] = {{nullptr, 1}, {"", 1}, {account.c_str(), 1}, {"someone-else", 0}};
  for (const auto& c : cases) EXPECT_EQ(plLogin(c.user, "ignored"), c.answer) << (c.user ? c.user : "(null)");
}

}  // namespace
}  // namespace pl::session
