/*
 * Runs the project accessor against real scenario directories and checks what it leaves on disk
 * and in the process. Each test starts from the session fixture's archive and cache, adds the
 * scenarios it needs with the helpers here, and then opens accessors on them. Locks, the current
 * directory, the current scenario, the object lists and the property library's recorded state are
 * shared by the whole process, so inner scopes decide when an accessor ends and its effects are
 * read. Several tests open a second accessor on purpose, to show that the first still works on its
 * own scenario. Report tests use a derived fixture that also registers a reference file.
 */
#include "project/objecttree/cpl_project.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/fs/path_text.h"
#include "platform/fs/test_files.h"
#include "platform/objstore/damaged_files.h"
#include "platform/objstore/loader.h"
#include "platform/proplib/proplib.h"
#include "platform/services/cpl_result.h"
#include "platform/settings/registry.h"
#include "platform/ui/box_recorder.h"
#include "platform/util/string_lib.h"
#include "project/api/pl_api.h"
#include "project/core/object_file_slots.h"
#include "project/decks/specs_file.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/object_info_node.h"
#include "project/session/session_test_support.h"
#include "project/templates/cpl_template_info.h"

namespace pl::session {
namespace {

namespace stdfs = std::filesystem;

// Applied to both sides of a comparison, so the kind of separator makes no difference.
std::string Normal(const std::string& path) { return pl::fs::NormalizeSeparators(path); }

// Makes an object file holding objects, each with text slots (empty texts).
void MakeFile(const stdfs::path& file, const std::vector<std::pair<std::string, std::vector<std::string>>>& objects) {
  // The scenario directories the tests name, such as P2/S1, do not exist yet. A failing ASSERT
  // below leaves this helper only, and the calling test goes on.
  stdfs::create_directories(file.parent_path());
  // Object files are named without an extension in these calls; on disk the tests find them as
  // "proj.aee".
  const std::string name = file.string();
  ASSERT_TRUE(pl::core::CreateObjectFile(name).ok()) << name;
  for (const auto& [object, slots] : objects) {
    ASSERT_TRUE(pl::core::CreateObject(name, object).ok());
    for (const std::string& slot : slots) ASSERT_TRUE(pl::core::PutText(name, object, slot, "").ok());
  }
  ASSERT_TRUE(pl::core::SaveAndCloseFile(name).ok());
}

double ClassOf(const stdfs::path& file, const char* object) {
  const std::string name = file.string();
  // EXPECT, because ASSERT cannot be used in a function that returns a value. A file or slot that
  // cannot be read gives 0, which matches none of the classes the tests expect.
  EXPECT_TRUE(pl::core::OpenFileForReading(name).ok()) << name;
  const pl::Result<double> value = pl::core::ReadNumber(name, object, "__CLASS_ID__");
  pl::IgnoreFailure(pl::core::CloseFile(name), "nothing was written");
  return value.ok() ? *value : 0;
}

class CplProjectTest : public testing::SessionTest {};

TEST_F(CplProjectTest, ScenarioAndDirectoryFollowTheArgumentAsGiven) {
  // Name and directory are settled separately. A null scenario takes the current "Case2" for both;
  // with no current one the name becomes "BaseCase" but the directory stays at "P1". An empty text
  // is also named "BaseCase", yet its directory ends in a separator, "P1/". A given scenario wins
  // over the current one.
  const struct {
    const char* scenario;
    const char* current;
    const char* name;
    const char* dir;  // below the cache
  } cases[] = {{nullptr, "Case2", "Case2", "P1/Case2"},
               {nullptr, nullptr, "BaseCase", "P1"},
               {"", nullptr, "BaseCase", "P1/"},
               {"BaseCase", "Case2", "BaseCase", "P1/BaseCase"}};
  for (const auto& c : cases) {
    // The current scenario is shared by the process, so each case sets it again, a null included,
    // before the accessor is built.
    ASSERT_EQ(CplProjectPath::SetScenario(c.current), 1);
    const CplProject project(0, "P1", c.scenario, 0, nullptr, nullptr, 0);
    EXPECT_STREQ(project.ScenarioName(), c.name) << c.dir;
    const std::string path = project.Path();
    EXPECT_EQ(Normal(path), Normal((cache_ / c.dir).string())) << c.dir;
    // Looks at the ending of the raw path, as it is what tells the null case "P1" from the empty
    // one "P1/".
    EXPECT_EQ(pl::fs::IsSeparator(path.back()), std::string(c.dir).back() == '/') << c.dir;
    EXPECT_TRUE(stdfs::path(Normal(path)).is_absolute()) << c.dir;
  }
}

TEST_F(CplProjectTest, AScenarioOnlyInTheArchiveIsCopiedLockedAndGivenItsClasses) {
  // MakeFile is given no class ids, so the 101 and 115 read back below come from opening the
  // scenario.
  MakeFile(archive_ / "P2" / "S1" / "proj", {{"__PROJECT_OBJECT", {"Title"}}});
  MakeFile(archive_ / "P2" / "S1" / "proc", {{"proc", {}}});
  {
    CplProject project(0, "P2", "S1", 0, nullptr, nullptr, 0);
    ASSERT_EQ(project.IsValid(), 1);
    EXPECT_EQ(ClassOf(cache_ / "P2" / "S1" / "proj", "__PROJECT_OBJECT"), 101);
    EXPECT_EQ(ClassOf(cache_ / "P2" / "S1" / "proc", "proc"), 115);
    // The lock lives in the archive, where other processes see it, and is not copied to the cache.
    // It stays from the opening until Close.
    EXPECT_TRUE(stdfs::exists(archive_ / "P2" / "S1" / "PROJECT.LCK"));
    EXPECT_FALSE(stdfs::exists(cache_ / "P2" / "S1" / "PROJECT.LCK"));
    EXPECT_EQ(project.Close(), 1);
  }
  EXPECT_FALSE(stdfs::exists(archive_ / "P2" / "S1" / "PROJECT.LCK"));
  const CplProject missing(0, "P9", "S1", 0, nullptr, nullptr, 0);
  EXPECT_EQ(missing.IsValid(), 0);
}

TEST_F(CplProjectTest, ADamagedProjectFileMakesTheAccessorInvalidAndStaysAsItWas) {
  const std::string good = pl::objstore::testing::FileBytes(cache_ / "P1" / "BaseCase" / "proj.aee");
  ASSERT_GT(good.size(), 8192u);
  int number = 0;
  auto forms = pl::objstore::testing::DamagedForms(good, temp_->path());
  for (auto& form : pl::objstore::testing::DamagedObjectFiles(good, temp_->path())) forms.push_back(std::move(form));
  for (const auto& form : forms) {
    // Every damaged form gets a project of its own, D1, D2 and so on, so nothing left from one
    // form can change the answer for the next.
    const std::string project = "D" + std::to_string(++number);
    const stdfs::path dir = cache_ / project / "BaseCase";
    stdfs::create_directories(dir);
    pl::objstore::testing::PutFileBytes(dir / "proj.aee", form.bytes);
    // Damage the accessor does not read is found by what reads it (see the
    // store's tests): it may open; nothing is written over the damage.
    const bool refused = !form.found_by_reads;
    {
      // Four ways to reach the file follow: opening, creating from a template, making the object
      // directly and the library's InstantiateProject. For a refused form the first three give an
      // invalid object and the last gives null.
      const CplProject opened(0, project.c_str(), "BaseCase", 0, nullptr, nullptr, 0);
      if (refused) {
        EXPECT_EQ(opened.IsValid(), 0) << form.name;
        // The error has to name the damaged file by its full path, so a user with many projects
        // can find it.
        EXPECT_NE(std::string(pl::objstore::LastErrorMessage()).find((dir / "proj.aee").string()), std::string::npos)
            << form.name << ": " << pl::objstore::LastErrorMessage();
      }
      // Neither creating the scenario from a template nor making the object
      // replaces the file.
      const CplProject created(0, project.c_str(), "BaseCase", 1, "US_IP", nullptr, 0);
      if (refused) {
        EXPECT_EQ(created.IsValid(), 0) << form.name;
      }
      const CplGenericObject object(0, (dir / "proj").c_str(), "__PROJECT_OBJECT", 1);
      if (refused) {
        EXPECT_EQ(object.IsValid(), 0) << form.name;
      }
      const std::unique_ptr<CplProject> instance(CplOVRLib::InstantiateProject(0, project.c_str(), "BaseCase"));
      if (refused) {
        EXPECT_EQ(instance, nullptr) << form.name;
      }
      // Commits while the accessors are still open, so a change any of them had pending would
      // reach the file before the bytes are compared.
      EXPECT_EQ(l_obj_commit(1), 1);
    }
    // Compared after the accessors have ended, so writes made on destruction would show too. This
    // holds for every form, including those that were allowed to open.
    EXPECT_EQ(pl::objstore::testing::FileBytes(dir / "proj.aee"), form.bytes) << form.name;
  }
}

TEST_F(CplProjectTest, ADamagedProjectFileInTheCacheIsNeverSavedOverTheArchivedOne) {
  const stdfs::path cached = cache_ / "P1" / "BaseCase" / "proj.aee";
  const std::string archived = pl::objstore::testing::FileBytes(archive_ / "P1" / "BaseCase" / "proj.aee");
  // The inner read finishes before the write begins, so reading and cutting the same file in one
  // statement works. The first 100 bytes remain.
  pl::objstore::testing::PutFileBytes(cached, pl::objstore::testing::FileBytes(cached).substr(0, 100));
  CplProject project(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
  for (const int tree_copy : {1, 0}) {
    // Save must refuse both with and without the tree copy, and the archived file has to keep its
    // bytes after each try.
    EXPECT_EQ(project.Save(nullptr, tree_copy), 0) << tree_copy;
    EXPECT_EQ(pl::objstore::testing::FileBytes(archive_ / "P1" / "BaseCase" / "proj.aee"), archived) << tree_copy;
  }
}

TEST_F(CplProjectTest, CreateCopiesTheTemplateScenarioAndSavesItToTheArchive) {
  // With validate 1 the constructor itself creates the missing scenario from US_IP. The archive
  // then holds the new project file and no lock.
  const CplProject created(0, "P5", "S1", 1, "US_IP", nullptr, 0);
  ASSERT_EQ(created.IsValid(), 1);
  EXPECT_EQ(ClassOf(cache_ / "P5" / "S1" / "proj", "__PROJECT_OBJECT"), 101);
  EXPECT_TRUE(stdfs::exists(archive_ / "P5" / "S1" / "proj.aee"));
  EXPECT_FALSE(stdfs::exists(archive_ / "P5" / "S1" / "PROJECT.LCK"));

  // The three refusals are a scenario that is already there, a template scenario that does not
  // exist and a missing template project.
  const struct {
    const char* project;
    const char* template_project;
    const char* template_scenario;
  } refused[] = {{"P1", "US_IP", nullptr}, {"P6", "US_IP", "NoSuchCase"}, {"P6", nullptr, nullptr}};
  for (const auto& r : refused) {
    // Validate 0 keeps the constructor from creating anything, so the answer tested is that of
    // Create itself.
    CplProject project(0, r.project, "BaseCase", 0, r.template_project, r.template_scenario, 0);
    EXPECT_EQ(project.Create(), 0) << r.project;
  }
  // A refused creation must not leave an empty project directory in the cache.
  EXPECT_FALSE(stdfs::exists(cache_ / "P6"));
}

// What the session wrote and closed by name, without a commit of its own,
// is in the saved scenario, whole: the save is a commit point.
TEST_F(CplProjectTest, ASaveArchivesWhatTheSessionWroteWithNoJournalBeside) {
  CplProject project(0, "P5", "S1", 1, "US_IP", nullptr, 0);
  ASSERT_EQ(project.IsValid(), 1);
  // The write goes through the file's name and not through the accessor, so Save has to pick up
  // changes the accessor was not told about.
  const std::string cached = (cache_ / "P5" / "S1" / "proj").string();
  ASSERT_TRUE(pl::core::OpenFileForWriting(cached).ok());
  ASSERT_TRUE(pl::core::PutText(cached, "__PROJECT_OBJECT", "Session note", "kept").ok());
  ASSERT_TRUE(pl::core::SaveAndCloseFile(cached).ok());

  ASSERT_EQ(project.Save("S1", 1), 1);
  const std::string archived = (archive_ / "P5" / "S1" / "proj").string();
  ASSERT_TRUE(pl::core::OpenFileForReading(archived).ok());
  EXPECT_EQ(pl::core::ReadTextOr(archived, "__PROJECT_OBJECT", "Session note", "<none>"), "kept");
  ASSERT_TRUE(pl::core::CloseFile(archived).ok());
  for (const auto& entry : stdfs::directory_iterator(archive_ / "P5" / "S1")) {
    EXPECT_EQ(entry.path().string().find("-journal"), std::string::npos) << entry.path();
  }
}

TEST_F(CplProjectTest, AFailedCreationLeavesNothingAndAnswersOneOnlyOnceArchived) {
  pl::ui::ScopedBoxRecorder boxes;
  // Without an archive location there is nowhere to save the new scenario, so Create must give 0
  // and take away its cache copy.
  ASSERT_EQ(CplProjectPath::SetArchiveLocation(nullptr), 1);
  {
    CplProject project(0, "P7", "S1", 0, "US_IP", nullptr, 0);
    EXPECT_EQ(project.Create(), 0) << "no archive location";
  }
  EXPECT_FALSE(stdfs::exists(cache_ / "P7"));
  ASSERT_EQ(CplProjectPath::SetArchiveLocation(archive_.c_str()), 1);
  {
    // The lock is taken in another process, since the refusal depends on who holds it. The child
    // keeps it until the end of this block, and its answer of 1 shows that it had the lock before
    // Create is tried.
    const testing::WaitingChild holder([] { return ovrlock_lock_project("P7", "S2", 0, 0); });
    ASSERT_EQ(holder.answer(), 1);
    CplProject project(0, "P7", "S2", 0, "US_IP", nullptr, 0);
    EXPECT_EQ(project.Create(), 0) << "another process holds the scenario";
    EXPECT_FALSE(stdfs::exists(cache_ / "P7"));
    // Looks for the project file and not the directory, because the child's lock file sits in that
    // archive directory.
    EXPECT_FALSE(stdfs::exists(archive_ / "P7" / "S2" / "proj.aee"));
  }

  // The same P7/S1 that failed at first now succeeds, so the failed try left nothing in the way.
  CplProject project(0, "P7", "S1", 0, "US_IP", nullptr, 0);
  EXPECT_EQ(project.Create(), 1);
  EXPECT_TRUE(stdfs::exists(archive_ / "P7" / "S1" / "proj.aee"));
  EXPECT_FALSE(stdfs::exists(archive_ / "P7" / "S1" / "PROJECT.LCK"));
}

TEST_F(CplProjectTest, StreamsComeFromTheAccessorsOwnScenarioInClassOrder) {
  std::vector<std::pair<std::string, std::vector<std::string>>> lists;
  // The lists are made in an order that differs from the expected 3005, 3205, 3105, 3305, so
  // neither creation order nor plain numeric order can pass.
  for (const unsigned long stream_class : {3105ul, 3305ul, 3005ul, 3205ul}) {
    char object[512] = {};
    ASSERT_EQ(CplOVRLib::GetStreamsListObject(stream_class, object), 1);
    // The slot name becomes the stream's name, and it carries its class number so each stream can
    // be traced to its list.
    lists.push_back({object, {"S" + std::to_string(stream_class)}});
  }
  // The project object makes the accessor valid; the stream lists are read from "ovrproj" beside
  // it.
  MakeFile(cache_ / "P3" / "S1" / "proj", {{"__PROJECT_OBJECT", {}}});
  MakeFile(cache_ / "P3" / "S1" / "ovrproj", lists);

  CplProject streams(0, "P3", "S1", 0, nullptr, nullptr, 0);
  ASSERT_EQ(streams.IsValid(), 1);
  // Another accessor moves the current directory to its own scenario.
  const CplProject other(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
  ASSERT_EQ(other.IsValid(), 1);

  const std::unique_ptr<TList<CplObjectInfoNode>> all(streams.GetStreams(0));
  ASSERT_NE(all, nullptr);
  std::vector<std::string> names;
  for (unsigned long i = 0; i < all->GetLength(); ++i) {
    const CplObjectInfoNode* node = all->ItemAt(i);
    names.push_back(node->ObjectName());
    // The object id of a stream is the class of the list it came from: "S3005" without its letter
    // gives 3005. The class id itself stays 0.
    EXPECT_EQ(node->Oi(), std::stoul(names.back().substr(1)));
    EXPECT_EQ(node->ClassId(), 0u);
    EXPECT_STREQ(node->Fn(), "ovrproj");
  }
  EXPECT_EQ(names, (std::vector<std::string>{"S3005", "S3205", "S3105", "S3305"}));

  // Class 0 asks for all streams, 3105 for one list. For 9999 and 1705 the answer is 0 and the
  // list stays empty.
  const struct {
    unsigned long stream_class;
    int answer;
    std::vector<std::string> names;
  } cases[] = {{0, 1, {"S3005", "S3205", "S3105", "S3305"}}, {3105, 1, {"S3105"}}, {9999, 0, {}}, {1705, 0, {}}};
  for (const auto& c : cases) {
    CStrList list;
    EXPECT_EQ(streams.GetStreams(c.stream_class, list), c.answer) << c.stream_class;
    EXPECT_EQ(list.Texts(), c.names) << c.stream_class;
  }
  // The overload that returns a list answers null here, not an empty list, so callers have to test
  // the pointer.
  EXPECT_EQ(streams.GetStreams(9999), nullptr);
}

TEST_F(CplProjectTest, TheObjectListLivesAsLongAsItsOwner) {
  auto owner = std::make_unique<CplProject>(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
  auto* list = new TList<CplObjectInfoNode>();
  // The accessor now owns the list, though any caller can reach it through the static getter. A
  // passing accessor that ends in between must not take it away.
  owner->SetOwnedObjList(list);
  { const CplProject passing(0, "P1", "BaseCase", 0, nullptr, nullptr, 0); }
  EXPECT_EQ(CplProject::GetObjList(), list);
  // Giving the owner the list it already holds must not free it, or the getter would return a
  // dangling pointer.
  owner->SetOwnedObjList(list);
  EXPECT_EQ(CplProject::GetObjList(), list);
  owner.reset();
  EXPECT_EQ(CplProject::GetObjList(), nullptr);

  auto* process_list = new TList<CplObjectInfoNode>();
  CplProject::SetObjList(process_list);
  // Setting null leaves the list in place, as the check below shows.
  CplProject::SetObjList(nullptr);
  { const CplProject passing(0, "P1", "BaseCase", 0, nullptr, nullptr, 0); }
  EXPECT_EQ(CplProject::GetObjList(), process_list);
  CplProject last(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
  // Hands the list to an owner whose end disposes of it, so the test does not delete it.
  last.SetOwnedObjList(process_list);
}

TEST_F(CplProjectTest, FilesOfTheProject) {
  CplProject project(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
  ASSERT_EQ(project.IsValid(), 1);
  // The buffer is reused on purpose: GetLF has to clear the "PROJNCN" that GetCF left in it.
  char file[512] = "untouched";
  EXPECT_EQ(project.GetRF(file), 1);
  EXPECT_EQ(Normal(file), Normal((cache_ / "P1" / "BaseCase" / "PROJNAZ").string()));
  EXPECT_EQ(project.GetCF(file), 1);
  EXPECT_STREQ(file, "PROJNCN");
  EXPECT_EQ(project.GetLF(file), 0);
  EXPECT_STREQ(file, "");
  EXPECT_EQ(project.DeleteCache("anything"), 0);
}

TEST_F(CplProjectTest, DeleteArchiveRemovesTheProjectWithItsLastScenario) {
  // Gives the project a second scenario, so deleting the first must leave P1 standing. The
  // directory is enough for DeleteArchive; the test does not ask for a valid accessor on it.
  stdfs::create_directories(archive_ / "P1" / "Case2");
  CplProject base(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
  EXPECT_EQ(base.DeleteArchive(), 1);
  EXPECT_FALSE(stdfs::exists(archive_ / "P1" / "BaseCase"));
  EXPECT_TRUE(stdfs::exists(archive_ / "P1"));
  CplProject second(0, "P1", "Case2", 0, nullptr, nullptr, 0);
  EXPECT_EQ(second.DeleteArchive(), 1);
  EXPECT_FALSE(stdfs::exists(archive_ / "P1"));
  // Once the directory is gone, another delete answers 0.
  EXPECT_EQ(second.DeleteArchive(), 0);
}

TEST_F(CplProjectTest, CacheCopyLocksTheArchiveAndOnlyItsHolderUnlocks) {
  EXPECT_EQ(plCacheCreateProject("P9", "BaseCase", 0, 0), 0);
  ASSERT_EQ(plCacheCreateProject("P1", "BaseCase", 0, 0xFF), 1);
  // The stream is local to the lambda, so the lock file is closed again before the calls that
  // remove it.
  const std::string record = [&] {
    std::ifstream in(archive_ / "P1" / "BaseCase" / "PROJECT.LCK");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // The record begins with the last argument in hexadecimal, right-aligned in 8 places, then a
  // bar: 0xFF gives six blanks, "FF" and "|", which is 9 characters.
  EXPECT_EQ(record.substr(0, 9), "      FF|");
  EXPECT_EQ(record.find('\n'), std::string::npos);
  EXPECT_FALSE(stdfs::exists(cache_ / "P1" / "BaseCase" / "PROJECT.LCK"));
  // A second lock is refused even within the process that holds the first.
  EXPECT_EQ(ovrlock_lock_project("P1", "BaseCase", 0, 0), 0);
  EXPECT_EQ(plCloseProject("P1", "BaseCase"), 1);
  // The first close gave the lock up, so the second finds nothing to release and answers 0.
  EXPECT_EQ(plCloseProject("P1", "BaseCase"), 0);
  EXPECT_FALSE(stdfs::exists(archive_ / "P1" / "BaseCase" / "PROJECT.LCK"));
}

TEST_F(CplProjectTest, FailedCacheCopyKeepsTheOldCacheAndNoLock) {
  // A good copy comes first, so there is an old cache that the failing copy could harm.
  ASSERT_EQ(plCacheCreateProject("P1", "BaseCase", 0, 0), 1);
  ASSERT_EQ(plCloseProject("P1", "BaseCase"), 1);
  const auto cached = cache_ / "P1" / "BaseCase";
  const std::size_t cached_entries = std::distance(stdfs::directory_iterator(cached), stdfs::directory_iterator());
  // A link leading out of the scenario makes the copy fail after the lock was asked for, so the
  // next checks cover both the lock's release and the old files.
  stdfs::create_directory_symlink("/", archive_ / "P1" / "BaseCase" / "escape");
  EXPECT_EQ(plCacheCreateProject("P1", "BaseCase", 0, 0), 0);
  EXPECT_FALSE(stdfs::exists(archive_ / "P1" / "BaseCase" / "PROJECT.LCK"));
  EXPECT_EQ(static_cast<std::size_t>(std::distance(stdfs::directory_iterator(cached), stdfs::directory_iterator())),
            cached_entries);
  // Just BaseCase may be under P1: a half-made copy left beside it would raise the count to 2.
  EXPECT_EQ(std::distance(stdfs::directory_iterator(cache_ / "P1"), stdfs::directory_iterator()), 1);
}

using pl::fs::testing::GetFile;

void Write(const stdfs::path& file, const std::string& text) {
  stdfs::create_directories(file.parent_path());
  // Binary mode keeps line ends as given, since the reports are compared as whole texts.
  std::ofstream(file, std::ios::binary) << text;
}

// With the installation's report reference file in place.
class ReportTest : public testing::SessionTest {
 protected:
  void SetUp() override {
    // The base fixture has to run first, because it makes the temporary directory used next.
    testing::SessionTest::SetUp();
    reference_ = temp_->path() / "reports" / "PLSREF.DAT";
    // The reference file may be empty; these tests need it to exist where the setting points.
    Write(reference_, "");
    ASSERT_EQ(PlRegSetInstallDir("PLSRefDir", reference_.parent_path().string().c_str()), 1);
    // Drops recorded refreshes from earlier tests, since the summary test compares the complete
    // list.
    pl::proplib::ResetState();
  }
  stdfs::path reference_;
};

TEST_F(ReportTest, SummaryFileTakesTheScenariosNamesAndArchiveDirectoryOnce) {
  CplProject project(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
  ASSERT_EQ(project.IsValid(), 1);
  const stdfs::path summary = cache_ / "P1" / "BaseCase" / "YPROJID";
  EXPECT_EQ(project.ExportSumSpreadsheet(), 0);  // no summary yet

  // Each line tries a different rule: a value followed by more fields keeps them ("Old|12|"
  // becomes "P1|12|"), an indented label keeps its blanks, and a 300-character line passes through
  // whole.
  const std::string long_line(300, 'x');
  Write(summary, "Cost Summary|\nProject Name: Old|12|\n  Scenario Name: Older|\nProject Directory: C:\\old|\n" +
                     long_line + "\nLast line\n");
  // Another accessor moves the current directory elsewhere.
  const CplProject other(0, "P2", "BaseCase", 0, nullptr, nullptr, 0);
  ASSERT_EQ(project.ExportSumSpreadsheet(), 1);
  const std::string archive_dir = (archive_ / "P1" / "BaseCase").string();
  EXPECT_EQ(Normal(GetFile(summary)), Normal("Cost Summary|\nProject Name: P1|12|\n  Scenario Name: BaseCase|\n"
                                             "Project Directory: " +
                                             archive_dir + "|\n" + long_line + "\nLast line\n"));
  EXPECT_FALSE(stdfs::exists(summary.string() + ".tmp"));

  EXPECT_EQ(project.ExportSpreadsheets(0), 1);
  // The complete list is compared, so number and order count: three entries for the three export
  // calls made so far, the last flag being 1, 1 and then 0.
  EXPECT_EQ(pl::proplib::CurrentState().report_refreshes,
            (std::vector<std::string>{reference_.string() + "|0|1", reference_.string() + "|0|1",
                                      reference_.string() + "|0|0"}));

  stdfs::remove(reference_);
  EXPECT_EQ(project.ExportSpreadsheets(0), 0);
  EXPECT_EQ(project.ExportSumSpreadsheet(), 0);
  const CplProject missing(0, "P9", "S1", 0, nullptr, nullptr, 0);
  // With the reference file back in place, the 0 that follows comes from the missing scenario and
  // not from the missing file.
  Write(reference_, "");
  EXPECT_EQ(CplProject(0, "P9", "S1", 0, nullptr, nullptr, 0).ExportSpreadsheets(0), 0);
}

TEST_F(ReportTest, ANewProjectFileTakesTheScenariosStandardTextFile) {
  const stdfs::path from = InstallDir("TemplateProjectsDir") / "US_IP" / "BaseCase";
  const stdfs::path templ = InstallDir("TemplateProjectsDir") / "T1" / "BaseCase";
  stdfs::create_directories(templ);
  for (const auto& entry : stdfs::directory_iterator(from)) {
    // The template gets everything but its project file, so creating from it has to make a new
    // one, which is the case under test.
    if (entry.path().filename() != "proj.aee") stdfs::copy(entry.path(), templ / entry.path().filename());
  }
  const stdfs::path plain = temp_->path() / "plain.txt";
  // A card is 80 characters: "PJ" and 78 zeros. The second card is there so the first has to be
  // found by its line end.
  Write(plain, "PJ" + std::string(78, '0') + "\nGP1 SECOND CARD\n");
  SpecsFileHandle handle = nullptr;
  specs_file_open(&handle, (templ / "STD.STD").string().c_str());
  ASSERT_EQ(specs_file_encode_from(handle, plain.string().c_str()), 1);
  specs_file_close(&handle);

  const CplProject created(0, "P7", "S1", 1, "T1", nullptr, 0);
  ASSERT_EQ(created.IsValid(), 1);
  const stdfs::path cached = cache_ / "P7" / "S1";
  EXPECT_TRUE(stdfs::exists(cached / "proj.aee"));
  specs_file_open(&handle, (cached / "STD.STD").string().c_str());
  char* text = specs_file_read_text(handle);
  ASSERT_NE(text, nullptr);
  const std::string first_card = std::string(text).substr(0, std::string(text).find('\n'));
  CplStringLib::Free(text);
  specs_file_close(&handle);
  // Guards the fixed positions read next: index 37, and the 6 characters from index 74 to 79.
  ASSERT_GE(first_card.size(), 80u);
  EXPECT_EQ(first_card[37], 'R');
  EXPECT_EQ(first_card.substr(74, 6), "PROJID");
  for (const auto& entry : stdfs::directory_iterator(cached)) {
    // A search for "STDT" pinned to position 0 gives 0 just when the name starts with it, so
    // anything else means no such file was left behind.
    EXPECT_NE(entry.path().filename().string().rfind("STDT", 0), 0u) << entry.path();
  }

  // A plain card file given later is encoded over it.
  Write(plain, "PJ" + std::string(78, '1') + "\n");
  CplProject opened(0, "P7", "S1", 0, nullptr, nullptr, 0);
  // An empty file name and a scenario that does not exist are both refused, before the valid
  // import is tried.
  EXPECT_EQ(opened.impSF("", PL_SPECS_SCAN, 0), 0);
  EXPECT_EQ(CplProject(0, "P9", "S1", 0, nullptr, nullptr, 0).impSF(plain.string().c_str(), PL_SPECS_SCAN, 0), 0);
  ASSERT_EQ(opened.impSF(plain.string().c_str(), PL_SPECS_SCAN, 0), 1);
  specs_file_open(&handle, (cached / "STD.STD").string().c_str());
  text = specs_file_read_text(handle);
  ASSERT_NE(text, nullptr);
  // The first 40 characters are "PJ", 35 ones, the "R" put at index 37 and the next two ones, so
  // the card's other text is kept.
  EXPECT_EQ(std::string(text).substr(0, 40), "PJ" + std::string(35, '1') + "R11");
  CplStringLib::Free(text);
  specs_file_close(&handle);
}

TEST_F(CplProjectTest, UnitsBringTheStreamPropertiesOfTheScenario) {
  pl::proplib::ResetState();
  ASSERT_EQ(plInit("Velora Pelorin"), 1);
  CplProject project(0, "P1", "BaseCase", 0, nullptr, nullptr, 1);  // from the archive
  ASSERT_EQ(project.IsValid(), 1);
  // Unloading before anything was loaded answers 0; the same call answers 1 once LoadUnits has
  // succeeded.
  EXPECT_EQ(project.UnloadUnits(), 0);
  ASSERT_EQ(project.LoadUnits(1), 1);
  EXPECT_EQ(project.IsUnitsLoaded(), 1);
  EXPECT_TRUE(pl::proplib::CurrentState().stream_properties_started);
  EXPECT_EQ(pl::proplib::CurrentState().stream_properties_scenario, "P1|BaseCase");
  EXPECT_EQ(project.LoadUnits(0), 0);  // design criteria already started
  EXPECT_EQ(project.UnloadUnits(), 1);
  // One unload ends both the stream properties and the design criteria.
  EXPECT_FALSE(pl::proplib::CurrentState().stream_properties_started);
  EXPECT_FALSE(pl::proplib::CurrentState().design_started);
  EXPECT_EQ(project.Close(), 1);
  plTerminate();
}

// Counts the results alive.
struct CountedResult : CplResult {
  explicit CountedResult(int& alive) : alive_(alive) { ++alive_; }
  ~CountedResult() override { --alive_; }
  // A reference to the test's own counter, so the counter has to be declared before whatever may
  // still hold a result.
  int& alive_;
};

// Lets the test tell the host as an import would.
class Announcing : public CplProject {
 public:
  using CplProject::CplProject;
  using CplProject::NotifyHost;
};

// Global because the callback is a plain function that cannot carry state. It keeps its entries
// between tests, so those that use it clear it first.
std::vector<std::pair<std::string, int>> g_told;
void Tell(const char* name, enumPlAPICallbackReason reason) { g_told.emplace_back(name, reason); }

TEST_F(CplProjectTest, ResultsCallbackAndTemplateListHaveOneOwnerEach) {
  int alive = 0;
  g_told.clear();
  auto* kept = new CountedResult(alive);
  CountedResult* last_held = nullptr;
  {
    Announcing project(0, "P1", "BaseCase", 0, nullptr, nullptr, 0);
    ASSERT_EQ(project.IsValid(), 1);
    EXPECT_EQ(project.GetResult(), nullptr);
    project.SetResult(kept, 0);
    EXPECT_EQ(project.GetResult(), kept);
    // Flag 0 replaces the held result without deleting it, so two are alive now.
    project.SetResult(new CountedResult(alive), 0);  // `kept` stays the test's
    EXPECT_EQ(alive, 2);
    last_held = new CountedResult(alive);
    // Flag 1 deletes the result held before: the third one made the count 3, and losing the
    // unnamed one brings it back to 2.
    project.SetResult(last_held, 1);
    EXPECT_EQ(alive, 2);

    project.NotifyHost("nobody listens", PL_API_CALLBACK_AREA);
    project.SetCallback(Tell);
    project.NotifyHost("PUMP", PL_API_CALLBACK_COMPONENT);
    project.SetCallback(nullptr);
    project.NotifyHost("nobody again", PL_API_CALLBACK_STREAM);
  }
  // The accessor does not delete its last result when it ends, so the test has to delete both that
  // remain.
  EXPECT_EQ(alive, 2) << "the accessor's end forgets what it held";
  delete kept;
  delete last_held;
  // Of the three calls just "PUMP" fell between setting and clearing the callback; 1 is the number
  // of the component reason.
  EXPECT_EQ(g_told, (std::vector<std::pair<std::string, int>>{{"PUMP", 1}}));

  CplProject missing(0, "P9", "S1", 0, nullptr, nullptr, 0);
  // An accessor without a scenario shows no result even after being given one. The count still has
  // to return to 0, so the result is not leaked.
  missing.SetResult(new CountedResult(alive), 1);
  EXPECT_EQ(missing.GetResult(), nullptr);
  missing.SetResult(nullptr, 1);
  EXPECT_EQ(alive, 0);

  auto* infos = new std::vector<CplTemplateInfo>{CplTemplateInfo(nullptr)};
  CplProject::SetMemObjList(infos);
  // Neither a null nor the same list given twice may free the list, as the process still reads it
  // through the getter.
  CplProject::SetMemObjList(nullptr);
  CplProject::SetMemObjList(infos);
  EXPECT_EQ(CplProject::GetMemObjList(), infos);
  // A different list takes the old one's place. The test deletes neither, since the process-wide
  // holder owns them.
  CplProject::SetMemObjList(new std::vector<CplTemplateInfo>());
  EXPECT_EQ(CplProject::GetMemObjList()->size(), 0u);
}

TEST_F(CplProjectTest, CopiesShareNoResultsAndNoUnits) {
  int alive = 0;
  g_told.clear();
  Announcing project(0, "P1", "BaseCase", 0, "US_IP", "Case2", 0);
  ASSERT_EQ(project.IsValid(), 1);
  project.SetResult(new CountedResult(alive), 1);
  project.SetCallback(Tell);

  Announcing copy(project);
  // Starts out invalid, so assignment has to bring over the scenario and its validity as well.
  Announcing assigned(0, "P9", "S1", 0, nullptr, nullptr, 0);
  ASSERT_EQ(assigned.IsValid(), 0);
  assigned = project;
  for (Announcing* each : {&copy, &assigned}) {
    EXPECT_EQ(each->IsValid(), 1);
    EXPECT_STREQ(each->ProjectName(), "P1");
    EXPECT_STREQ(each->ScenarioName(), "BaseCase");
    EXPECT_STREQ(each->Path(), project.Path());
    EXPECT_EQ(each->GetResult(), nullptr);
    EXPECT_EQ(each->IsUnitsLoaded(), 0);
    // The callback is copied along with the accessor, unlike the result and the units, so both
    // copies report and two entries are expected.
    each->NotifyHost("P-101", PL_API_CALLBACK_COMPONENT);
  }
  EXPECT_EQ(g_told.size(), 2u);
  // Copying must not take the result away from the original.
  EXPECT_NE(project.GetResult(), nullptr);
  EXPECT_EQ(project.CloseResults(), 1);
}

}  // namespace
}  // namespace pl::session
