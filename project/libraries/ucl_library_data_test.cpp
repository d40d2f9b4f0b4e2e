// The shipped sample unit cost libraries are what their text files import
// to, and are found through the installation's "UCLDir".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "project/libraries/ucl_library_test_support.h"

namespace pl::libraries::testing {
namespace {

using UclLibraryDataTest = UclLibraryTest;

// Imports the text file from each shipped library's own directory into a new library under dir_,
// then compares the two. The shipped library is opened with create 0, so a missing one is not made
// here, while the new one is opened with create 1.
TEST_F(UclLibraryDataTest, SamplesAreTheImportOfTheirTexts) {
  for (const int is_ip : {1, 0}) {
    SCOPED_TRACE(is_ip != 0 ? "inch-pound" : "metric");
    CplUCLLibrary shipped(0, "SAMPLEUCL", is_ip, 0);
    ASSERT_EQ(shipped.IsValid(), 1) << shipped.Path();
    std::string text = (std::filesystem::path(shipped.Path()) / "SAMPLE.txt").string();
    CplUCLLibrary imported(0, (dir_ / (is_ip != 0 ? "IP" : "MET")).string().c_str(), is_ip, 1);
    ImportSummary summary;
    ASSERT_EQ(imported.Import_LIB_file(text.data(), summary), 1);
    EXPECT_EQ(summary.taken, 25);
    // The sum has to be 0, so a single duplicate or refused line fails the test even when 25
    // others are stored.
    EXPECT_EQ(summary.duplicates + summary.refused, 0);
    EXPECT_TRUE(boxes_.boxes().empty());

    for (const auto get : {&CplLibrary::GetLibID, &CplLibrary::GetLibDate, &CplLibrary::GetLibCostBasis}) {
      CplString shipped_value;
      CplString imported_value;
      ASSERT_EQ((shipped.*get)(shipped_value), 1);
      ASSERT_EQ((imported.*get)(imported_value), 1);
      EXPECT_STREQ(shipped_value, imported_value);
    }
    EXPECT_EQ(shipped.IsIP(), is_ip);

    const std::vector<std::string> entries = Entries(shipped);
    EXPECT_EQ(entries.size(), 25U);
    // The names are compared as whole lists first, order included; the loop below then uses each
    // name to compare the contents in both libraries.
    EXPECT_EQ(entries, Entries(imported));
    for (const std::string& entry : entries) {
      EXPECT_EQ(Entry(shipped, entry.c_str()), Entry(imported, entry.c_str())) << entry;
    }
    EXPECT_EQ(shipped.RequiredItemsPresentForWholeProject(), 1);
  }
}

}  // namespace
}  // namespace pl::libraries::testing
