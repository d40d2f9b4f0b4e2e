/*
 * Exercises a library object through real files in the fixture's directory: creating and naming
 * the file, copying entries, reading single pairs, checking entries and listing raw slots. Tests
 * that need entries first write them with MakeEntry, which goes through the library's current
 * entry, then call the member under test and read the result back. Refused calls are checked for
 * what they leave behind as well as for their 0.
 */
#include "project/libraries/cpl_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/fs/path_text.h"
#include "platform/lists/str_list_pair.h"
#include "platform/objstore/open_files.h"
#include "platform/settings/registry.h"
#include "project/libraries/eml_library_test_support.h"

namespace {

using pl::libraries::testing::LibraryTest;

class CplLibraryTest : public LibraryTest {
 protected:
  // These tests are about the library object itself: the installation's
  // update information is out of the way, so that opening a library does
  // not stamp it with the program's build.
  void SetUp() override {
    // The base fixture is set up first, before dir_ is used to build the path below.
    LibraryTest::SetUp();
    ASSERT_EQ(PlRegSetInstallDir("SourceDir", (dir_ / "no-update-info").c_str()), 1);
  }
  // An entry of the given pairs, written through the current entry.
  static void MakeEntry(CplLibrary& library, const char* id, const std::map<std::string, std::string>& pairs) {
    // A failed ASSERT here leaves only this helper, not the test that called it. The order
    // matters: the slot is created, named and loaded before pairs are set, and unloaded before it
    // is emptied.
    ASSERT_EQ(library.CreateObjectSlot(id), 1);
    library.SetSlotName(id);
    ASSERT_EQ(library.loadSlot(), 1);
    for (const auto& [name, value] : pairs) ASSERT_EQ(library.SetValue(name.c_str(), value.c_str(), 0), 1);
    ASSERT_EQ(library.unloadSlot(), 1);
    ASSERT_EQ(library.EmptySlot(), 1);
  }
};

TEST_F(CplLibraryTest, CreatesTheLibraryObjectWithItsUnitSystem) {
  auto metric = Library(0);
  ASSERT_EQ(metric->IsValid(), 1);
  EXPECT_EQ(metric->IsIP(), 0);
  CStrList names;
  CStrList values;
  ASSERT_EQ(metric->LoadAllSlotData(&names, &values, 0, 0), 1);
  EXPECT_EQ(names.Texts(), std::vector<std::string>{"__Unit Type__"});
  // Compared as a number, so the check does not depend on how the zero is written.
  EXPECT_EQ(std::stod(values.GetTextAt(0)), 0);

  CplEMLLibrary missing(0, (dir_ / "OTHER").string().c_str(), 1, 0);
  EXPECT_EQ(missing.IsValid(), 0) << "without the create flag nothing is made";
  EXPECT_EQ(missing.Exists(), 0);
}

// The store adds ".aee" to a library's name itself: a library named with
// its file's extension, in any case, is that file, not one of a doubled
// extension.
TEST_F(CplLibraryTest, ALibraryNamedWithItsFileExtensionIsThatFile) {
  for (const char* given : {"LIB.aee", "lib.AEE", "LIB"}) {
    SCOPED_TRACE(given);
    // Each spelling starts with an empty directory, so the count of one file below cannot include
    // a file from an earlier round.
    std::filesystem::remove_all(dir_ / "named");
    std::filesystem::create_directories(dir_ / "named");
    {
      // The inner block destroys the library before the open files are closed and the directory is
      // listed.
      CplEMLLibrary library(0, (dir_ / "named" / given).string().c_str(), 1, 1);
      ASSERT_EQ(library.IsValid(), 1);
    }
    pl::IgnoreFailure(pl::objstore::OpenFiles::Instance().CloseAll(), "the listing sees the file alone");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "named")) {
      files.push_back(entry.path().filename().string());
    }
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(pl::fs::EqualsIgnoreCase(files[0], "LIB.aee")) << files[0];
  }
}

TEST_F(CplLibraryTest, ALibraryObjectThatCannotBeMadeIsNotValid) {
  // A file in a directory that does not exist can be neither opened nor made.
  const std::string file = (dir_ / "no-such-directory" / "LIB").string();
  CplEMLLibrary library(0, file.c_str(), 1, 1);
  EXPECT_EQ(library.IsValid(), 0);
  EXPECT_EQ(library.Create(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "no-such-directory"));
  EXPECT_EQ(CplEMLLibrary(0, "", 1, 1).IsValid(), 0) << "no file name";
}

TEST_F(CplLibraryTest, CopiesAnEntryUnderANewIdentifier) {
  auto library = Library();
  // The description begins with all six characters of "A00001", so the copy replaces the whole
  // value and " COPY" goes too. The remark matches only five characters, "A0000", and is kept.
  MakeEntry(*library, "A00001",
            {{"CpItemDescription", "A00001 COPY"}, {"CpMaterial", "CS"}, {"CpRemarks1", "A0000 IS SHORTER"}});
  MakeEntry(*library, "C00001", {{"CpMaterial", "SS"}});

  EXPECT_EQ(library->Copy_Database_Entry("a00001", "b00001"), 1) << "identifiers are upper-cased";
  auto copy = Entry(*library, "B00001");
  EXPECT_EQ(copy["Reference ID"], "B00001");
  EXPECT_EQ(copy["CpItemDescription"], "B00001") << "a value beginning with the old identifier becomes the new";
  EXPECT_EQ(copy["CpMaterial"], "CS");
  EXPECT_EQ(copy["CpRemarks1"], "A0000 IS SHORTER");

  EXPECT_EQ(library->Copy_Database_Entry("A00001", "C00001"), 0) << "the target has pairs";
  // MakeEntry was given no Reference ID for this entry, yet Entry returns one, so the exact
  // comparison has to include it.
  EXPECT_EQ(Entry(*library, "C00001"), (std::map<std::string, std::string>{{"CpMaterial", "SS"},
                                                                            {"Reference ID", "C00001"}}));
  EXPECT_EQ(Entry(*library, "A00001")["CpItemDescription"], "A00001 COPY");
  EXPECT_EQ(library->Copy_Database_Entry("X00009", "D00001"), 0) << "no source";
  EXPECT_EQ(library->Copy_Database_Entry("A00001", "1D0001"), 0) << "invalid target";
  // B00001 comes last because it was made last: the list is not sorted. D00001 is absent, so a
  // refused copy leaves no empty entry.
  EXPECT_EQ(Entries(*library), (std::vector<std::string>{"A00001", "C00001", "B00001"}));
}

TEST_F(CplLibraryTest, ReadsOnePairWithoutItsTypeMarker) {
  auto library = Library();
  // The marker's five characters and its type letter are dropped, six in all, so "_$T$_N12" reads
  // as "12".
  MakeEntry(*library, "A00001", {{"Marked", "_$T$_N12"}, {"Plain", "CS"}});
  CplString value;
  EXPECT_EQ(library->GetSlotAttribute("A00001", "Marked", value), 1);
  EXPECT_STREQ(value, "12");
  // The char* overload is not told the buffer's size and may write up to 6143 characters and a
  // terminator, so the buffer must hold 6144.
  char buffer[6144] = {};
  EXPECT_EQ(library->GetSlotAttribute("A00001", "Plain", buffer), 1);
  EXPECT_STREQ(buffer, "CS");
  EXPECT_EQ(library->GetSlotAttribute("A00001", "Absent", buffer), 0);
  // A failed read still writes the buffer: the "CS" of the call before is gone.
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(library->GetSlotAttribute("\nA00001", "Plain", value), 0);
  EXPECT_EQ(library->GetSlotAttribute("A00001", "Plain", static_cast<char*>(nullptr)), 0);
}

TEST_F(CplLibraryTest, ChecksEveryEntryOfTheLibrary) {
  auto library = Library();
  EXPECT_EQ(library->RequiredItemsPresentForWholeProject(), 1) << "no entries";
  std::map<std::string, std::string> complete = {
      {"CpItemDescription", "ITEM"}, {"CpEquipmentClass", "PKG"},  {"CpEquipmentType", "SKID"},
      {"CpMaterial", "CS"},          {"CpPrimarySizeUnitOfMeasure", "GPM"},
      {"CpPrimarySizingParameter", "FLOW"},
      {"CpSizeValue1", "10"},        {"CpSizeValue2", "20"},       {"CpCostAtSizeValue1", "100"},
      {"CpCostAtSizeValue2", "200"}, {"CpCodeOfAccount", "150"},   {"CpSizingMethod", "LOG/LOG"}};
  MakeEntry(*library, "A00001", complete);
  EXPECT_EQ(library->RequiredItemsPresentForWholeProject(), 1);
  // Only this code differs from the entry that passed, and A00001 is still complete, so the 0
  // shows that one failing entry fails the whole library.
  complete["CpCodeOfAccount"] = "300";
  MakeEntry(*library, "B00001", complete);
  EXPECT_EQ(library->RequiredItemsPresentForWholeProject(), 0);
}

TEST_F(CplLibraryTest, ListsTheRawSlotsWithEachEntryAsItsPairBlob) {
  auto library = Library();
  // Set before the entry is made, which puts "__Lib Id__" ahead of "A00001" in the order expected
  // below.
  ASSERT_EQ(library->SetLibID("HEADER"), 1);
  MakeEntry(*library, "A00001", {{"CpItemDescription", "ONE #@!@# TWO #$!$# THREE"}});
  CStrList names;
  CStrList values;
  ASSERT_EQ(library->LoadAllSlotData(&names, &values, 0, 0), 1);
  EXPECT_EQ(names.Texts(), (std::vector<std::string>{"__Unit Type__", "__Lib Id__", "A00001"}));
  EXPECT_STREQ(values.GetTextAt(1), "HEADER");
  CplStrListPair pairs;
  pairs.AddTextBlob(values.GetTextAt(2));
  // The blob gives two pairs although MakeEntry was given one.
  ASSERT_EQ(pairs.GetLength(), 2u);
  CplString description;
  ASSERT_EQ(pairs.GetValue("CpItemDescription", description), 1);
  // Searched for rather than compared whole, since a value taken from a blob may still carry a
  // type marker, which GetSlotAttribute would have removed.
  EXPECT_NE(std::string(description.Text()).find("ONE #@!@# TWO #$!$# THREE"), std::string::npos);
  EXPECT_EQ(library->LoadAllSlotData(nullptr, &values, 0, 0), 0);
}

}  // namespace
