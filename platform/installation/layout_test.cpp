/*
 * Lays the built installation out in a temporary home and reads it back through the calls that
 * depend on it: object files, install directories, application file lookups, units, lists and
 * relations. The other tests hand LayOut sources and homes it must refuse, then check both the
 * answer and that no home appeared. Open files, units and the settings home are state of the
 * process, not of the fixture, so they are reset after each test.
 */
#include "platform/installation/layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/fs/temp.h"
#include "platform/lists/list2.h"
#include "platform/lists/text_codec.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/object_file.h"
#include "platform/objstore/open_files.h"
#include "platform/relations/relations.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "platform/units/units_calls.h"
#include "platform/util/app_files.h"

namespace pl::installation {
namespace {

namespace stdfs = std::filesystem;

// The installation the build made.
constexpr const char* kBuilt = PL_INSTALLATION_BUILD_DIR;

// The home is only named here, never made, so a test decides whether LayOut meets a new directory
// or a filled one.
class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto made = fs::TempDirectory::Create("pl_installation_test");
    ASSERT_TRUE(made.ok()) << made.status().message();
    temp_.emplace(std::move(*made));
    home_ = (temp_->path() / "home").string();
  }
  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the files are closed while
    // temp_ still holds their directory.
    IgnoreFailure(objstore::OpenFiles::Instance().CloseAll(), "only clears the table for the next test");
    units_terminate();
    settings::ClearHome();
  }

  std::string InstallDir(const char* key) {
    char dir[512];
    return PlRegGetInstallDir(key, dir, sizeof dir) == 1 ? std::string(dir) : std::string("<none>");
  }

  std::optional<fs::TempDirectory> temp_;
  std::string home_;
};

TEST_F(LayoutTest, LaysOutAndEveryObjectFileOpens) {
  const Status laid = LayOut(kBuilt, home_);
  ASSERT_TRUE(laid.ok()) << laid.message();

  int object_files = 0;
  for (const auto& entry : stdfs::recursive_directory_iterator(home_)) {
    if (entry.path().extension() != ".aee") continue;
    ++object_files;
    auto file = objstore::ObjectFile::Open(entry.path());
    ASSERT_TRUE(file.ok()) << entry.path() << ": " << file.status().message();
    EXPECT_TRUE((*file)->ObjectNames().ok()) << entry.path();
  }
  // A lower bound, so the test cannot pass just because the walk met few object files or none.
  EXPECT_GE(object_files, 30);

  // Has to precede the first InstallDir, whose answers depend on the home that is set.
  ASSERT_TRUE(settings::SetHome(home_).ok());
  for (const char* key : {"LocalCacheDir", "ProjectsDir", "ProjectArchiveDir", "TemplatesDir", "TemplateProjectsDir",
                          "SourceDir", "SystemCacheDir", "UserDataDir"}) {
    EXPECT_TRUE(fs::IsDirectory(InstallDir(key))) << key << " = " << InstallDir(key);
  }
  for (const char* key : {"DesignRefDir", "StandardBasisRefDir", "UnitsRefDir", "MapRefDir", "CustomExternalCurrencyDir"}) {
    EXPECT_TRUE(fs::IsDirectory(InstallDir(key) + "/met")) << key;
    EXPECT_TRUE(fs::IsDirectory(InstallDir(key) + "/ip")) << key;
  }
  // The program directory holds the stand-in engine under its three names,
  // each executable.
  for (const char* program : {"PLCOST.EXE", "plcost.exe", "ZYRSPAN.EXE"}) {
    const stdfs::path path = stdfs::path(InstallDir("WorkingDir")) / program;
    // Needed beside the permission check: the standard gives the status of a missing file unknown
    // permissions, which have the owner_exec bit set, so that check alone would pass.
    EXPECT_TRUE(fs::Exists(path.string())) << program;
    EXPECT_NE(stdfs::status(path).permissions() & stdfs::perms::owner_exec, stdfs::perms::none) << program;
  }
  // Starts at 7 so that the expected 0 must have been written by the call and cannot be the
  // initial value.
  DWORD mapping = 7;
  EXPECT_EQ(PlRegGetProductInfoNumeric("Settings\\Process", "StreamToLineAutoMapping", &mapping), 1);
  EXPECT_EQ(mapping, 0u);
  // The inner call gives a key, not a path; InstallDir turns it into the directory.
  EXPECT_TRUE(fs::Exists(InstallDir(PlRegGetProjectArchiveDir()) + "/PROJECTS.OBI"));
  EXPECT_TRUE(fs::Exists(InstallDir("TemplatesDir") + "/EMPTY.aee"));
  EXPECT_TRUE(fs::Exists(InstallDir("UserDataDir") + "/CodeMenu.txt"));
  // The report reference files that every report-data update needs.
  char report_file[CplAppFiles::kPathSize];
  EXPECT_EQ(CplAppFiles::GetPLSRefFile(report_file), 1);
  EXPECT_EQ(CplAppFiles::GetObplsAddressFile(report_file), 1);
  EXPECT_TRUE(fs::Exists(InstallDir("TemplateProjectsDir") + "/US_Metric/BaseCase/DESIGN.aee"));

  // The units start from the property file, with the table beside it.
  char property_file[CplAppFiles::kPathSize];
  ASSERT_EQ(CplAppFiles::GetPxpropFile(property_file), 1);
  EXPECT_EQ(units_initialize(property_file), 1);

  const std::string map_cfg = InstallDir("SystemCacheDir") + "/MAP_CFG";
  // _pl_ld_31 comes before the reads of this file and _pl_ld_33 after them with the same path; the
  // relations file below is handled the same way.
  ASSERT_EQ(_pl_ld_31(map_cfg.c_str()), 1);
  CStrList* configurations = lo_load_list2(map_cfg.c_str(), "Configurations");
  ASSERT_NE(configurations, nullptr);
  EXPECT_EQ(configurations->IsMember("Raw Material Spec"), 1);
  // The loaded list belongs to the test, which has to free it.
  list2_delete(configurations);
  _pl_ld_33(map_cfg.c_str());

  // The sample scenario's relations read back through the relations store.
  const std::string relations = InstallDir("ProjectsDir") + "/P1/BaseCase/PROJNAZ";
  ASSERT_EQ(_pl_ld_31(relations.c_str()), 1);
  char list[kRelationsListSize];
  ASSERT_EQ(ovr_get_relatives(relations.c_str(), "__AREA__Area 1 ", "1000001", list), 1);
  EXPECT_STREQ(list, "1");
  char value[kRelationsValueSize];
  // Asks for the value of relative "1", the one entry the lookup above put into `list`.
  ASSERT_EQ(ovr_get_relative_value(relations.c_str(), "__AREA__Area 1 ", "1000001", "1", value), 1);
  EXPECT_EQ(lists::SplitEntries(value, "\n"),
            (std::vector<std::string>{"proj", "DCP CENTRIF   P-101", "1000001", "1705"}));
  char slot[kRelationsValueSize];
  EXPECT_EQ(ovr_get_relative_slot(relations.c_str(), "DCP CENTRIF   P-101", "1000000", "1000000", "proj",
                                  "__AREA__Area 1 ", "155", slot, nullptr),
            1);
  _pl_ld_33(relations.c_str());
}

TEST_F(LayoutTest, RefusesWhatWouldMixOrLeaveTheHome) {
  // The first layout fills the home, so the second meets the rule that a home must be new or
  // empty.
  ASSERT_TRUE(LayOut(kBuilt, home_).ok());
  const Status again = LayOut(kBuilt, home_);
  EXPECT_EQ(again.code(), StatusCode::kInvalidArgument) << again.message();

  // A source whose settings point out of the home writes nothing.
  const std::string source = (temp_->path() / "source").string();
  ASSERT_TRUE(fs::MakeDirectories(source + "/templates").ok());
  const std::string other_home = (temp_->path() / "other").string();
  // The order counts: the case without settings stands first, because the later ones write
  // settings.txt into the same source and it stays there.
  const struct {
    const char* settings;
    const char* what;
  } cases[] = {
      {nullptr, "no settings file"},
      {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Velorax\\Velora Pelorin Products\\40.0\\Directories]\n"
       "\"TemplatesDir\"=\"../templates\"\n",
       "a directory above the home"},
      {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Velorax\\Velora Pelorin Products\\40.0\\Directories]\n"
       "\"TemplatesDir\"=\"/etc\"\n",
       "an absolute directory"},
  };
  for (const auto& c : cases) {
    if (c.settings != nullptr) {
      ASSERT_TRUE(fs::AtomicWriteFile(source + "/settings.txt", c.settings).ok());
    }
    EXPECT_FALSE(LayOut(source, other_home).ok()) << c.what;
    // Holds only while settings are checked before the home is made; a home left by one case would
    // also spoil this check for the next.
    EXPECT_FALSE(fs::Exists(other_home)) << c.what;
  }
}

// An installation is read only from a tree of its own: never the system's
// trees, nor one that holds the home or is it, however the home is named.
// Refused before anything is read or made.
TEST_F(LayoutTest, RefusesTheSystemsTreesAndASourceHoldingTheHome) {
  const stdfs::path source = temp_->path() / "source";
  ASSERT_TRUE(fs::MakeDirectories((source / "templates").string()).ok());
  // These settings are valid, so a refusal below can come only from where the source and the home
  // lie, as the last line of the test confirms.
  ASSERT_TRUE(fs::AtomicWriteFile((source / "settings.txt").string(),
                                  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Velorax\\Velora Pelorin Products\\40.0\\"
                                  "Directories]\n\"TemplatesDir\"=\"templates\"\n")
                  .ok());
  stdfs::create_directory_symlink("/", temp_->path() / "top");
  stdfs::create_directory_symlink(source, temp_->path() / "to_source");
  const struct {
    std::string source, home, why;
  } cases[] = {
      {"/", home_, "root of the file system"},
      {(temp_->path() / "top").string(), home_, "root of the file system"},
      {"/etc", home_, "directory of the system"},
      {source.string(), (source / "templates" / "home").string(), "holds the target"},
      {source.string(), source.string(), "the target itself"},
      // The home named through a link to the source.
      {source.string(), (temp_->path() / "to_source" / "home").string(), "holds the target"},
      {source.string(), (temp_->path() / "to_source").string(), "the target itself"},
  };
  for (const auto& c : cases) {
    const Status laid = LayOut(c.source, c.home);
    EXPECT_EQ(laid.code(), StatusCode::kInvalidArgument) << c.source << ": " << laid.message();
    // The refusals share one status code, so the message is what proves that the intended rule
    // answered and not some other.
    EXPECT_NE(laid.message().find(c.why), std::string::npos) << c.source << ": " << laid.message();
  }
  EXPECT_FALSE(fs::Exists(home_));
  EXPECT_FALSE(fs::Exists((source / "templates" / "home").string()));
  // The place "to_source/home" leads to once the link is followed.
  EXPECT_FALSE(fs::Exists((source / "home").string()));
  ASSERT_TRUE(LayOut(source.string(), home_).ok());  // the same source, laid out where it may be
}

}  // namespace
}  // namespace pl::installation
