/*
 * Runs the bridge against a real results store and changes the database state behind its back
 * through a second handle, to check the evaluation states and when the attached flag moves. The
 * steps build on each other, so their order matters.
 */
#include "project/session/results_db_bridge.h"

#include <gtest/gtest.h>

#include "platform/resultsdb/results_store.h"
#include "project/session/session_test_support.h"

namespace pl::session {
namespace {

using ResultsDbBridgeTest = testing::SessionTest;

TEST_F(ResultsDbBridgeTest, AttachRemembersItsAnswerAndStatesBracketAnEvaluation) {
  ASSERT_TRUE(AttachResultsDb("Plant", "BaseCase"));
  EXPECT_TRUE(IsResultsDbAttached());
  EXPECT_EQ(CheckResultsDbChangeState("E"), 1) << "an evaluation may run";
  EXPECT_EQ(CheckResultsDbChangeState("Y"), 1);

  auto store = pl::resultsdb::ResultsStore::OpenInHome();
  ASSERT_TRUE(store.ok());
  const pl::resultsdb::DatabaseName plant{"Plant", "BaseCase"};
  ASSERT_EQ(store->CheckChangeState(plant, pl::resultsdb::kReporting), 1);
  EXPECT_EQ(CheckResultsDbChangeState("E"), 0) << "reports are being generated";

  EXPECT_FALSE(AttachResultsDb(nullptr, "BaseCase")) << "no manager";
  EXPECT_TRUE(IsResultsDbAttached()) << "a manager that could not be made leaves the flag";

  ASSERT_TRUE(store->SetOnline(plant, false).ok());
  // This time the manager is made and only the attach fails, so the flag does change.
  EXPECT_FALSE(AttachResultsDb("Plant", "BaseCase"));
  EXPECT_FALSE(IsResultsDbAttached());
  EXPECT_EQ(CheckResultsDbChangeState("E"), -1);
}

}  // namespace
}  // namespace pl::session
