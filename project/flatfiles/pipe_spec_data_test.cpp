// The shipped custom pipe-specification files (reference ip and met, and the
// sample scenario's) load whole, ten specifications with their remarks and
// units line, and come back from a commit unchanged but for the version
// line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/fs/test_files.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/flat_kinds_test_support.h"

namespace pl::flatfiles::testing {
namespace {

class PipeSpecDataTest : public FlatKindsTest {};

TEST_F(PipeSpecDataTest, ShippedFilesLoadWholeAndCommitUnchanged) {
  const struct {
    const char* shipped;  // under the home
    int metric;
  } files[] = {{"reference/pid/ip/PIPESPEC.DAT", 0},
               {"reference/pid/met/PIPESPEC.DAT", 1},
               {"archive/P1/BaseCase/PIPESPEC.DAT", 0}};
  for (const auto& f : files) {
    const std::string text = pl::fs::testing::GetFile(home_ / f.shipped);
    ASSERT_FALSE(text.empty()) << f.shipped;
    int loaded = 0;
    auto file = Load(22011, "SHIPPED.DAT", text, &loaded);
    ASSERT_EQ(loaded, 1) << f.shipped;
    EXPECT_EQ(EntriesOf(*file).size(), 10u) << f.shipped;
    EXPECT_EQ(file->HasVersion(), 1) << f.shipped;
    EXPECT_EQ(file->HasRemarks(), 1) << f.shipped;
    int metric = -1;
    EXPECT_EQ(file->GetUnits(metric), 1) << f.shipped;
    EXPECT_EQ(metric, f.metric) << f.shipped;
    ASSERT_EQ(file->Commit(), 1) << f.shipped;
    EXPECT_EQ(WithoutVersionLine(ReadBack("SHIPPED.DAT")), WithoutVersionLine(text)) << f.shipped;
    CplFlatFile::ClearPipeSpecCache();
  }
}

}  // namespace
}  // namespace pl::flatfiles::testing
