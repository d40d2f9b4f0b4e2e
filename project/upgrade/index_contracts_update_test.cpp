// The index sets of a standard basis moved into "INDEXING.DAT", and the
// contractor and contract-scope data brought to the current layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/fs/test_files.h"
#include "project/config/config_in_memory.h"
#include "project/config/project_config.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/testing/old_scenario_std.h"
#include "project/upgrade/basis_update_test_support.h"

namespace pl::upgrade::testing {
namespace {

using Texts = std::vector<std::string>;
using pl::fs::testing::GetFile;
using pl::fs::testing::PutFile;

// Has to match the class index_update.cpp binds the file with.
constexpr unsigned long kIndexingFileClass = 24026;

// The entries and one value of each, of an index set of an "INDEXING.DAT".
Texts IndexColumn(const std::filesystem::path& file, unsigned long set_class, const char* slot) {
  // Opens the file by its path alone, outside a project and without creating it, so the column
  // shows what the update left on disk.
  CplProjectConfig indexing(1, kIndexingFileClass, file.c_str(), nullptr, nullptr, nullptr, 0, nullptr);
  CplFlatFile* flat_file = indexing.GetFFSpecsObj();
  CplProjectConfigItemSetInMemory* set = flat_file != nullptr ? flat_file->GetIndexSetPtr(set_class, 0) : nullptr;
  // Tells a missing set apart from an empty one, which gives an empty list.
  if (set == nullptr) return {"<no set>"};
  CStrList names;
  set->GetEntries(names);
  Texts column;
  for (const std::string& name : names.Texts()) {
    const std::unique_ptr<CplProjectConfigItemInMemory> entry(set->InstantiateEntry(name.c_str()));
    // The result of GetValue is not checked; a missing entry shows this initial text.
    char value[512] = "<none>";
    if (entry != nullptr) entry->GetValue(slot, value, sizeof value);
    column.push_back(name + "=" + value);
  }
  return column;
}

// Runs the index update through the facade, either on the project's basis or on a copy in a
// library directory, where a null project makes the update treat the basis as standing alone.
class IndexUpdateTest : public BasisUpdateTest {
 protected:
  int Update(const std::string& basis, const char* project) {
    return CplOVRLib::DoIndexUpdate(BuildOf(old::kUnstamped), 1, basis.c_str(), project, "BaseCase");
  }
  // A basis of the library, beside no project, in a directory of its own.
  std::filesystem::path LibraryBasis(const char* name) const {
    const std::filesystem::path basis = dir_ / "library" / "ip" / name;
    std::filesystem::create_directories(basis.parent_path());
    EXPECT_TRUE(pl::core::CopyObjectFile(std_, basis.string()).ok());
    return basis;
  }
  // The files of a directory, by name.
  static Texts Listing(const std::filesystem::path& dir) {
    Texts names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    // directory_iterator gives no fixed order, so the names are sorted before they are compared
    // with a literal list.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Copies of an index file left aside in a directory.
  static Texts SetAside(const std::filesystem::path& dir) {
    Texts names = Listing(dir);
    // Keeps names with the prefix the update gives its temporary files; INDEXING.DAT itself has no
    // leading dot and is dropped.
    std::erase_if(names, [](const std::string& name) { return name.rfind(".INDEXING.DAT.", 0) != 0; });
    return names;
  }
};

// The sets change class on the way: 2301 becomes 24032, 2300 becomes 24031 and 2355 becomes 24033.
// Account ranges such as 100 to 199 must arrive under the same item names.
TEST_F(IndexUpdateTest, TheThreeIndexSetsMoveIntoOneIndexFileRecordedInTheProject) {
  ASSERT_TRUE(old::WriteOldIndexSets(std_).ok());
  EXPECT_EQ(Update(std_, "P1"), 1);

  const std::filesystem::path indexing = scenario_ / "INDEXING.DAT";
  EXPECT_EQ(IndexColumn(indexing, 24032, "IxMaterialFromCodeOfAccount"), (Texts{"Item 1=100", "Item 2=200"}));
  EXPECT_EQ(IndexColumn(indexing, 24032, "IxMaterialToCodeOfAccount"), (Texts{"Item 1=199", "Item 2=299"}));
  EXPECT_EQ(IndexColumn(indexing, 24031, "IxLaborToCodeOfAccount"), (Texts{"Item 1=199", "Item 2=299"}));
  EXPECT_EQ(IndexColumn(indexing, 24033, "IxLocationFromCodeOfAccount"), (Texts{"Item 1=100", "Item 2=200"}));
  // The moved sets are deleted from the basis, not left behind without entries.
  for (unsigned long set_class : {2300UL, 2301UL, 2355UL}) EXPECT_EQ(EntriesOf(set_class), Texts{"<no set>"});
  // Made once, with the material set, and reused.
  EXPECT_TRUE(Shown("87 3 Creating external index file for Material indicies"));
  // The material kind runs first and creates the file; the man-hour kind then finds it valid, so
  // no second creation is announced.
  EXPECT_FALSE(Shown("88 3 Creating external index file for Man-hour indicies"));
  EXPECT_TRUE(Shown("89 3 Saving changes made in external index file"));
  EXPECT_EQ(FileValue((scenario_ / "projinfo").string(), "Project Information", "Indexing File"), "INDEXING.DAT");
}

// With no index set in the basis, each kind returns before creating a file, and nothing is
// recorded in projinfo either.
TEST_F(IndexUpdateTest, ABasisWithoutIndexSetsMakesNoFileAndKeepsOneThatWasThere) {
  const std::filesystem::path indexing = scenario_ / "INDEXING.DAT";
  EXPECT_EQ(Update(std_, "P1"), 1);
  EXPECT_FALSE(std::filesystem::exists(indexing));
  EXPECT_EQ(FileValue((scenario_ / "projinfo").string(), "Project Information", "Indexing File"), "<none>");

  // Inside a project the file is not moved aside, and as no set moves it is neither committed nor
  // removed.
  PutFile(indexing, "kept as it was\n");
  EXPECT_EQ(Update(std_, "P1"), 1);
  EXPECT_EQ(GetFile(indexing), "kept as it was\n");

  // Outside a project the file beside the basis is set aside, and put back
  // when the basis has no sets to rebuild it from.
  const std::filesystem::path basis = LibraryBasis("PLAIN");
  // This file is renamed away before the kinds run and renamed back at the end because nothing
  // moved. The empty SetAside list shows that no temporary name remains.
  PutFile(basis.parent_path() / "INDEXING.DAT", "the library's own\n");
  EXPECT_EQ(Update(basis.string(), nullptr), 1);
  EXPECT_EQ(GetFile(basis.parent_path() / "INDEXING.DAT"), "the library's own\n");
  EXPECT_EQ(SetAside(basis.parent_path()), Texts{});
}

// Two library names are taken, so the search goes through MYBASIS.DAT and MYBASIS1.DAT and stops
// at MYBASIS2.DAT.
TEST_F(IndexUpdateTest, OutsideAProjectTheFileIsRebuiltAndCopiedUnderAFreeNameOfTheLibrary) {
  // CopyIntoLibrary looks up the same IndexDir name to find where the copy goes.
  const std::filesystem::path library = MakeInstallDir("IndexDir", "index");
  PutFile(library / "MYBASIS.DAT", "first\n");
  PutFile(library / "MYBASIS1.DAT", "second\n");
  ASSERT_TRUE(old::WriteOldIndexSets(std_).ok());
  const std::filesystem::path basis = LibraryBasis("MYBASIS");
  const std::filesystem::path indexing = basis.parent_path() / "INDEXING.DAT";
  PutFile(indexing, "an older index file\n");

  EXPECT_EQ(Update(basis.string(), nullptr), 1);
  const std::string rebuilt = GetFile(indexing);
  EXPECT_EQ(rebuilt.find("an older index file"), std::string::npos);
  EXPECT_EQ(IndexColumn(indexing, 24031, "IxLaborFromCodeOfAccount"), (Texts{"Item 1=100", "Item 2=200"}));
  EXPECT_EQ(SetAside(basis.parent_path()), Texts{});
  // The exact listing also proves that the temporary copy made in the library was removed.
  EXPECT_EQ(Listing(library), (Texts{"MYBASIS.DAT", "MYBASIS1.DAT", "MYBASIS2.DAT"}));
  EXPECT_EQ(GetFile(library / "MYBASIS2.DAT"), rebuilt);
  EXPECT_EQ(GetFile(library / "MYBASIS.DAT"), "first\n");
}

class ContractsUpdateTest : public BasisUpdateTest {
 protected:
  int Update(old::Build build) { return CplOVRLib::DoCDCSUpdate(BuildOf(build), 1, std_.c_str(), "P1", "BaseCase"); }
};

// InX with 7 becomes the contractor's CsX with 7, its leading In replaced by Cs. PipeIn does not
// start that way, gets no contractor slot and disappears when the indirects are removed.
TEST_F(ContractsUpdateTest, ABasisWithoutContractorsGetsThePrimeContractorHoldingTheIndirects) {
  ASSERT_TRUE(old::WriteIndirectsWithoutContractors(std_, {{"InX", "7", ""}, {"PipeIn", "8", ""}}).ok());
  EXPECT_EQ(Update(old::kUnstamped), 1);
  EXPECT_EQ(EntriesOf(2302), Texts{"1"});
  EXPECT_EQ(EntryValue(2302, "1", "CsContractorName"), "PRIME CONTRACTOR");
  for (const char* number :
       {"CsContractorSetNumber", "CsContractorNumber", "[2] CsContractorNumber", "[3] CsContractorNumber"}) {
    EXPECT_EQ(EntryValue(2302, "1", number), "1") << number;
  }
  EXPECT_EQ(EntryValue(2302, "1", "CsX"), "7");
  EXPECT_EQ(EntryValue(2302, "1", "CsPipeIn"), "<none>");
  EXPECT_EQ(ObjectValue("Indirects", "PipeIn"), "<none>") << "lost with the indirects";
  EXPECT_EQ(ObjectValue("Indirects", "InX"), "<none>");
}

// Contractor 2 exists, so no prime contractor is made, and without an entry 1 the values have no
// target. The update then answers 0 and must leave the indirects in place, or the 7 would be lost.
TEST_F(ContractsUpdateTest, IndirectsStayWhenThereIsNoContractorOneToTakeThem) {
  ASSERT_TRUE(old::WriteIndirectsWithoutContractors(std_, {{"InX", "7", ""}}).ok());
  ASSERT_TRUE(old::WriteItemSet(std_, "Contract Description Info", {{"2", {{"CsContractorName", "OTHER", ""}}}}).ok());
  EXPECT_EQ(Update(old::kUnstamped), 0);
  EXPECT_EQ(EntriesOf(2302), Texts{"2"});
  EXPECT_EQ(ObjectValue("Indirects", "InX"), "7");
}

// The builds sit at the edges of three ranges: at 1419 the set and contractor numbers get new slot
// names, at 1420 and 1649 neither change happens, and at 1650 and for an unstamped basis the
// exception positions leave their old slots. The workforce number moves in all five cases.
TEST_F(ContractsUpdateTest, ScopeNumbersAndExceptionPositionsMoveByBuild) {
  struct Case {
    old::Build build;
    bool numbers_renamed;
    bool positions_moved;
  };
  const Case cases[] = {
      {1419, true, false}, {1420, false, false},           {1649, false, false},
      {1650, false, true}, {old::kUnstamped, false, true},
  };
  for (const Case& c : cases) {
    const std::string label = Label(c.build);
    // Without a new basis, slots changed for one build would still be there for the next.
    FreshBasis();
    ASSERT_TRUE(old::WriteItemSet(std_, "Contract Description Info",
                                  {{"1", {{"CsConstructionWorkforceNumberOldPos", "4", ""}}}})
                    .ok());
    for (const char* scopes : {"Contract Scope Erection Info", "Contract Scope Engineering Info"}) {
      ASSERT_TRUE(old::WriteItemSet(std_, scopes, {{"Item 1", {{"CsConsetNumber", "2", ""}}}}).ok());
    }
    ASSERT_TRUE(old::WriteItemSet(std_, "Contract Scope Exceptions Info",
                                  {{"Item 1",
                                    {{"CsConsetNumber", "2", ""},
                                     {"CsContractNumber", "3", ""},
                                     {"CsFromCodeOfAccountOldPos", "100", ""},
                                     {"CsToCodeOfAccountOldPos", "199", ""}}}})
                    .ok());

    EXPECT_EQ(Update(c.build), 1) << label;
    EXPECT_EQ(EntryValue(2302, "1", "CsConstructionWorkforceNumber"), "4") << label;
    for (unsigned long set : {2303UL, 2304UL, 2313UL}) {
      EXPECT_EQ(EntryValue(set, "Item 1", "CsContractorSetNumber"), c.numbers_renamed ? "2" : "<none>")
          << label << " " << set;
      EXPECT_EQ(EntryValue(set, "Item 1", "CsConsetNumber"), c.numbers_renamed ? "<none>" : "2") << label << " " << set;
    }
    EXPECT_EQ(EntryValue(2313, "Item 1", "CsContractorNumber"), c.numbers_renamed ? "3" : "<none>") << label;
    // One new and one old slot are sampled: a move has to fill the new From slot and empty the old
    // To slot.
    EXPECT_EQ(EntryValue(2313, "Item 1", "CsFromCodeOfAccount"), c.positions_moved ? "100" : "<none>") << label;
    EXPECT_EQ(EntryValue(2313, "Item 1", "CsToCodeOfAccountOldPos"), c.positions_moved ? "<none>" : "199") << label;
  }
}

// A basis without contractor set 1 gets one item in each of the three scope sets, numbered for set
// 1.
TEST_F(ContractsUpdateTest, MainScopesAreMadeOnlyWithoutContractorSetOne) {
  EXPECT_EQ(Update(old::kUnstamped), 1);
  for (unsigned long set : {2303UL, 2304UL, 2306UL}) {
    EXPECT_EQ(EntriesOf(set), Texts{"Item 1"}) << set;
    EXPECT_EQ(EntryValue(set, "Item 1", "CsContractorSetNumber"), "1") << set;
  }
  EXPECT_EQ(EntryValue(2303, "Item 1", "CsScopeDescription"), "Main");

  FreshBasis();
  // A Conset Info that already holds 1 stops the update from making scopes; the three sets are
  // then absent, not empty.
  ASSERT_TRUE(old::WriteSlots(std_, "Conset Info", {{"1", "", ""}}).ok());
  EXPECT_EQ(Update(old::kUnstamped), 1);
  for (unsigned long set : {2303UL, 2304UL, 2306UL}) EXPECT_EQ(EntriesOf(set), Texts{"<no set>"}) << set;
}

}  // namespace
}  // namespace pl::upgrade::testing
