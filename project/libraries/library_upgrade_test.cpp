// The library upgrade: rename rules of "UpdateInfo" applied to every entry
// of a library below the program's build, the stamp written, and the guard
// against the upgrade re-entering through the library constructors.
#include "project/libraries/library_upgrade.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/base/odb.h"
#include "platform/base/value_slot.h"
#include "platform/fs/test_files.h"
#include "platform/objstore/open_files.h"
#include "platform/settings/registry.h"
#include "project/core/object_file_slots.h"
#include "project/core/update_info.h"
#include "project/libraries/eml_library_test_support.h"
#include "project/libraries/ucl_library.h"
#include "project/testing/old_scenario_libraries.h"

namespace pl::libraries {
namespace {

using pl::core::UpdateObjectList;
namespace old = pl::project::testing::old_scenario;

// Runs the upgrade from inside the library's own entry listing: what the
// nested call answers, and a failure when asked to.
class ProbingLibrary : public CplEMLLibrary {
 public:
  using CplEMLLibrary::CplEMLLibrary;
  int GetDatabaseEntries(int& class_id, CStrList* ids, CStrList* first, CStrList* second, CStrList* third,
                         CStrList* fourth) override {
    nested_answer = UpdateLibraryToCurVer(this);
    CplEMLLibrary inner(0, FnWithPath().c_str(), 1, 0);  // its constructor runs the upgrade as well
    if (fail) throw std::runtime_error("listing failed");
    return CplEMLLibrary::GetDatabaseEntries(class_id, ids, first, second, third, fourth);
  }
  int nested_answer = -1;
  bool fail = false;
};

class LibraryUpgradeTest : public testing::LibraryTest {
 protected:
  // The installation's own update information is out of the way until a
  // test installs its rules.
  void SetUp() override {
    LibraryTest::SetUp();
    UpdateObjectNumbers(UpdateObjectList::kLibraries).RemoveAll();
    ASSERT_EQ(PlRegSetInstallDir("SourceDir", (dir_ / "none").c_str()), 1);
  }
  void TearDown() override {
    UpdateObjectNumbers(UpdateObjectList::kLibraries).RemoveAll();
    LibraryTest::TearDown();
  }

  // "UpdateInfo" in a source directory: 1000 renames OldA to NewA for both
  // kinds, 2000 renames NewA to NewerA for equipment models only.
  void InstallUpdateInfo() {
    const std::filesystem::path source = MakeInstallDir("SourceDir", "source");
    const std::string file = (source / "UpdateInfo").string();
    ASSERT_TRUE(pl::core::CreateObjectFile(file.c_str()).ok());
    const struct {
      const char* object;
      const char* rules;
      const char* from;
      const char* to;
    } rules[] = {{"1000", "EML Library", "OldA", "NewA"},
                 {"1000", "UCL Library", "OldA", "NewA"},
                 {"2000", "EML Library", "NewA", "NewerA"}};
    for (const auto& r : rules) {
      ASSERT_TRUE(pl::core::EnsureObject(file.c_str(), r.object).ok());
      CplGenericSlot slot(0, file.c_str(), r.object, r.rules, 1);
      ASSERT_EQ(slot.SetValue(r.from, r.to, 0), 1);
    }
    IgnoreFailure(pl::objstore::OpenFiles::Instance().CloseAll(), "the test reopens the file by name");
  }

  // A library with entries A00001 and A00002 holding OldA, unstamped or
  // with the stamp text given.
  void MakeLibrary(const std::optional<std::string>& stamp = {},
                   old::LibraryKind kind = old::LibraryKind::kEquipmentModel) {
    const old::OldSlots values = {{"OldA", "value", ""}};
    ASSERT_TRUE(old::WriteOldLibrary(library_file_, kind, true, {{"A00001", values}, {"A00002", values}}, stamp).ok());
  }

  std::string Stamp(CplLibrary& library) {
    CplString stamp;
    return library.GetLibBuildNum(stamp) != 0 ? stamp.str() : "<none>";
  }
};

TEST_F(LibraryUpgradeTest, AnUnstampedLibraryTakesEveryRuleAndIsStamped) {
  MakeLibrary();
  InstallUpdateInfo();
  CplEMLLibrary library(0, library_file_.c_str(), 1, 0);  // the constructor upgrades it
  EXPECT_EQ(Stamp(library), "4299");
  for (const char* id : {"A00001", "A00002"}) {
    const auto pairs = Entry(library, id);
    EXPECT_EQ(pairs.count("OldA"), 0u) << id;
    EXPECT_EQ(pairs.count("NewA"), 0u) << id;
    EXPECT_EQ(pairs.count("NewerA"), 1u) << id;
  }
}

TEST_F(LibraryUpgradeTest, UnitCostLibrariesTakeTheirOwnRules) {
  MakeLibrary({}, old::LibraryKind::kUnitCost);
  InstallUpdateInfo();
  CplUCLLibrary library(0, library_file_.c_str(), 1, 0);
  EXPECT_EQ(Stamp(library), "4299");
  EXPECT_EQ(Entry(library, "A00001").count("NewA"), 1u);
}

TEST_F(LibraryUpgradeTest, StampsDecideWhichUpdateObjectsApply) {
  const struct {
    const char* stamp;
    int answer;
    const char* slot_after;
  } cases[] = {
      {"1000", 1, "NewerA"},  // an update object numbered exactly the stamp applies
      {"1001", 1, "OldA"},    // only 2000, which finds no NewA
      {"4299", 0, "OldA"},    // at the program's build nothing is read or written
      {"5000 x", 0, "OldA"},
  };
  InstallUpdateInfo();
  for (const auto& c : cases) {
    std::filesystem::remove(library_file_ + ".aee");
    ASSERT_EQ(PlRegSetInstallDir("SourceDir", (dir_ / "none").c_str()), 1);
    MakeLibrary(c.stamp);
    CplEMLLibrary library(0, library_file_.c_str(), 1, 0);
    ASSERT_EQ(PlRegSetInstallDir("SourceDir", (dir_ / "source").c_str()), 1);
    library.CloseFile(0, 0);
    const std::string before = pl::fs::testing::GetFile(library_file_ + ".aee");
    EXPECT_EQ(UpdateLibraryToCurVer(&library), c.answer) << c.stamp;
    if (c.answer == 0) {
      EXPECT_EQ(pl::fs::testing::GetFile(library_file_ + ".aee"), before) << c.stamp;
    } else {
      EXPECT_EQ(Stamp(library), "4299") << c.stamp;
    }
    EXPECT_EQ(Entry(library, "A00001").count(c.slot_after), 1u) << c.stamp;
  }
}

TEST_F(LibraryUpgradeTest, WithoutUpdateInfoNothingIsStamped) {
  MakeLibrary();
  CplEMLLibrary library(0, library_file_.c_str(), 1, 0);
  EXPECT_EQ(UpdateLibraryToCurVer(&library), 0);
  EXPECT_EQ(Stamp(library), "<none>");
  EXPECT_EQ(Entry(library, "A00001").count("OldA"), 1u);
  EXPECT_EQ(UpdateLibraryToCurVer(nullptr), 0);
}

TEST_F(LibraryUpgradeTest, LibrariesOpenedDuringTheUpgradeAreNotUpgradedAgainAndAFailureClearsTheGuard) {
  MakeLibrary();
  InstallUpdateInfo();
  ProbingLibrary library(0, library_file_.c_str(), 1, 0);  // its constructor's upgrade lists base entries only
  library.SetLibBuildNum(CplString("0"));
  library.fail = true;
  EXPECT_THROW(UpdateLibraryToCurVer(&library), std::runtime_error);
  EXPECT_EQ(library.nested_answer, 0);
  library.fail = false;
  library.nested_answer = -1;
  EXPECT_EQ(UpdateLibraryToCurVer(&library), 1);
  EXPECT_EQ(library.nested_answer, 0);
  EXPECT_EQ(Stamp(library), "4299");
}

TEST_F(LibraryUpgradeTest, EntryUpdatesNeedAValidUpdateInfoFile) {
  MakeLibrary();
  CplEMLLibrary entry(0, library_file_.c_str(), 1, 0);
  EXPECT_EQ(DoLibUpdate(&entry, 0, nullptr), 0);
  CplODB absent(0, (dir_ / "absent").c_str());
  EXPECT_EQ(DoLibUpdate(&entry, 0, &absent), 0);
}

}  // namespace
}  // namespace pl::libraries
