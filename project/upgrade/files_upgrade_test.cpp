// The upgrade of a scenario's companion files: design criteria, schedule,
// project information, and the report database files of older builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/odb.h"
#include "platform/fs/test_files.h"
#include "platform/objstore/object_file.h"
#include "platform/objstore/open_files.h"
#include "platform/services/version_info.h"
#include "platform/ui/box_recorder.h"
#include "project/core/build_stamps.h"
#include "project/core/object_file_slots.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/objecttree_test_support.h"
#include "project/testing/old_scenario.h"

namespace {

namespace old = pl::project::testing::old_scenario;
using pl::core::kDesignCriteriaFileInformation;

// Stamps are read back as text, so the expected build is kept as text too.
const std::string kProgramBuild = std::to_string(kProgramBuildNumber);

// A slot's text, the file opened for the read; "<none>" when missing.
std::string Read(const std::string& file, const char* object, const char* slot) {
  // Opens the file only when it is not open yet and closes only what it opened, so a file that a
  // test or the library holds open keeps its state.
  const bool opened = !pl::core::IsFileOpen(file) && pl::core::OpenFileForReading(file).ok();
  std::string text = pl::core::ReadTextOr(file, object, slot, "<none>");
  if (opened) pl::IgnoreFailure(pl::core::CloseFile(file), "read only");
  return text;
}

bool HasObject(const std::string& file, const char* object) {
  // Follows the same rule as Read: an already open file is left open.
  const bool opened = !pl::core::IsFileOpen(file) && pl::core::OpenFileForReading(file).ok();
  const bool exists = pl::core::ObjectExists(file, object);
  if (opened) pl::IgnoreFailure(pl::core::CloseFile(file), "read only");
  return exists;
}

// Runs the updates on files outside a project, where the directory of the path takes the place of
// the project's units, and records the message boxes they raise.
class DesignCriteriaUpgradeTest : public pl::project::testing::InstalledHomeTest {
 protected:
  // A design-criteria file of a basis kept outside a project, under `dir`.
  std::string DesignIn(const char* dir) {
    // The returned path has no extension; on disk the file carries ".aee".
    std::filesystem::create_directories(dir_ / "bases" / dir);
    return (dir_ / "bases" / dir / "DESIGN").string();
  }
  pl::ui::ScopedBoxRecorder boxes_;
};

// Two changes have separate limits. Up to build 1802 the degree units become delta units, and up
// to 4005 the overdesign factor goes from 1.25 to 1.1. So 1803 changes the factor only and 4006
// neither. An unstamped file counts as new for both, yet still receives the program's stamp.
TEST_F(DesignCriteriaUpgradeTest, BuildBoundChangesApplyUpToTheirBuildsAndTheStampIsRenewed) {
  struct Case {
    old::Build build;
    const char* factor;     // "Compressor Overdesign Factor" afterwards
    const char* converted;  // the units of the recirculation difference afterwards
  };
  const Case cases[] = {
      {1802, "1.1", "DELTA F"},  {1803, "1.1", "DEG F"}, {4005, "1.1", "DEG F"},
      {4006, "1.25", "DEG F"},   {old::kUnstamped, "1.25", "DEG F"},
  };
  for (const Case& c : cases) {
    const std::string design = DesignIn("ip");
    ASSERT_TRUE(old::WriteCurrentLayoutDesign(design, c.build, "1.25", {{"Flash", "DEG F"}}).ok());
    EXPECT_EQ(CplOVRLib::UpdatedDesCritToCurVer(0, design.c_str(), nullptr, nullptr), 1);
    const std::string label = c.build ? std::to_string(*c.build) : "unstamped";
    EXPECT_EQ(Read(design, "Compressors", "Compressor Overdesign Factor"), c.factor) << label;
    EXPECT_EQ(Read(design, "Flash", "FLASH CONFIG RECIR HX DELTAT"), std::string("10\n") + c.converted) << label;
    EXPECT_EQ(Read(design, kDesignCriteriaFileInformation, "Explosion Build Number"), kProgramBuild) << label;
    // The next case writes its file afresh, with no slot or stamp left from this one.
    std::filesystem::remove_all(dir_ / "bases");
  }
  // None of these builds, nor an absent stamp, may raise the warning meant for newer files.
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(DesignCriteriaUpgradeTest, OldDegreeUnitsBecomeDeltaUnitsWithoutReadingPastShortTexts) {
  const std::string design = DesignIn("ip");
  // Build 1700 is below the units limit, so each object with a numeric value is converted. The
  // texts shorter than "DEG F" are the edge cases: an empty one and "DEG " both end as "DELTA F",
  // while "DEG" gives "DELTA " with no letter.
  ASSERT_TRUE(old::WriteCurrentLayoutDesign(design, 1700, "1.0",
                                            {{"A", "DEG F"}, {"B", "DEG "}, {"C", "DEG C"}, {"D", ""}, {"E", "DEG"}})
                  .ok());
  ASSERT_TRUE(old::WriteSlots(design, "F", {{"FLASH CONFIG RECIR HX DELTAT", "not a number", ""}}).ok());
  ASSERT_EQ(CplOVRLib::UpdatedDesCritToCurVer(0, design.c_str(), nullptr, nullptr), 1);

  const char* slot = "FLASH CONFIG RECIR HX DELTAT";
  // One open serves all the reads below, up to the CloseFile at the end.
  pl::IgnoreFailure(pl::core::OpenFileForReading(design), "read below");
  struct Expected {
    const char* object;
    const char* units;
  };
  for (const Expected& e : {Expected{"A", "DELTA F"}, Expected{"B", "DELTA F"}, Expected{"C", "DELTA C"},
                            Expected{"D", "DELTA F"}, Expected{"E", "DELTA "}}) {
    auto value = pl::core::ReadTypedSlot(design, e.object, slot);
    ASSERT_TRUE(value.ok()) << e.object;
    // Only the units text changes; the number stays 10, since a temperature difference is not
    // recalculated here.
    EXPECT_EQ(value->number, 10) << e.object;
    EXPECT_EQ(value->units, e.units) << e.object;
  }
  EXPECT_EQ(pl::core::ReadTextOr(design, "F", slot, ""), "not a number");
  // The note ends with the names of the converted objects, run together in order. "F" is not among
  // them because its value is not a number.
  EXPECT_EQ(pl::core::ReadTextOr(design, kDesignCriteriaFileInformation, "UpdaterNotes", ""),
            "Updating Design Criteria to change unit for DC_FLASH_RECIR_HX_DELTAT from Deg to DELTA\nABCDE");
  pl::IgnoreFailure(pl::core::CloseFile(design), "read only");
}

// The older layout keeps its values in one object, "Design Criteria". The update starts from a
// template, carries those values into "Global" and drops the old object. The spellings "MET" and
// "Ip" show that the directory is matched without regard to case.
TEST_F(DesignCriteriaUpgradeTest, OlderLayoutIsRebuiltFromTheTemplateOfItsUnitsWithItsValuesInGlobal) {
  struct Case {
    const char* dir;
    const char* template_units;  // of the template's recirculation difference
  };
  for (const Case& c : {Case{"MET", "DELTA C"}, Case{"Ip", "DELTA F"}}) {
    // Called only to create the directory; the path it returns is not used.
    DesignIn(c.dir);
    // The path as the original platform writes it, "\MET\" and all.
    const std::string design = dir_.string() + "\\bases\\" + c.dir + "\\DESIGN";
    ASSERT_TRUE(old::WriteOlderLayoutDesign(design, {{"DESIGN CODE", "ASME", ""}, {"WIND SPEED", "100", "MPH"}}, 2500)
                    .ok());
    // With an empty project name the units come from the directory in the path, as they do with a
    // null one.
    EXPECT_EQ(CplOVRLib::UpdatedDesCritToCurVer(0, design.c_str(), "", nullptr), 1);
    EXPECT_FALSE(HasObject(design, "Design Criteria")) << c.dir;
    EXPECT_EQ(Read(design, "Global", "DESIGN CODE"), "ASME") << c.dir;
    EXPECT_EQ(Read(design, "Global", "WIND SPEED"), "100\nMPH") << c.dir;
    // The older file had just the two slots written above, so this value can only come from the
    // template, and its units tell which template was taken.
    EXPECT_EQ(Read(design, "Flash Drums", "FLASH CONFIG RECIR HX DELTAT"), std::string("10\n") + c.template_units);
    EXPECT_EQ(Read(design, kDesignCriteriaFileInformation, "Explosion Build Number"), kProgramBuild);
    // Both working copies must be gone after a rebuild that succeeded; the next test shows which
    // one stays when it does not.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "bases" / c.dir / "DESIGN_OLD.aee")) << c.dir;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "bases" / c.dir / "DESIGN_NEW.aee")) << c.dir;
  }
}

TEST_F(DesignCriteriaUpgradeTest, OlderLayoutWithoutATemplateKeepsItsValues) {
  // Points the template directory at a place that does not exist, so the rebuild has nothing to
  // start from.
  ASSERT_EQ(PlRegSetInstallDir("TemplateProjectsDir", (dir_ / "no templates").c_str()), 1);
  const std::string design = DesignIn("met");
  ASSERT_TRUE(old::WriteOlderLayoutDesign(design, {{"DESIGN CODE", "ASME", ""}}, 2500).ok());
  CplOVRLib::UpdatedDesCritToCurVer(0, design.c_str(), nullptr, nullptr);
  // The values are still in their old object, which shows that the file was not emptied before a
  // template was found.
  EXPECT_EQ(Read(design, "Design Criteria", "DESIGN CODE"), "ASME");
  EXPECT_TRUE(std::filesystem::exists(design + "_OLD.aee"));  // the copy goes only once "Global" holds the values
  EXPECT_FALSE(std::filesystem::exists(design + "_NEW.aee"));
}

// A file newer than the program is stamped with the program's build in both situations; only the
// warning depends on whether a project is named.
TEST_F(DesignCriteriaUpgradeTest, NewerFilesWarnOnlyOutsideAProjectAndAreStampedAnyway) {
  const std::string design = DesignIn("met");
  ASSERT_TRUE(old::WriteCurrentLayoutDesign(design, 4300, "1.25", {}).ok());
  ASSERT_EQ(CplOVRLib::UpdatedDesCritToCurVer(0, design.c_str(), "P1", "BaseCase"), 1);
  EXPECT_TRUE(boxes_.boxes().empty());
  EXPECT_EQ(Read(design, kDesignCriteriaFileInformation, "Explosion Build Number"), kProgramBuild);

  // The first call replaced the newer stamp, so it has to be set again or the second call would
  // have nothing to warn about.
  ASSERT_TRUE(old::Stamp(design, kDesignCriteriaFileInformation, 4300).ok());
  ASSERT_EQ(CplOVRLib::UpdatedDesCritToCurVer(0, design.c_str(), nullptr, nullptr), 1);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].caption, "Design Criteria Warning");
  EXPECT_EQ(boxes_.boxes()[0].icon, pl::ui::BoxIcon::kWarning);
  // The factor stays at 1.25, as the changes bound to older builds do not touch a newer file.
  EXPECT_EQ(Read(design, "Compressors", "Compressor Overdesign Factor"), "1.25");
  EXPECT_EQ(Read(design, kDesignCriteriaFileInformation, "Explosion Build Number"), kProgramBuild);

  // A file that does not exist answers 0.
  EXPECT_EQ(CplOVRLib::UpdatedDesCritToCurVer(0, (dir_ / "absent" / "DESIGN").c_str(), nullptr, nullptr), 0);
}

TEST_F(DesignCriteriaUpgradeTest, SchedulesWarnOutsideAProjectAndAreStamped) {
  const std::string schedule = DesignIn("ip") + "SCHD";
  // Of the three stamps only 4300 is newer than the program, so the loop leaves exactly one box.
  // The old and the unstamped schedule are stamped without a word.
  for (const old::Build build : {old::Build(4300), old::Build(1000), old::kUnstamped}) {
    ASSERT_TRUE(old::WriteSchedule(schedule, build).ok());
    EXPECT_EQ(CplOVRLib::UpdateSCHDToCurVer(0, schedule.c_str(), nullptr, nullptr), 1);
    EXPECT_EQ(Read(schedule, pl::core::kScheduleFileInformation, "Explosion Build Number"), kProgramBuild);
  }
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].caption, "Schedule Basis Warning");
  EXPECT_EQ(CplOVRLib::UpdateSCHDToCurVer(0, (dir_ / "absent").c_str(), nullptr, nullptr), 0);

  // The caller owns the returned object, so it is held in a unique_ptr that deletes it at the end
  // of the test.
  const std::unique_ptr<CplODB> made(CplOVRLib::CreateSCHDFile(0, (dir_ / "new SCHD").c_str()));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->IsValid(), 1);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "new SCHD.aee"));
}

TEST_F(DesignCriteriaUpgradeTest, ADamagedScheduleIsRebuiltWithItsValuesBeforeItIsStamped) {
  const std::string schedule = DesignIn("ip") + "SCHD";
  ASSERT_TRUE(old::WriteSchedule(schedule, 1000).ok());
  ASSERT_TRUE(old::WriteSlots(schedule, "Schedule Settings", {{"Start", "2026-01-05", ""}}).ok());
  // Closes the files first, so the written slots are on disk and no open handle hides the change
  // made to the bytes.
  ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
  // The header's count of free pages, which SQLite's check compares with
  // the free list.
  const std::filesystem::path on_disk = schedule + ".aee";
  // The count is a big-endian number of four bytes at offset 36, so byte 39 is its lowest. Adding
  // 3 makes it disagree with the free list but leaves the pages with the values readable, which
  // the rebuild relies on.
  std::string bytes = pl::fs::testing::GetFile(on_disk.string());
  bytes[39] = static_cast<char>(bytes[39] + 3);
  pl::fs::testing::PutFile(on_disk.string(), bytes);

  // The result, the new stamp and the old "Start" value must hold together: a rebuild that lost
  // the values would still pass on the stamp alone.
  EXPECT_EQ(CplOVRLib::UpdateSCHDToCurVer(0, schedule.c_str(), "P1", "BaseCase"), 1);
  EXPECT_EQ(Read(schedule, pl::core::kScheduleFileInformation, "Explosion Build Number"), kProgramBuild);
  EXPECT_EQ(Read(schedule, "Schedule Settings", "Start"), "2026-01-05");
  // Closing again makes the check below open the rebuilt file from disk.
  ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
  auto file = pl::objstore::ObjectFile::Open(on_disk);
  ASSERT_TRUE(file.ok());
  EXPECT_TRUE(*(*file)->IsIntact());
}

class ProjectFilesUpgradeTest : public pl::objecttree::testing::ObjectTreeTest {};

// The comparison heeds case and trailing blanks, and the result is 1 only when a name was
// replaced. A name that is already the new one answers 0, so running the step again changes
// nothing.
TEST_F(ProjectFilesUpgradeTest, RecordedSimulatorIsRenamedOnlyWhenItMatchesExactly) {
  struct Case {
    const char* format;
    const char* after;
    int result;
  };
  const Case cases[] = {
      {"Velorax", "Flowmar", 1},
      {"Brondell's TRELIX", "Velora TRELIX", 1},
      {"velorax", "velorax", 0},
      {"Velorax ", "Velorax ", 0},
      {"Flowmar", "Flowmar", 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(old::WriteProjectInformation(scenario_, {{"Input File Format", c.format, ""}}).ok());
    EXPECT_EQ(CplOVRLib::UpdateProjInfoFileToCurVer(0, scenario_.c_str(), "P1", "BaseCase", kProgramBuildNumber),
              c.result)
        << c.format;
    EXPECT_EQ(Slot("projinfo", "Project Information", "Input File Format"), c.after) << c.format;
  }
  ASSERT_TRUE(old::WriteProjectInformation(scenario_, {{"Input File Format", "Velorax", ""}}).ok());
  // With build 2000 as the last argument even an exact match is left alone and the answer is 0.
  EXPECT_EQ(CplOVRLib::UpdateProjInfoFileToCurVer(0, scenario_.c_str(), "P1", "BaseCase", 2000), 0);
  EXPECT_EQ(Slot("projinfo", "Project Information", "Input File Format"), "Velorax");
}

class DatabaseFilesTest : public pl::fs::testing::TempDirTest {};

// The names cover each way to miss the match: a longer extension, another one, a name without a
// dot, and files in subdirectories.
TEST_F(DatabaseFilesTest, OnlyRegularFilesOfTheDirectoryWithTheExtensionInAnyCaseGo) {
  const std::filesystem::path dir = dir_;
  for (const char* name : {"a.log", "B.LOG", "c.Log", "keep.logx", "keep.txt", "log", "sub/d.log", "outside/e.log"}) {
    pl::fs::testing::PutFile(dir / name);
  }
  // A directory and a symbolic link carry the extension too. Both must stay, as must the file the
  // link points to.
  std::filesystem::create_directory(dir / "dir.log");
  std::filesystem::create_symlink(dir / "outside" / "e.log", dir / "link.log");

  EXPECT_EQ(CplOVRLib::DeleteDatabaseFiles(dir.c_str(), "log"), 1);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    left.push_back(entry.path().lexically_relative(dir).string());
  }
  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"dir.log", "keep.logx", "keep.txt", "link.log", "log", "outside",
                                            "outside/e.log", "sub", "sub/d.log"}));
  // The answer is 1 in these cases too, so it does not tell whether a file was deleted.
  EXPECT_EQ(CplOVRLib::DeleteDatabaseFiles(dir.c_str(), "mdf"), 1);    // nothing matches
  EXPECT_EQ(CplOVRLib::DeleteDatabaseFiles(dir.c_str(), "../x"), 1);   // no way out of the directory
  EXPECT_EQ(CplOVRLib::DeleteDatabaseFiles((dir / "absent").c_str(), "log"), 1);
}

}  // namespace
