/*
 * Fills the numbered item sets of project P1's BaseCase scenario and of a library file, then
 * checks the return value and the seven flags that CompareBasisSpecs gives for them. The library
 * file has to exist before a test adds numbers to it, so the fixture makes it first by copying the
 * scenario's own standard file. Numbers written to either side go to disk sets that the comparison
 * then opens for itself. The last test calls EnumerateBasisItemSet directly, to pin down how a
 * slot's text becomes a listed number.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "project/config/item_set_test_support.h"
#include "project/costengine/app_tasks.h"

namespace {

// The seven flags in the order of CompareBasisSpecs' arguments.
enum Flag { kContractors, kScopeSets, kControl, kPower, kPanelboards, kCraft, kEngineering };
using Flags = std::array<int, 7>;

class BasisCompareTest : public pl::config::testing::ItemSetTest {
 protected:
  void SetUp() override {
    ItemSetTest::SetUp();
    const auto library = InstallDir("StandardBasisRefDir") / "ip";
    std::filesystem::create_directories(library);
    std::filesystem::copy_file(scenario_ / "STD.aee", library / "LIB1.aee");
    // Kept without the extension, because CompareBasisSpecs also joins the library directory with
    // a bare name such as LIB1.
    library_ = (library / "LIB1").string();
  }

  // Adds entries numbered by `numbers` to the set of `class_id` in the
  // project (`in_project`) or in the library file.
  void Number(bool in_project, unsigned long class_id, const char* slot, const std::vector<const char*>& numbers) {
    // The library side passes null for project and scenario, as the comparison does when it reads
    // the file's sets.
    auto set = std::make_unique<CplProjectConfigItemSet>(1, class_id, in_project ? std_.c_str() : library_.c_str(),
                                                         nullptr, nullptr, in_project ? "P1" : nullptr,
                                                         in_project ? "BaseCase" : nullptr, 1, nullptr);
    ASSERT_EQ(set->IsValid(), 1) << class_id;
    for (const char* number : numbers) {
      // The counter runs on across calls, so equal numbers such as "2", "2" still belong to
      // separately named entries.
      const std::string name = std::string("Item ") + std::to_string(++entries_);
      Add(*set, name.c_str(), nullptr, {{slot, number}});
    }
  }

  Flags Compare(const char* file, int expected = 1) {
    Flags flags;
    // Seven is neither flag value, so a flag the call fails to write shows up even when it returns
    // 0.
    flags.fill(7);
    EXPECT_EQ(CplAppTasks::CompareBasisSpecs(1, "P1", "BaseCase", file, flags[0], flags[1], flags[2], flags[3],
                                             flags[4], flags[5], flags[6]),
              expected);
    return flags;
  }

  std::string library_;
  int entries_ = 0;
};

TEST_F(BasisCompareTest, NumbersCompareAsMultisetsAcrossTheClassesOfAKind) {
  EXPECT_EQ(Compare("LIB1"), Flags{}) << "neither side has any numbered item";

  // Contract scope sets kept in the erection class here, procurement there.
  Number(true, 2304, "CsContractorSetNumber", {"3", "4"});
  Number(false, 2306, "CsContractorSetNumber", {"4", "3"});
  // Process control centres in another order, and across two classes.
  Number(true, 2321, "PcId", {"1", "2"});
  Number(false, 2322, "PcId", {"2"});
  Number(false, 2321, "PcId", {"1"});
  // Contractors equal once read as numbers.
  Number(true, 2302, "CsContractorNumber", {"01", " 2", "x"});
  // Numbers are read as atoi would: "01" gives 1, " 2" gives 2, and "x", having no digits, gives 0
  // and so matches "0".
  Number(false, 2302, "CsContractorNumber", {"1", "2", "0"});
  EXPECT_EQ(Compare("LIB1"), Flags{});

  // Three panelboards against two of the same numbers.
  Number(true, 2387, "PbPanelboardReferenceNumber", {"1", "2", "2"});
  // Lengths 3 and 2 already differ, so no number is looked up.
  Number(false, 2387, "PbPanelboardReferenceNumber", {"1", "2"});
  // A number twice on each side, but not the same one.
  Number(true, 2319, "PdId", {"5", "5", "6"});
  // Both lists hold three. The first 5 takes the file's only 5, and the second 5 then finds none.
  Number(false, 2319, "PdId", {"5", "6", "6"});
  // Engineering workforces on one side only.
  Number(true, 2311, "CsEngineeringWorkforceNumber", {"9"});
  Flags expected{};
  expected[kPanelboards] = expected[kPower] = expected[kEngineering] = 1;
  EXPECT_EQ(Compare("lib1"), expected) << "the library file is found without regard to case";
}

TEST_F(BasisCompareTest, NotComparedWithoutAProjectOrALibraryFile) {
  Number(true, 2302, "CsContractorNumber", {"1"});
  // The path with ".." leads back to the real library file, so only the name check can refuse it.
  // "missing" is a valid name, so that comparison runs.
  for (const char* file : {"", "../ip/LIB1", "missing"}) {
    const Flags flags = Compare(file, std::string(file) == "missing" ? 1 : 0);
    Flags expected{};
    if (std::string(file) == "missing") expected[kContractors] = 1;  // a file without the sets lists nothing
    EXPECT_EQ(flags, expected) << file;
  }
  // Left unset on purpose: the zeros expected below must come from the call itself.
  Flags flags;
  EXPECT_EQ(CplAppTasks::CompareBasisSpecs(1, "Nowhere", "BaseCase", "LIB1", flags[0], flags[1], flags[2], flags[3],
                                           flags[4], flags[5], flags[6]),
            0);
  EXPECT_EQ(flags, Flags{});
}

TEST_F(BasisCompareTest, ListingASet) {
  auto set = Set(2302);
  Add(*set, "First", nullptr, {{"CsContractorNumber", "007"}});
  // Below the int range, so it stops at INT_MIN instead of wrapping.
  Add(*set, "Second", nullptr, {{"CsContractorNumber", "-99999999999"}});
  Add(*set, "Third", nullptr);
  CStrList listed;
  listed.Append("old");
  ASSERT_EQ(CplAppTasks::EnumerateBasisItemSet(set.get(), CplString("CsContractorNumber"), listed), 1);
  const std::vector<std::string> numbers = listed.Texts();
  ASSERT_GE(numbers.size(), 2u);
  EXPECT_EQ(numbers[0], "7");
  EXPECT_EQ(numbers[1], "-2147483648");
  // A blank slot lists entry names, so "Third" appears although it has no number.
  ASSERT_EQ(CplAppTasks::EnumerateBasisItemSet(set.get(), CplString(" "), listed), 1);
  EXPECT_EQ(listed.Texts(), (std::vector<std::string>{"First", "Second", "Third"}));
  // The list is emptied before the slot is read, so it ends empty even though the call returns 0.
  EXPECT_EQ(CplAppTasks::EnumerateBasisItemSet(set.get(), CplString("NoSuchSlot"), listed), 0);
  EXPECT_EQ(listed.GetLength(), 0u);

  CplProjectConfigItemSet invalid;
  listed.Append("kept");
  // An invalid set is refused before the list is cleared, so the caller's entries stay.
  EXPECT_EQ(CplAppTasks::EnumerateBasisItemSet(&invalid, CplString(""), listed), 0);
  EXPECT_EQ(listed.Texts(), std::vector<std::string>{"kept"});
  EXPECT_EQ(CplAppTasks::EnumerateBasisItemSet(nullptr, CplString(""), listed), 0);
}

}  // namespace
