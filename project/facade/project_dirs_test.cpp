/*
 * Exercises the facade's static members against real files: directories are built, entered and
 * copied, and project, scenario and simulation case files are made and read back. Most tests
 * derive from FacadeTest, set up install directories and object files through its helpers, call
 * CplOVRLib and compare both the result and the output buffer. Output variables often start with a
 * marker value, so that a call that fails to write, or writes when it should not, is noticed. The
 * current project, the install directory settings and the current directory are shared state that
 * the tests change as they go, so the order of steps within a test matters.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/project_path.h"
#include "platform/fs/test_files.h"
#include "project/core/object_file_slots.h"
#include "project/core/staged_directory.h"
#include "project/core/unit_system.h"
#include "project/decks/scrtext.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/facade/facade_test_support.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/sim_case.h"

namespace pl::facade {
namespace {

using pl::fs::testing::PutFile;
using testing::FacadeTest;
using testing::Text;

// Adds to the common fixture a one-line way to ask for a directory, so that expected paths can
// stand in tables.
class ProjectDirTest : public FacadeTest {
 protected:
  // Passes a null scenario on as null and an empty one as an empty text, since GetProjectDir
  // treats them differently. The copy in a string supplies the writable char* that the signature
  // asks for. "<0>" stands for the result 0.
  std::string Dir(const char* project, const char* scenario, int templ, int archive) {
    char dir[512] = "unchanged";
    std::string scenario_text = scenario ? scenario : "";
    const int result =
        CplOVRLib::GetProjectDir(project, dir, templ, scenario ? scenario_text.data() : nullptr, archive);
    return result ? std::string(dir) : "<0>";
  }
};

// Covers each base with null, empty and named scenarios, then the current scenario, the archive
// location and names that must be refused.
TEST_F(ProjectDirTest, BuildsTheScenarioDirectoryOfEachBase) {
  const std::string cache = projects_.string();
  const std::string templates = MakeInstallDir("TemplateProjectsDir", "templates").string();
  const std::string archive = MakeInstallDir("ProjectArchiveDir", "archive").string();

  struct Case {
    const char* project;
    const char* scenario;
    int templ;
    int archive;
    std::string dir;
  };
  // No current scenario is set yet, so a null scenario gives the project directory alone, while an
  // empty one leaves a trailing backslash. The template and archive bases refuse both.
  const Case bases[] = {
      {"P1", nullptr, 0, 0, cache + "\\P1"},
      {"P1", "", 0, 0, cache + "\\P1\\"},
      {"P1", "S1", 0, 0, cache + "\\P1\\S1"},
      {"P1", nullptr, 1, 0, "<0>"},
      {"P1", "", 0, 1, "<0>"},
      {"P1", "S1", 1, 1, templates + "\\P1\\S1"},  // the template flag wins
      {"P1", "S1", 0, 1, archive + "\\P1\\S1"},
  };
  for (const Case& c : bases) {
    EXPECT_EQ(Dir(c.project, c.scenario, c.templ, c.archive), c.dir)
        << (c.scenario ? c.scenario : "<null>") << " template " << c.templ << " archive " << c.archive;
  }

  // From here on a null scenario is filled in: the same call that gave "\P1" above now gives
  // "\P1\S2".
  ASSERT_EQ(CplOVRLib::SetCurrentProjectScenario("P1", "S2"), 1);
  EXPECT_EQ(Dir("P1", nullptr, 0, 0), cache + "\\P1\\S2");
  // The location set here replaces the archive directory configured above, which the next line
  // shows by its path.
  ASSERT_EQ(CplOVRLib::SetCurrentProjectLocation("/elsewhere"), 1);
  EXPECT_EQ(Dir("P1", "S1", 0, 1), "/elsewhere\\P1\\S1");
  char location[512];
  EXPECT_EQ(CplOVRLib::GetCurrentProjectLocation(location), 1);
  EXPECT_STREQ(location, "/elsewhere");

  // Names that would lead out of the base are refused.
  const Case refused[] = {
      {"..", "S1", 0, 0, "<0>"},  {"P1", "..", 0, 0, "<0>"},    {"a\\b", "S1", 0, 0, "<0>"},
      {"P1", "S/x", 0, 1, "<0>"}, {nullptr, "S1", 0, 0, "<0>"},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(Dir(c.project, c.scenario, c.templ, c.archive), c.dir)
        << (c.project ? c.project : "<null>") << " / " << c.scenario;
  }
  // The setter applies the name check as well, so a bad scenario does not become the current one.
  EXPECT_EQ(CplOVRLib::SetCurrentProjectScenario("P1", "../S"), 0);
}

// A base that was never configured and one configured as an empty text must both fail, rather than
// yield a path starting at the root.
TEST_F(ProjectDirTest, AnEmptyBaseGivesNoDirectory) {
  EXPECT_EQ(Dir("P1", "S1", 1, 0), "<0>") << "no template projects directory";
  ASSERT_EQ(PlRegSetInstallDir("ProjectsDir", ""), 1);
  EXPECT_EQ(Dir("P1", "S1", 0, 0), "<0>");
}

// Staging maps one pair of project and scenario to a directory of its own.
TEST_F(ProjectDirTest, AStagedScenarioIsFoundWithoutTheCacheBase) {
  const pl::facade::StagedDirectory staged("P1", "S1", "/staged/copy");
  ASSERT_TRUE(staged.IsSet());
  // With the cache base emptied, the path for S1 can only come from the staged entry; S2 has none
  // and therefore fails.
  ASSERT_EQ(PlRegSetInstallDir("ProjectsDir", ""), 1);
  EXPECT_EQ(Dir("P1", "S1", 0, 0), "/staged/copy");
  EXPECT_EQ(Dir("P1", "S2", 0, 0), "<0>");
}

// Asking for a directory that is not there must fail in both calls, and entering one must really
// change the process's current directory.
TEST_F(ProjectDirTest, ExistenceAndTheCurrentDirectory) {
  const auto scenario = Scenario("P1", "S1");
  EXPECT_EQ(CplOVRLib::ProjectExists("P1", 0, "S1", 0), 1);
  EXPECT_EQ(CplOVRLib::ProjectExists("P1", 0, "S9", 0), 0);
  EXPECT_EQ(CplOVRLib::ToProjectDir("P1", "S9", 0, 0), 0);
  ASSERT_EQ(CplOVRLib::ToProjectDir("P1", "S1", 0, 0), 1);
  // The system may report the current path with symbolic links resolved, so the expected path is
  // made canonical before comparing.
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(scenario));

  // The answer turns to 1 only once "WorkingDir" is configured and its directory exists.
  EXPECT_EQ(CplOVRLib::IsOVRInstalled(), 0);
  MakeInstallDir("WorkingDir", "work");
  EXPECT_EQ(CplOVRLib::IsOVRInstalled(), 1);
}

// Each source directory holds a file with a telling name, so the copied file shows which base was
// used.
TEST_F(ProjectDirTest, CopyProjectPrefersTheTemplate) {
  const auto templates = MakeInstallDir("TemplateProjectsDir", "templates");
  const auto archive = MakeInstallDir("ProjectArchiveDir", "archive");
  PutFile(templates / "P" / "S" / "from_template.txt");
  PutFile(archive / "P" / "S" / "from_archive.txt");
  PutFile(archive / "P" / "BaseCase" / "base.txt");

  char from[] = "S";
  char to[] = "T";
  ASSERT_EQ(CplOVRLib::CopyProject("P", "Q", 1, from, to, 1), 1);
  EXPECT_TRUE(std::filesystem::exists(projects_ / "Q" / "T" / "from_template.txt"));
  EXPECT_FALSE(std::filesystem::exists(projects_ / "Q" / "T" / "from_archive.txt"));

  // With the template gone and both flags still set, the same call must fall back to the archive.
  std::filesystem::remove_all(templates / "P");
  ASSERT_EQ(CplOVRLib::CopyProject("P", "Q2", 1, from, to, 1), 1);
  EXPECT_TRUE(std::filesystem::exists(projects_ / "Q2" / "T" / "from_archive.txt"));

  // One flag: the scenario must be there; no scenario means "BaseCase".
  EXPECT_EQ(CplOVRLib::CopyProject("P", "Q3", 1, from, to, 0), 0);
  // Null scenarios on both sides: the source is the archive's "BaseCase", and the copy gets that
  // name too.
  ASSERT_EQ(CplOVRLib::CopyProject("P", "Q3", 0, nullptr, nullptr, 1), 1);
  EXPECT_TRUE(std::filesystem::exists(projects_ / "Q3" / "BaseCase" / "base.txt"));
  // An empty target project is refused outright, and ".." by the name check, so nothing is copied
  // outside the cache.
  EXPECT_EQ(CplOVRLib::CopyProject("P", "", 0, nullptr, nullptr, 1), 0);
  EXPECT_EQ(CplOVRLib::CopyProject("P", "..", 0, nullptr, nullptr, 1), 0);
}

// SetCurrentProjectScenario also accepts the path of a list file. Project and scenario are the two
// path parts before PROJECT.LCK on the first line; here they follow a base with a forward slash,
// so both separators occur.
TEST_F(ProjectDirTest, CurrentProjectFromALockList) {
  const std::string list = At("session.lst");
  PutFile(list, "/srv/archive\\P7\\Winter\\PROJECT.LCK\nsecond line\n");
  ASSERT_EQ(CplOVRLib::SetCurrentProjectScenario(list.c_str()), 1);
  char project[256] = "";
  char scenario[256] = "";
  EXPECT_EQ(CplOVRLib::GetCurrentProjectScenario(project, scenario), 1);
  EXPECT_STREQ(project, "P7");
  EXPECT_STREQ(scenario, "Winter");

  // A lock file name without directories before it names no project, and a missing list fails in
  // the same way.
  PutFile(list, "PROJECT.LCK\n");
  EXPECT_EQ(CplOVRLib::SetCurrentProjectScenario(list.c_str()), 0);
  EXPECT_EQ(CplOVRLib::SetCurrentProjectScenario(At("missing.lst").c_str()), 0);

  // A first line longer than is read, with no line end, is cut and read, not
  // thrown over; a FIFO in the list's place is refused without waiting.
  PutFile(list, "       0|ann|PC7|/srv/" + std::string(400, 'a') + "/P8/Spring/PROJECT.LCK");
  EXPECT_EQ(CplOVRLib::SetCurrentProjectScenario(list.c_str()), 0);
  // Opening a FIFO for reading normally blocks until a writer appears, so a mistake here would
  // show as a hanging test rather than a failed check.
  ASSERT_EQ(::mkfifo(At("fifo.lst").c_str(), 0600), 0);
  EXPECT_EQ(CplOVRLib::SetCurrentProjectScenario(At("fifo.lst").c_str()), 0);
}

// The custom type file is stored encoded, so each text is written plainly first and then encoded
// into the projects directory.
TEST_F(ProjectDirTest, CustomTypeIsTheFifthLine) {
  // ASSERT_EQ needs a function returning void, which this lambda is; a failure leaves only the
  // lambda, not the test.
  const auto custom = [&](const char* text) {
    PutFile(dir_ / "custom.txt", text);
    ASSERT_EQ(scrtext_encode_file(At("custom.txt").c_str(), (projects_ / "custom.dat").c_str()), 0);
  };
  // Four lines only, so there is no fifth to read and the result is 0.
  custom("1\n2\n3\n4\n");
  char type[256] = "unchanged";
  EXPECT_EQ(CplOVRLib::GetCustomType(type), 0);
  // The part after the equals sign is expected with all its blanks removed: " Big  Plant " becomes
  // "BigPlant".
  custom("1\n2\n3\n4\nCustom Flag= Big  Plant \n6\n");
  EXPECT_EQ(CplOVRLib::GetCustomType(type), 1);
  EXPECT_STREQ(type, "BigPlant");
}

// The slots hold whole words, "Pipeline" and "No bulks", of which the flags are expected to use
// the first letter. The bulks text must set the no-bulks option without also counting as
// suppressed.
TEST_F(ProjectDirTest, StandardBasisFlagsReadTheFirstLetter) {
  const auto dir = Scenario("P1", "S1");
  MakeObjectFile(dir / "STD", {{"Standard Basis Input File",
                                {Text("Pipeline Area Flag", "Pipeline"),
                                 Text("Suppress default equipment/area/project bulks", "No bulks")}}});
  EXPECT_EQ(CplOVRLib::IsPipelineProject("P1", "S1"), 1);
  EXPECT_EQ(CplOVRLib::IsNoBulksOption("P1", "S1"), 1);
  EXPECT_EQ(CplOVRLib::IsBulksSuppressed("P1", "S1"), 0);
  // S2 has no basis file, which must read as "not set" and not as an error.
  EXPECT_EQ(CplOVRLib::IsPipelineProject("P1", "S2"), 0);
  EXPECT_EQ(CplOVRLib::IsProjectExploded("P1", "S1"), 0) << "no project file";
  // An object file without any objects is enough for the project to count as exploded.
  MakeObjectFile(dir / "proj", {});
  EXPECT_EQ(CplOVRLib::IsProjectExploded("P1", "S1"), 1);
  // The queries above must close what they opened; a file left open would affect later uses of it.
  EXPECT_FALSE(pl::core::IsFileOpen((dir / "proj").c_str()));
}

// While a ProjectFileUnitsMemo lives, units once found are answered without going back to the
// file.
TEST_F(ProjectDirTest, AUnitsMemoLooksForEachScenarioOnce) {
  const auto dir = Scenario("P1", "S1");
  MakeObjectFile(dir / "proj", {{"Project File Information", {Text("units of measure", "METRIC")}}});
  // Returns -1 when the call fails, which keeps a failure apart from the valid answers 0 and 1.
  const auto units = [] {
    int metric = -1;
    return CplOVRLib::GetProjectUnits("P1", "S1", metric) != 0 ? metric : -1;
  };
  {
    const ProjectFileUnitsMemo memo;
    EXPECT_EQ(units(), 1);
    // Moving the project away makes a fresh lookup impossible, so a second answer of 1 must come
    // from the memo.
    std::filesystem::rename(projects_ / "P1", projects_ / "P2");
    EXPECT_EQ(units(), 1) << "answered from memory";
    int metric = -1;
    // The memo must not answer for another scenario: S9 does not exist, so the call fails and
    // leaves `metric` untouched.
    EXPECT_EQ(CplOVRLib::GetProjectUnits("P2", "S9", metric), 0);
    EXPECT_EQ(metric, -1);
  }
  EXPECT_EQ(units(), -1) << "the memo's end forgets the scenario";
}

// Follows a project from an empty scenario to an exploded simulation case; each step needs the
// files made by the one before.
TEST_F(ProjectDirTest, NewProjectAndSimulationCaseFiles) {
  const auto templates = MakeInstallDir("TemplatesDir", "install/templates");
  // The marker object exists only in this template, so finding it in the new project file shows
  // that the file started as a copy of EMPTY.
  MakeObjectFile(templates / "EMPTY", {{"Template Marker", {}}});
  const auto dir = Scenario("P1", "S1");
  MakeObjectFile(dir / "projinfo", {{"Project Information", {Text("units of measure", "METRIC")}}});

  ASSERT_EQ(CplOVRLib::CreateProjFile((dir / "proj").c_str()), 1);
  // Starts at 0 because 1 is the expected answer; the units were given in projinfo alone, so they
  // must have been carried over.
  int metric = 0;
  EXPECT_EQ(CplOVRLib::GetProjectUnits("P1", "S1", metric), 1);
  EXPECT_EQ(metric, 1);
  EXPECT_EQ(CplOVRLib::ConfirmObject((dir / "proj").c_str(), "Template Marker"), 1);
  EXPECT_EQ(CplOVRLib::ConfirmObject((dir / "proj").c_str(), "Area display names"), 1);
  EXPECT_FALSE(pl::core::IsFileOpen((dir / "proj").c_str()));

  EXPECT_EQ(CplOVRLib::IsSimProject("P1", "S1"), 0);
  // Without a simulator type no case may be created; the next call would otherwise find one
  // already there.
  EXPECT_EQ(CplOVRLib::CreateSimCase("P1", "S1", PL_SIMULATOR_NONE), 0);
  ASSERT_EQ(CplOVRLib::CreateSimCase("P1", "S1", PL_SIMULATOR_B), 1);
  EXPECT_EQ(CplOVRLib::IsSimProject("P1", "S1"), 1);
  EXPECT_EQ(SlotText(dir / "proc", "PELORIN sizer options", "source type"), "Velora TRELIX");
  // The report name is built from the project name, "P1" plus ".srp".
  EXPECT_EQ(SlotText(dir / "proc", "PELORIN sizer options", "report name"), "P1.srp");
  // A second call must not overwrite options that exist, even when it asks for another simulator.
  EXPECT_EQ(CplOVRLib::AddSizerOptions((dir / "proc").c_str(), PL_SIMULATOR_A, "P1"), 0) << "already there";
  EXPECT_EQ(CplOVRLib::CreateSimCase("P1", "S1", PL_SIMULATOR_B), 0) << "the case exists";

  EXPECT_EQ(CplOVRLib::IsSimCaseExploded("P1", "S1"), 0);
  EXPECT_EQ(CplOVRLib::ExplodeSimCase("P1", "S1"), 1);
  EXPECT_EQ(CplOVRLib::IsSimCaseExploded("P1", "S1"), 1);

  // The caller owns the returned case, hence the unique_ptr.
  std::unique_ptr<CplSimCase> sim_case(CplOVRLib::InstantiateSimCase(0, "P1", "S1", nullptr));
  ASSERT_NE(sim_case, nullptr);
  EXPECT_STREQ(sim_case->ObjectName(), "Process");
  EXPECT_EQ(CplOVRLib::InstantiateSimCase(0, "P1", "S2", nullptr), nullptr);
}

// The last argument of GetProjInfoValue selects the place: 1 reads the cache, 0 the archive. The
// two descriptions differ, so a mix-up would show.
TEST_F(ProjectDirTest, ProjectInformationOfCacheAndArchive) {
  const auto cache = Scenario("P1", "S1");
  MakeObjectFile(cache / "projinfo", {{"Project Information", {Text("Brief Project Description", "A plant")}}});
  // These two slots are not in projinfo, so the lookup has to go on to the objects of the project
  // file.
  MakeObjectFile(cache / "proj", {{"__PROJECT_OBJECT", {testing::Number("NextNewComponentNumber", 12.50)}},
                                  {"OVR Information", {Text("version", "40.0")}}});
  const auto archive = MakeInstallDir("ProjectArchiveDir", "archive");
  MakeObjectFile(archive / "P1" / "S1" / "projinfo",
                 {{"Project Information", {Text("Brief Project Description", "Archived plant")}}});

  char slot[] = "Brief Project Description";
  char counter[] = "NextNewComponentNumber";
  char version[] = "version";
  char project[] = "P1";
  char scenario[] = "S1";
  char value[64];
  EXPECT_EQ(CplOVRLib::GetProjInfoValue(project, scenario, slot, value, sizeof value, 1), 1);
  EXPECT_STREQ(value, "A plant");
  EXPECT_EQ(CplOVRLib::GetProjInfoValue(project, scenario, counter, value, sizeof value, 1), 1);
  // A number slot comes back as text, 12.50 as "12.5".
  EXPECT_STREQ(value, "12.5");
  EXPECT_EQ(CplOVRLib::GetProjInfoValue(project, scenario, version, value, sizeof value, 1), 1);
  EXPECT_STREQ(value, "40") << "trailing zeros are trimmed";
  EXPECT_EQ(CplOVRLib::GetProjInfoValue(project, scenario, slot, value, sizeof value, 0), 1);
  EXPECT_STREQ(value, "Archived plant");
  // A length of 5 leaves room for four characters and the terminating zero.
  EXPECT_EQ(CplOVRLib::GetProjInfoValue(project, scenario, slot, value, 5, 1), 1);
  EXPECT_STREQ(value, "A pl") << "at most length - 1 characters";
  char missing[] = "No Such Slot";
  EXPECT_EQ(CplOVRLib::GetProjInfoValue(project, scenario, missing, value, sizeof value, 1), 0);

  // This overload takes the project's directory instead of its name. A length of 4 gives three
  // characters, and a scenario of ".." is refused here too.
  EXPECT_EQ(CplOVRLib::GetProjInfoValue(slot, value, 4, (projects_ / "P1").c_str(), "S1"), 1);
  EXPECT_STREQ(value, "A p");
  EXPECT_EQ(CplOVRLib::GetProjInfoValue(slot, value, 4, (projects_ / "P1").c_str(), ".."), 0);
}

// The wire unit in the cross reference is asked first, and the country decides when that gives
// nothing.
TEST_F(ProjectDirTest, WireUnitsFromTheCrossReferenceElseTheCountry) {
  const auto dir = Scenario("P1", "S1");
  MakeObjectFile(dir / "proj", {{"__PROJECT_OBJECT", {}}});
  struct Case {
    const char* wire;     // null: no cross reference object
    const char* country;  // null: no country slot
    int metric;
  };
  // The first two rows set wire and country against each other, and the wire wins. In the third a
  // blank wire unit leaves the choice to "DE", which is metric. With neither given the answer is
  // 0.
  const Case cases[] = {
      {"MM2", "US", 1},   {"AWG/KCML", "DE", 0}, {" ", "DE", 1},
      {"OTHER", "US", 0}, {nullptr, "", 0},      {nullptr, nullptr, 0},
  };
  for (const Case& c : cases) {
    // Removes the file of the previous case, so that an object or slot left out for a null is
    // really absent.
    std::filesystem::remove(dir / "STD.aee");
    std::vector<testing::ObjectSpec> objects;
    if (c.wire) objects.push_back({"Standard Basis Units ID Cross Reference", {Text("86", c.wire)}});
    std::vector<testing::SlotSpec> basis;
    if (c.country) basis.push_back(Text("Country Base", c.country));
    objects.push_back({"Standard Basis Input File", basis});
    MakeObjectFile(dir / "STD", objects);
    CplProject project(0, "P1", "S1", 0, nullptr, nullptr, 0);
    ASSERT_EQ(project.IsValid(), 1);
    // 7 is neither valid answer, so the checks also show that the value was written.
    int metric = 7;
    EXPECT_EQ(CplOVRLib::GetProjectWireUnits(&project, metric), 1);
    EXPECT_EQ(metric, c.metric) << (c.wire ? c.wire : "-") << " / " << (c.country ? c.country : "-");
  }
  int metric = 7;
  // Without a project the call fails and must leave the 7 in place.
  EXPECT_EQ(CplOVRLib::GetProjectWireUnits(nullptr, metric), 0);
  EXPECT_EQ(metric, 7);
}

// Needs no fixture, as the names come from a fixed table. Every type is listed because the lookup
// depends on the order of the enumerators, and a shifted table would give a wrong but plausible
// name.
TEST(SimSubDirTest, EachSimulatorTypeHasItsLibrarySubdirectory) {
  struct Case {
    PL_SIMULATOR_TYPE type;
    const char* subdir;  // nullptr: none (0)
  };
  const Case cases[] = {
      {PL_SIMULATOR_NONE, nullptr},          {PL_SIMULATOR_A, "velora"},        {PL_SIMULATOR_WINSIM, "chemsh"},
      {PL_SIMULATOR_CHEMSTATIONS, "chemst"}, {PL_SIMULATOR_B, "trelix"},        {PL_SIMULATOR_SIMSCI, "simsci"},
      {PL_SIMULATOR_SORVANE, "qmx"},         {PL_SIMULATOR_PACIFIC, "wingems"},
  };
  for (const Case& c : cases) {
    // Adds the type's number to any failure message, since the checks themselves do not name the
    // case.
    SCOPED_TRACE(static_cast<int>(c.type));
    char dir[256] = "unchanged";
    if (c.subdir == nullptr) {
      EXPECT_EQ(CplOVRLib::GetSimSubDir(c.type, dir), 0);
    } else {
      ASSERT_EQ(CplOVRLib::GetSimSubDir(c.type, dir), 1);
      EXPECT_STREQ(dir, c.subdir);
      // A valid type does not excuse a null buffer.
      EXPECT_EQ(CplOVRLib::GetSimSubDir(c.type, nullptr), 0);
    }
  }
}

}  // namespace
}  // namespace pl::facade
