// The scenario's cost results held by the accessor, and single project
// results through them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/fs/path_text.h"
#include "platform/services/cpl_result.h"
#include "platform/sqlite/sqlite.h"
#include "project/objecttree/cpl_project.h"
#include "project/session/session_test_support.h"

namespace pl::session::testing {
namespace {

namespace stdfs = std::filesystem;

// Replaces the sample scenario's results file with an empty one before each test, so that the
// results found are those the test adds itself.
class ProjectResultsTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    project_ = std::make_unique<CplProject>(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
    ASSERT_EQ(project_->IsValid(), 1);
    results_file_ = pl::fs::Join(project_->Path(), pl::services::kResultsFileName);
    stdfs::remove(results_file_);
    ASSERT_TRUE(pl::services::CreateEmptyResultsFile(results_file_.string()).ok());
  }
  void TearDown() override {
    project_.reset();
    SessionTest::TearDown();
  }
  // Writes one row for each kind of query through a connection of its own, which closes on return.
  // Tests that load results call this first, because loading from an empty file answers 0.
  void AddResults() {
    auto db = pl::sqlite::Connection::Open(results_file_.string(), "results file", {.writable = true});
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db->Execute("INSERT INTO project_values VALUES('Total Direct Cost', '3000', 'USD', 'Direct');"
                            "INSERT INTO cash_flow VALUES('Capital Cost', 2, '1500', 'USD');"
                            "INSERT INTO indirects VALUES(1, 'Freight', '300', 'USD');"
                            "INSERT INTO spreadsheet_cells VALUES('PROJSUM.PLS', 1, 'B2', '3000');")
                    .ok());
  }

  std::unique_ptr<CplProject> project_;
  stdfs::path results_file_;
};

// Nothing has been loaded or opened yet, so there is nothing to close either, and CloseResults
// answers 0 as well.
TEST_F(ProjectResultsTest, WithoutHeldResultsEveryQueryAnswersZero) {
  char value[256] = "x";
  char units[256] = "x";
  char description[256] = "x";
  EXPECT_EQ(project_->GetResultValue("Total Direct Cost", value, units, description), 0);
  EXPECT_EQ(project_->GetResultValueOnCashflow("Capital Cost", 2, value, units), 0);
  EXPECT_EQ(project_->GetResultValueOnIndirects(1, "Freight", value, units), 0);
  EXPECT_EQ(project_->GetResultValueFromSpreadsheetCell("PROJSUM.PLS", 1, "B2", value), 0);
  EXPECT_EQ(project_->CloseResults(), 0);
}

// Opening accepts a file without rows, while loading refuses it. The refused load leaves the out
// pointer null and the opened results in place. The test deletes nothing itself, as CloseResults
// disposes of what is held.
TEST_F(ProjectResultsTest, LoadingAnEmptyFileKeepsWhatIsHeld) {
  CplResult* opened = nullptr;
  ASSERT_EQ(project_->OpenResults(&opened), 1) << "an empty file opens";
  ASSERT_NE(opened, nullptr);
  CplResult* loaded = nullptr;
  EXPECT_EQ(project_->LoadResults(&loaded), 0) << "but holds no results to load";
  EXPECT_EQ(loaded, nullptr);
  EXPECT_EQ(project_->GetResult(), opened);
  EXPECT_EQ(project_->CloseResults(), 1);
}

TEST_F(ProjectResultsTest, HeldResultsAnswerQueriesAndCloseOnce) {
  AddResults();
  CplResult* first = nullptr;
  ASSERT_EQ(project_->LoadResults(&first), 1);
  // The second load takes the place of the first, so from here the project holds and later closes
  // only the second.
  CplResult* second = nullptr;
  ASSERT_EQ(project_->LoadResults(&second), 1);
  EXPECT_EQ(project_->GetResult(), second);
  delete first;  // replaced, so the caller's to delete

  char value[256] = {};
  char units[256] = {};
  char description[256] = {};
  EXPECT_EQ(project_->GetResultValue("Total Direct Cost", value, units, description), 1);
  EXPECT_STREQ(value, "3000");
  EXPECT_STREQ(units, "USD");
  // An empty name finds nothing even though results are held; the empty cell name below does the
  // same.
  EXPECT_EQ(project_->GetResultValue("", value, units, description), 0);
  EXPECT_EQ(project_->GetResultValueOnCashflow("Capital Cost", 2, value, units), 1);
  EXPECT_STREQ(value, "1500");
  // The added cash flow row is for period 2, so period 3 has no value.
  EXPECT_EQ(project_->GetResultValueOnCashflow("Capital Cost", 3, value, units), 0);
  EXPECT_EQ(project_->GetResultValueOnIndirects(1, "Freight", value, units), 1);
  EXPECT_STREQ(value, "300");
  EXPECT_EQ(project_->GetResultValueFromSpreadsheetCell("PROJSUM.PLS", 1, "B2", value), 1);
  EXPECT_STREQ(value, "3000");
  EXPECT_EQ(project_->GetResultValueFromSpreadsheetCell("PROJSUM.PLS", 1, "", value), 0);

  // This overload reads the object passed in, not the one held. It lives on the stack and is not
  // handed to the project, so CloseResults below leaves it alone.
  CplResult other(project_->Path());
  EXPECT_EQ(project_->GetResultValue(other, "Total Direct Cost", value, units, description), 1)
      << "a caller's own results object";

  EXPECT_EQ(project_->CloseResults(), 1);
  // The first close let the results go, so a second one finds nothing and must not delete them
  // again.
  EXPECT_EQ(project_->CloseResults(), 0);
  EXPECT_EQ(project_->GetResult(), nullptr);
}

// The accessor only forgets the results it held when it loads or opens
// again, is handed others without the delete flag, or goes: the caller it
// handed them to reads them on and deletes each once.
TEST_F(ProjectResultsTest, ResultsHandedOutStayTheCallersWhenForgotten) {
  AddResults();
  CplResult* loaded = nullptr;
  CplResult* opened = nullptr;
  CplResult* outlived = nullptr;
  ASSERT_EQ(project_->LoadResults(&loaded), 1);
  ASSERT_EQ(project_->OpenResults(&opened), 1);
  EXPECT_EQ(project_->GetResult(), opened);
  // The 0 means without deleting: the opened results are let go but stay usable through the test's
  // pointer.
  project_->SetResult(nullptr, 0);
  EXPECT_EQ(project_->GetResult(), nullptr);
  ASSERT_EQ(project_->LoadResults(&outlived), 1);
  // The project goes while it still holds the third results, which must outlive it.
  project_.reset();
  // Reading a value from each shows that it is still alive, whichever way it was let go: replaced
  // by another, reset to null, or left behind by the project. Each is then deleted exactly once.
  for (CplResult* each : {loaded, opened, outlived}) {
    char value[256] = {};
    char units[256] = {};
    char description[256] = {};
    EXPECT_EQ(each->GetProjectResultValue("Total Direct Cost", value, units, description), 1);
    EXPECT_STREQ(value, "3000");
    delete each;
  }
}

}  // namespace
}  // namespace pl::session::testing
