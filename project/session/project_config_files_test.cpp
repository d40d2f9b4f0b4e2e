// Applying configuration files to a scenario made from the template project
// of the default installation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/odb.h"
#include "platform/base/value_object.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/test_files.h"
#include "platform/services/version_info.h"
#include "platform/settings/registry.h"
#include "platform/ui/box_recorder.h"
#include "project/api/pl_api.h"
#include "project/core/build_stamps.h"
#include "project/decks/card_parser_array_list.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/objecttree/cpl_project.h"
#include "project/session/session_test_support.h"
#include "project/templates/cpl_template_list.h"

namespace pl::session {
namespace {

namespace stdfs = std::filesystem;
using pl::fs::testing::GetFile;
using pl::fs::testing::PutFile;

class ProjectConfigFilesTest : public testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    ASSERT_EQ(PlRegSetInstallDir("COADir", (home_ / "coa").c_str()), 1);
    const CplProject created(0, "P", "S", 1, "US_IP", nullptr, 0);
    ASSERT_EQ(created.IsValid(), 1);
    scenario_ = cache_ / "P" / "S";
    ASSERT_TRUE(stdfs::is_directory(scenario_));
  }
  std::string Info(const char* slot) {
    CplValueObject info(0, (scenario_ / "projinfo").c_str(), "Project Information");
    char text[512] = {};
    info.GetValue(slot, text, sizeof text);
    return text;
  }
  stdfs::path LibraryDir(unsigned long class_id) {
    int metric = 0;
    CplOVRLib::GetProjectUnits("P", "S", metric);
    char dir[512] = {};
    EXPECT_EQ(CplOVRLib::GetConfigLibDir(class_id, metric, "", dir), 1) << class_id;
    return pl::fs::NormalizeSeparators(dir);
  }
  stdfs::path scenario_;
};

TEST_F(ProjectConfigFilesTest, RefusedClassesAndNamesChangeNothing) {
  PutFile(LibraryDir(2220) / "mine.dat", "accounts");
  PutFile(cache_ / "P" / "outside.dat", "outside");
  const struct {
    int config_class;
    const char* file;
  } refused[] = {{22021, "mine.dat"}, {22018, "mine.dat"}, {22023, "mine.dat"}, {2220, ""},
                 {2220, nullptr},     {2220, "../../P/outside.dat"},          {2220, "/etc/passwd"},
                 {2902, "mine.dat"},  {2220, "absent.dat"}};
  for (const auto& r : refused) {
    EXPECT_EQ(plSetProjectConfig("P", "S", r.file, r.config_class, nullptr), 0) << r.config_class;
  }
  EXPECT_FALSE(stdfs::exists(scenario_ / "COA.DAT"));
  EXPECT_EQ(Info("COA File"), "");
  EXPECT_EQ(plSetProjectConfig("P", "Missing", "mine.dat", 2220, nullptr), 0);

  // A library file that is not there is no choice to record, whichever way
  // its class copies, and nothing that follows a copy runs on the
  // scenario's own file (the standard basis's update would take its sets).
  const auto objects = [this] {
    CplODB basis(0, (scenario_ / "STD").c_str());
    CStrList names;
    basis.GetObjects(names);
    std::vector<std::string> slots;
    for (const std::string& object : names.Texts()) {
      CStrList of_object;
      basis.GetSlots(object.c_str(), of_object);
      for (const std::string& slot : of_object.Texts()) slots.push_back(object + "/" + slot);
    }
    return slots;
  };
  const std::vector<std::string> basis_before = objects();
  const struct {
    int config_class;
    const char* slot;
  } missing[] = {{1805, "Raw Material File"},       {2105, "Design Criteria"},
                 {2205, "Standard Basis Specs File"}, {2305, "Operating Unit Costs"},
                 {2405, "Investment Analysis File"}, {2505, "Units of Measure File"},
                 {2605, "Component Map File"},       {10000, "Schedule File"},
                 {22010, "Currency File"}};
  for (const auto& m : missing) {
    const std::string before = Info(m.slot);
    EXPECT_EQ(plSetProjectConfig("P", "S", "ABSENT", m.config_class, nullptr), 0) << m.config_class;
    EXPECT_EQ(Info(m.slot), before) << m.config_class;
  }
  EXPECT_EQ(objects(), basis_before);
}

TEST_F(ProjectConfigFilesTest, LibraryFilesAndNamesReachTheScenario) {
  // A deck of one definition, as the code of accounts writes it back when
  // the copy is committed.
  const std::string accounts = "A1 DEFIN  100 EQ EQUIPMENT\n";
  PutFile(LibraryDir(2220) / "mine.dat", accounts);
  plSetProjectConfig("P", "S", "mine.dat", 2220, nullptr);
  EXPECT_EQ(GetFile(scenario_ / "COA.DAT"), accounts);
  EXPECT_EQ(Info("COA File"), "mine.dat");

  EXPECT_EQ(plSetProjectConfig("P", "S", "model.bkp", 2806, nullptr), 1);
  EXPECT_EQ(Info("Input File"), "model.bkp");

  const std::string investment = (LibraryDir(2405) / "MYINV").string();
  stdfs::create_directories(LibraryDir(2405));
  {
    CplODB library(0, investment.c_str(), 1);
    ASSERT_EQ(library.CreateObject("Investment Parameters"), 1);
  }
  plSetProjectConfig("P", "S", "MYINV", 2405, nullptr);
  EXPECT_EQ(CplODB(0, (scenario_ / "INV").c_str()).ObjectExists("Investment Parameters"), 1);
  EXPECT_EQ(Info("Investment Analysis File"), "MYINV");
}

TEST_F(ProjectConfigFilesTest, PipeSpecificationCheckCountsTheLoadedEntries) {
  const CplTemplateList templates;
  const CplCardParserArrayList layouts;
  for (const int count : {999, 1000}) {
    std::string specs;
    for (int i = 0; i < count; ++i) specs += "| S" + std::to_string(i) + "\n";
    const std::string name = "SPECS" + std::to_string(count) + ".DAT";
    PutFile(LibraryDir(22011) / name, specs);
    int check = 0;
    EXPECT_EQ(plSetProjectConfig("P", "S", name.c_str(), 22011, &check), 1) << count;
    EXPECT_EQ(check, count < 1000 ? 1 : -1) << count;
  }
  CplFlatFile::ClearPipeSpecCache();
}

TEST_F(ProjectConfigFilesTest, AnAppliedStandardBasisIsBroughtToTheProgramsBuild) {
  const CplTemplateList templates;
  const std::string library = (LibraryDir(2205) / "OLDSTD").string();
  ASSERT_TRUE(pl::core::CopyObjectFile((scenario_ / "STD").string(), library).ok());
  ASSERT_TRUE(pl::core::OpenFileForWriting(library).ok());
  ASSERT_TRUE(
      pl::core::PutText(library, pl::core::kStandardBasisFileInformation, pl::core::kBuildStampSlot, "3000").ok());
  ASSERT_TRUE(pl::core::PutText(library, "Standard Basis Input File", "Project Location", "Bhopal").ok());
  ASSERT_TRUE(pl::core::SaveAndCloseFile(library).ok());

  EXPECT_EQ(plSetProjectConfig("P", "S", "OLDSTD", 2205, nullptr), 1);
  const auto value = [this](const char* object, const char* slot) {
    CplValueObject basis(0, (scenario_ / "STD").c_str(), object);
    char text[512] = {};
    basis.GetValue(slot, text, sizeof text);
    return std::string(text);
  };
  EXPECT_EQ(value(pl::core::kStandardBasisFileInformation, pl::core::kBuildStampSlot),
            std::to_string(kProgramBuildNumber));
  EXPECT_EQ(value("Standard Basis Input File", "Project Location"), "New Delhi");
}

TEST_F(ProjectConfigFilesTest, AnotherSimulatorWithoutItsUnitsFileIsReported) {
  pl::ui::ScopedBoxRecorder boxes;
  EXPECT_EQ(plSetProjectConfig("P", "S", "Flowmar", 2705, nullptr), 0);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, "The specified file containing the units of measure mappings was not found.");
  EXPECT_EQ(Info("Input File Format"), "Flowmar");
  ASSERT_TRUE(pl::fs::SetCurrentDirectory(scenario_.string()).ok());
  EXPECT_EQ(GetSimulatorType(), PL_SIMULATOR_A);
}

TEST_F(ProjectConfigFilesTest, SameSimulatorSourceChangesNothing) {
  const std::string format = Info("Input File Format");
  const std::string proc = GetFile(scenario_ / "proc.aee");
  EXPECT_EQ(plSetProjectConfig("P", "S", format.empty() ? "none" : format.c_str(), 2705, nullptr), 1);
  EXPECT_EQ(GetFile(scenario_ / "proc.aee"), proc);
  EXPECT_EQ(Info("Input File Format"), format);
}

}  // namespace
}  // namespace pl::session
