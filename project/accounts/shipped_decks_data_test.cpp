// The code-of-accounts decks and the indexing file the installation ships
// hold what they should, and are exactly what this system writes: loaded and
// committed again, each comes back unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/fs/test_files.h"
#include "project/accounts/coa_deck_test_support.h"
#include "project/accounts/coa_specs_file.h"
#include "project/config/config_in_memory.h"
#include "project/flatfiles/cpl_flat_file.h"

namespace pl::accounts::testing {
namespace {

// The account groups a definition numbered `number` may have.
bool GroupFitsNumber(std::uint32_t number, const std::string& group) {
  // Numbers below 100 are settled here, which also keeps the table index below from going under
  // zero.
  if (number < 100) return group == "P1" || group == "PA" || group == "PB";
  // One group for each hundred from 100 to 999; the 100s and the 200s share "EQ".
  static const char* const kByHundreds[] = {"EQ", "EQ", "P", "C", "ST", "I", "E", "IN", "PT"};
  // The limit is tested first so that the index stays within 0 to 8: 345 gives 3 - 1 = 2, "P", and
  // 999 gives 8, "PT", while 1000 is refused before the table is read.
  return number < 1000 && group == kByHundreds[number / 100 - 1];
}

// Gives the tests a copy to work on, because they commit what they load and the installed file
// must stay as the reference to compare with.
class ShippedDecksDataTest : public CoaDeckTest {
 protected:
  // A copy of the installed `file`, as the file to load and commit.
  std::string CopyOf(const std::filesystem::path& file) {
    // The copy keeps its file name but goes into a directory of its own below dir_.
    const std::filesystem::path copy = dir_ / "copy" / file.filename();
    std::filesystem::create_directories(copy.parent_path());
    // Without overwrite_existing, copy_file throws when a copy of that name is already there.
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
    return copy.string();
  }
};

TEST_F(ShippedDecksDataTest, DecksHoldTypedAccountsAndComeBackAsWritten) {
  // Where a deck is installed and how many cards of each group it should load; the counts must be
  // changed together with the shipped deck.
  struct Deck {
    const char* dir_key;
    const char* name;
    unsigned long definitions;
    unsigned long allocations;
    unsigned long reports;
  };
  for (const Deck& shipped : {Deck{"SystemCacheDir", "PELORIN.COA", 120, 20, 10}, Deck{"COADir", "ALT.COA", 30, 0, 0}}) {
    const std::filesystem::path installed = InstallDir(shipped.dir_key) / shipped.name;
    const std::string path = CopyOf(installed);
    CplCOASpecsFile deck(path.c_str(), 2220);
    // A failed ASSERT leaves the whole test, so the second deck is then not tried; the EXPECT
    // lines below let the remaining checks run.
    ASSERT_EQ(deck.Load(), 1) << shipped.name;
    EXPECT_EQ(deck.IsTypesDefined(), 1) << shipped.name;
    EXPECT_EQ(deck.GetNumDefsInt(), shipped.definitions) << shipped.name;
    EXPECT_EQ(deck.GetNumAllocsInt(), shipped.allocations) << shipped.name;
    EXPECT_EQ(deck.GetNumRptsInt(), shipped.reports) << shipped.name;
    CplCOADataList definitions;
    ASSERT_EQ(deck.GetCOADefList(definitions), 1);
    for (unsigned long i = 0; i < definitions.GetLength(); ++i) {
      const CplCOADataItem& entry = *definitions.GetCOAAt(static_cast<int>(i));
      // This has to stop the test: the next line makes a std::string of the type, which a null
      // pointer does not allow.
      ASSERT_NE(entry.GetType(), nullptr) << shipped.name << " " << entry.GetCOANumber();
      EXPECT_TRUE(GroupFitsNumber(entry.GetCOANumber(), entry.GetType())) << shipped.name << " " << entry.GetCOANumber();
    }
    // Nothing was edited since Load, so whatever differs in the file afterwards comes from reading
    // or writing it.
    ASSERT_EQ(deck.Commit(), 1) << shipped.name;
    // Compares the full text of both files, so a change in spacing, order or number format fails
    // as well as a lost card.
    EXPECT_EQ(Read(path), Read(installed.string())) << shipped.name;
  }
}

TEST_F(ShippedDecksDataTest, IndexingFileNamesTheAlternativeAccountsAndComesBackAsWritten) {
  const std::filesystem::path installed = InstallDir("IndexDir") / "INDEXING.DAT";
  const std::string path = CopyOf(installed);
  CplFlatFile file(0, 24026, path.c_str(), nullptr, nullptr);
  ASSERT_EQ(file.Load(), 1);
  ASSERT_NE(file.GetConfig(), nullptr);  // ALT.COA, found in the code-of-accounts directory
  struct Set {
    unsigned long type;
    unsigned long entries;
  };
  // The entries expected by class id: three for material (24032), two for labor (24031) and one
  // for location (24033).
  for (const Set& set : {Set{24032, 3}, Set{24031, 2}, Set{24033, 1}}) {
    // A fresh list for each set keeps the names of one out of the count of the next.
    CStrList names;
    // Checked before the next line calls through the same pointer.
    ASSERT_NE(file.GetIndexSetPtr(set.type, 0), nullptr) << set.type;
    ASSERT_EQ(file.GetIndexSetPtr(set.type, 0)->GetEntries(names), 1) << set.type;
    EXPECT_EQ(names.GetLength(), set.entries) << set.type;
  }
  // As with the decks, the file is committed unedited and must match the installed one.
  ASSERT_EQ(file.Commit(), 1);
  EXPECT_EQ(Read(path), Read(installed.string()));
}

}  // namespace
}  // namespace pl::accounts::testing
