#include "project/flatfiles/cpl_flat_file.h"

#include <gtest/gtest.h>

#include "project/config/project_config.h"

namespace {

TEST(FlatFileIndexSetsTest, AnIndexSetExistsOnceAskedForWithTheCreateFlag) {
  CplFlatFile file(0, 24026, "INDEXING.DAT", "P1", "S1");
  EXPECT_EQ(file.GetIndexSetPtr(24031, 0), nullptr);
  CplProjectConfigItemSetInMemory* man_hours = file.GetIndexSetPtr(24031, 1);
  ASSERT_NE(man_hours, nullptr);
  EXPECT_EQ(man_hours->ClassId(), 24031u);
  EXPECT_EQ(file.GetIndexSetPtr(24031, 0), man_hours);
  EXPECT_EQ(file.GetIndexSetPtr(24031, 1), man_hours);
  EXPECT_EQ(file.GetIndexSetPtr(24032, 0), nullptr);
}

}  // namespace
