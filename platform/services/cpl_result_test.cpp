/*
 * Exercises CplResult on results files written into a temporary directory. The first test asks
 * every question of two objects for one directory, one used as constructed and one after
 * LoadResults, so both ways of answering must agree. The second goes through directories that hold
 * an empty, a wrong or no results file. Both read values through Query, which folds a lookup into
 * one string that is easy to compare.
 */
#include "platform/services/cpl_result.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fs/test_files.h"
#include "platform/services/results_file_testing.h"

namespace {

using pl::fs::testing::PutFile;
using pl::services::kResultTextSize;
using pl::services::testing::WriteResultsFile;

class CplResultTest : public pl::fs::testing::TempDirTest {
 protected:
  // The value, units and description of a query, or "<0>" when it answers 0
  // (then all three must be empty).
  static std::string Query(CplResult& result, const char* object, const char* slot) {
    // The buffers start as "x", so a failed lookup that leaves one untouched shows up instead of
    // passing as empty.
    char value[kResultTextSize] = "x";
    char units[kResultTextSize] = "x";
    char description[kResultTextSize] = "x";
    if (result.GetProjectComponentResultValue(object, slot, value, units, description) == 0) {
      EXPECT_STREQ(value, "");
      EXPECT_STREQ(units, "");
      EXPECT_STREQ(description, "");
      return "<0>";
    }
    // Both bars stay when a field is empty: units without a description give "9100|USD|".
    return std::string(value) + "|" + units + "|" + description;
  }
};

TEST_F(CplResultTest, ComponentValuesAnswerAlikeOpenedAndLoaded) {
  // "Long" has kResultTextSize characters and so lacks room for the terminating zero; "Just fits"
  // is one shorter and fills the buffer exactly.
  ASSERT_TRUE(WriteResultsFile(At("P1/BaseCase"),
                               {{"DCP CENTRIF   P-101", "DIRECT COSTS", "12500", "USD", "Total direct cost"},
                                {"DCP CENTRIF   P-101", "Equipment Cost", "8000", "USD", ""},
                                {"DCP CENTRIF   P-102", "DIRECT COSTS", "9100", "USD", ""},
                                {"DCP CENTRIF   P-101", "Long", std::string(kResultTextSize, 'L'), "", ""},
                                {"DCP CENTRIF   P-101", "Just fits", std::string(kResultTextSize - 1, 'F'), "", ""}})
                  .ok());
  CplResult opened(At("p1\\basecase").c_str());
  CplResult loaded(At("P1/BaseCase").c_str());
  ASSERT_EQ(opened.IsValid(), 1) << "found without regard to case or separator";
  ASSERT_EQ(loaded.LoadResults(), 1);
  for (CplResult* result : {&opened, &loaded}) {
    EXPECT_EQ(Query(*result, "DCP CENTRIF   P-101", "DIRECT COSTS"), "12500|USD|Total direct cost");
    EXPECT_EQ(Query(*result, "DCP CENTRIF   P-102", "DIRECT COSTS"), "9100|USD|");
    EXPECT_EQ(Query(*result, "DCP CENTRIF   P-101", "direct costs"), "<0>") << "slot names compare as stored";
    EXPECT_EQ(Query(*result, "DCP CENTRIF   P-103", "DIRECT COSTS"), "<0>");
    EXPECT_EQ(Query(*result, "DCP CENTRIF   P-101", "Long"), "<0>") << "a value that does not fit is not cut";
    EXPECT_EQ(Query(*result, "DCP CENTRIF   P-101", "Just fits"), std::string(kResultTextSize - 1, 'F') + "||");
    EXPECT_EQ(Query(*result, nullptr, "DIRECT COSTS"), "<0>");

    // The leftover entry proves that the call replaces the vector's contents and does not append
    // to them.
    std::vector<std::string> slots = {"stale"};
    EXPECT_EQ(result->GetProjectComponentResultSlots("DCP CENTRIF   P-101", slots), 1);
    EXPECT_EQ(slots, (std::vector<std::string>{"DIRECT COSTS", "Equipment Cost", "Long", "Just fits"}))
        << "in the order written";
    // The vector still holds four names here, so a miss has to clear it.
    EXPECT_EQ(result->GetProjectComponentResultSlots("DCP CENTRIF   P-103", slots), 0);
    EXPECT_TRUE(slots.empty());
  }
}

TEST_F(CplResultTest, OnlyAResultsFileMakesAValidResult) {
  ASSERT_TRUE(WriteResultsFile(At("empty"), {}).ok());
  CplResult empty(At("empty").c_str());
  EXPECT_EQ(empty.IsValid(), 1);
  EXPECT_EQ(empty.LoadResults(), 0) << "a file without results loads none";

  // Three ways to have no results: the right file name with wrong contents, a directory without
  // the file, and no directory at all.
  PutFile(dir_ / "garbage" / pl::services::kResultsFileName, "not a database");
  PutFile(dir_ / "none" / "proj.aee");
  for (const char* directory : {"garbage", "none", "missing"}) {
    CplResult result(At(directory).c_str());
    EXPECT_EQ(result.IsValid(), 0) << directory;
    EXPECT_EQ(result.LoadResults(), 0) << directory;
    EXPECT_EQ(Query(result, "DCP CENTRIF   P-101", "DIRECT COSTS"), "<0>");
  }
  EXPECT_EQ(CplResult(nullptr).IsValid(), 0);
  EXPECT_EQ(CplResult().IsValid(), 0);
  EXPECT_FALSE(pl::services::CreateEmptyResultsFile(At("empty/CST_RSLT.IDB")).ok()) << "never replaces a file";
}

}  // namespace
