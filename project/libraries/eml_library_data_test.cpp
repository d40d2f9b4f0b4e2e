// The shipped sample equipment model libraries are what their text files
// import to, and are found through the installation's "EMLDir".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/libraries/eml_library.h"
#include "project/libraries/eml_library_test_support.h"

namespace {

using pl::libraries::testing::LibraryTest;

// No members of its own: the test works on the fixture's dir_ and boxes_.
class EmlLibraryDataTest : public LibraryTest {};

TEST_F(EmlLibraryDataTest, SamplesAreTheImportOfTheirTexts) {
  for (const int is_ip : {1, 0}) {
    SCOPED_TRACE(is_ip != 0 ? "inch-pound" : "metric");
    // Opened by bare name with create 0, so a missing sample leaves this object invalid instead of
    // being made empty. The imported library below has a full path in the test's directory and
    // create 1.
    CplEMLLibrary shipped(0, "SAMPLEEML", is_ip, 0);
    ASSERT_EQ(shipped.IsValid(), 1) << shipped.Path();
    std::string text = (std::filesystem::path(shipped.Path()) / "SAMPLE.txt").string();
    CplEMLLibrary imported(0, (dir_ / (is_ip != 0 ? "IP" : "MET")).string().c_str(), is_ip, 1);
    ASSERT_EQ(imported.Import_LIB_file(text.data()), 1);
    // The box text is read only when the check fails, so front() is not called on an empty list.
    // Boxes from the first pass would still be there in the second.
    EXPECT_TRUE(boxes_.boxes().empty()) << boxes_.boxes().front().text;

    CplString shipped_value;
    CplString imported_value;
    ASSERT_EQ(shipped.GetLibDate(shipped_value), 1);
    ASSERT_EQ(imported.GetLibDate(imported_value), 1);
    EXPECT_STREQ(shipped_value, imported_value);
    ASSERT_EQ(shipped.GetLibCostBasis(shipped_value), 1);
    ASSERT_EQ(imported.GetLibCostBasis(imported_value), 1);
    EXPECT_STREQ(shipped_value, imported_value);
    EXPECT_EQ(shipped.IsIP(), is_ip);

    const std::vector<std::string> entries = Entries(shipped);
    // A fixed count is needed because two empty libraries would also compare equal below.
    EXPECT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries, Entries(imported));
    for (const std::string& entry : entries) EXPECT_EQ(Entry(shipped, entry.c_str()), Entry(imported, entry.c_str())) << entry;
    EXPECT_EQ(shipped.RequiredItemsPresentForWholeProject(), 1);
  }
}

}  // namespace
