/*
 * Checks that a memo freezes the first answer for a file on its thread, that a nested memo changes
 * nothing, and that reads are fresh once the outer one has gone.
 */
#include "project/core/unit_system.h"

#include <gtest/gtest.h>

#include "platform/objstore/test_dir.h"
#include "project/core/object_file_slots.h"

namespace pl::facade {
namespace {

class UnitSystemTest : public pl::objstore::testing::StoreTest {
 protected:
  static void SetUnits(const char* units) {
    ASSERT_TRUE(pl::core::EnsureObject("proj", "Project File Information").ok());
    ASSERT_TRUE(pl::core::PutText("proj", "Project File Information", "units of measure", units).ok());
    ASSERT_TRUE(pl::core::CommitOpenFiles().ok());
  }
  // Folds a failed read into -1, which neither unit system uses.
  static int Units() {
    int metric = -1;
    return GetProjFileUnits("proj", metric) != 0 ? metric : -1;
  }
};

TEST_F(UnitSystemTest, AMemoAnswersEachFileAsFirstReadWhileItLives) {
  ASSERT_TRUE(pl::core::CreateObjectFile("proj").ok());
  SetUnits("metric");
  {
    const ProjectFileUnitsMemo outer;
    EXPECT_EQ(Units(), 1);
    // The file now says "I-P", yet the memo must go on answering 1 from its first read.
    SetUnits("I-P");
    {
      const ProjectFileUnitsMemo inner;
    }
    EXPECT_EQ(Units(), 1);  // the inner memo's end leaves the outer one in charge
    int metric = -1;
    EXPECT_EQ(GetProjFileUnits("absent", metric), 0);
    EXPECT_EQ(metric, -1);
  }
  EXPECT_EQ(Units(), 0);
  // A text that is neither unit system counts as a failed read.
  SetUnits("feet");
  EXPECT_EQ(Units(), -1);
}

}  // namespace
}  // namespace pl::facade
