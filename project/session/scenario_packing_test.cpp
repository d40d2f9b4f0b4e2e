/*
 * Runs packing and unpacking on real files in a temporary directory. The round trips fill a
 * scenario directory, pack it, copy the archives to a fresh directory and unpack them there, so
 * that no file found afterwards can be left over from the source. Recorders take the place of the
 * message box and the file choice, and keep what was shown for the test to check. Changes to the
 * umask and the settings home are undone by local objects when their test ends.
 */
#include "project/session/scenario_packing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fs/test_files.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "platform/ui/box_recorder.h"
#include "platform/ui/file_choice_dialog.h"

namespace pl::session {
namespace {

using pl::archive::MatchesMask;
using pl::fs::testing::GetFile;
using pl::fs::testing::PutFile;

// Adds to the temporary directory a way to read a zip's entry names through libzip itself, so that
// what was packed is checked without the module's own unpacking.
class ZipTest : public pl::fs::testing::TempDirTest {
 protected:
  // The names of the entries of the zip at `path`.
  static std::vector<std::string> EntryNames(const std::filesystem::path& path) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    std::vector<std::string> names;
    // An archive that cannot be opened gives an empty list, so a comparison with expected names
    // fails instead of crashing.
    if (archive == nullptr) return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
      // Each name is copied, since libzip's pointer is good only while the archive is open.
      names.emplace_back(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
    }
    // Closes the archive without writing anything back; sorting then frees the tests from the
    // order of the entries.
    zip_discard(archive);
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Sets the process's umask for as long as it lives.
class ScopedUmask {
 public:
  // umask() can only be read by setting it, so the old value is taken from the same call that sets
  // the new one.
  explicit ScopedUmask(mode_t mask) : saved_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(saved_); }

 private:
  mode_t saved_;
};

TEST(ZipMasksTest, SettingTextGivesTheMasks) {
  EXPECT_EQ(ParseZipFileMasks("  *.dat;*.xml;  "), (std::vector<std::string>{"*.dat", "*.xml"}));
  const std::vector<std::string> defaults = {"*.d0?", "*.pl?", "*.xls", "*.dat", "*.xml", "*.tbl", "*.aee"};
  EXPECT_EQ(ParseZipFileMasks(""), defaults);
  // Blanks go from both ends but ';' only from the back; here that leaves nothing, so the defaults
  // apply.
  EXPECT_EQ(ParseZipFileMasks("  ;; "), defaults);
  // "*.d0?" wants "d0" and one more character, in either case: "D01" fits, while "d1" has no 0
  // after the d.
  EXPECT_TRUE(MatchesMask("COA.D01", defaults));
  EXPECT_FALSE(MatchesMask("coa.d1", defaults));
}


TEST_F(ZipTest, ScenarioRoundTripsThroughItsTwoArchives) {
  const auto scenario = dir_ / "base" / "P1" / "Base";
  PutFile(scenario / "_$project.aee", "marker");
  PutFile(scenario / "areas.dat", "areas");
  PutFile(scenario / "PROJECT.LCK", "lock");
  // No default mask fits "notes.txt", so it must be missing after the round trip.
  PutFile(scenario / "notes.txt", "not packed");
  PutFile(scenario / "sim" / "case.dat", "case");
  // Flags 3 is 1 and 2 together, so both archives are written.
  ASSERT_EQ(PackScenario((dir_ / "base").c_str(), "P1", "Base", 3), 1);

  const auto fresh = dir_ / "fresh";
  std::filesystem::create_directories(fresh);
  std::filesystem::copy_file(scenario / "Base.pzp", fresh / "Base.pzp");
  std::filesystem::copy_file(scenario / "Base.szp", fresh / "Base.szp");
  std::vector<std::size_t> progress;
  // Without a rename directory no renaming is offered; each archive is found under the scenario's
  // own name.
  EXPECT_EQ(UnpackScenario(fresh.c_str(), "Base", nullptr, [&](std::size_t done, std::size_t) {
              progress.push_back(done);
            }),
            1);
  EXPECT_EQ(GetFile(fresh / "_$project.aee"), "marker");
  EXPECT_EQ(GetFile(fresh / "areas.dat"), "areas");
  EXPECT_EQ(GetFile(fresh / "sim" / "case.dat"), "case");
  EXPECT_FALSE(std::filesystem::exists(fresh / "PROJECT.LCK"));
  EXPECT_FALSE(std::filesystem::exists(fresh / "notes.txt"));
  EXPECT_FALSE(progress.empty());
}

TEST_F(ZipTest, HighlyCompressibleScenarioUnpacksAsItWasPacked) {
  const auto scenario = dir_ / "base" / "P1" / "Base";
  PutFile(scenario / "_$project.aee", "marker");
  PutFile(scenario / "blanks.dat", std::string(1500000, ' '));
  // 3u << 20 is 3145728 bytes of a single letter. Such runs shrink to a tiny part of their size,
  // and the test shows that so high a ratio is not taken for a reason to refuse the archive.
  PutFile(scenario / "sim" / "a.dat", std::string(3u << 20, 'a'));
  PutFile(scenario / "sim" / "b.dat", std::string(3u << 20, 'b'));
  ASSERT_EQ(PackScenario((dir_ / "base").c_str(), "P1", "Base", 3), 1);

  const auto fresh = dir_ / "fresh";
  std::filesystem::create_directories(fresh);
  std::filesystem::copy_file(scenario / "Base.pzp", fresh / "Base.pzp");
  std::filesystem::copy_file(scenario / "Base.szp", fresh / "Base.szp");
  const pl::ui::ScopedBoxRecorder boxes;
  EXPECT_EQ(UnpackScenario(fresh.c_str(), "Base", nullptr), 1);
  EXPECT_TRUE(boxes.boxes().empty());
  for (const char* name : {"_$project.aee", "blanks.dat", "sim/a.dat", "sim/b.dat"}) {
    // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of file text; the name
    // is enough to tell which file differs.
    EXPECT_TRUE(GetFile(fresh / name) == GetFile(scenario / name)) << name;
  }
}

TEST_F(ZipTest, RefusedArchiveIsNamedWithItsReasonAndAnswersNothingUnpacked) {
  const auto fresh = dir_ / "fresh";
  std::filesystem::create_directories(fresh);
  int error = 0;
  zip_t* archive = zip_open((fresh / "Base.pzp").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  // libzip does not copy the buffer and reads it only in zip_close, so it must live until then.
  // The size given below leaves out the terminating null.
  static const char kEscaping[] = "escaped";
  zip_source_t* source = zip_source_buffer(archive, kEscaping, sizeof kEscaping - 1, 0);
  // The archive is made by hand to get an entry that climbs out: from "fresh" it would land in
  // dir_, where the last check looks for it.
  ASSERT_GE(zip_file_add(archive, "../outside.dat", source, ZIP_FL_ENC_RAW), 0);
  ASSERT_EQ(zip_close(archive), 0);

  const pl::ui::ScopedBoxRecorder boxes;
  EXPECT_EQ(UnpackScenario(fresh.c_str(), "Base", nullptr), 0);
  // An ASSERT, because the lines after it index the first box.
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_NE(boxes.boxes()[0].text.find("Base.pzp"), std::string::npos) << boxes.boxes()[0].text;
  EXPECT_NE(boxes.boxes()[0].text.find("leaves its directory"), std::string::npos) << boxes.boxes()[0].text;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "outside.dat"));
}

TEST_F(ZipTest, OfSeveralMisnamedArchivesTheOneTheUserChoosesIsUnpacked) {
  const auto fresh = dir_ / "fresh";
  std::filesystem::create_directories(fresh);
  for (const char* name : {"Old", "Older"}) {
    const auto scenario = dir_ / "base" / "P1" / name;
    // The marker holds the archive's own old name, so its text after unpacking tells which archive
    // was used.
    PutFile(scenario / "_$project.aee", name);
    ASSERT_EQ(PackScenario((dir_ / "base").c_str(), "P1", name, 1), 1);
    std::filesystem::copy_file(scenario / (std::string(name) + ".pzp"), fresh / (std::string(name) + ".pzp"));
  }
  {
    const pl::ui::ScopedFileChoiceRecorder cancelled(std::nullopt);
    // A cancelled choice still answers 1. Only one choice is recorded because there is no .szp in
    // the directory, and an empty list is never offered.
    EXPECT_EQ(UnpackScenario(fresh.c_str(), "New", fresh.c_str()), 1);
    ASSERT_EQ(cancelled.records().size(), 1u);
    EXPECT_EQ(cancelled.records()[0].offered, (std::vector<std::string>{"Old.pzp", "Older.pzp"}));
    EXPECT_FALSE(std::filesystem::exists(fresh / "_$project.aee")) << "nothing chosen, nothing unpacked";
  }
  const pl::ui::ScopedFileChoiceRecorder chosen("Older.pzp");
  const pl::ui::ScopedBoxRecorder boxes;
  EXPECT_EQ(UnpackScenario(fresh.c_str(), "New", fresh.c_str()), 1);
  EXPECT_EQ(GetFile(fresh / "_$project.aee"), "Older");
  ASSERT_EQ(boxes.boxes().size(), 1u) << "the file chosen is offered the scenario's name";
  EXPECT_NE(boxes.boxes()[0].text.find("Older.pzp"), std::string::npos);
  // The rename directory is the one searched, so the chosen file is renamed in place and unpacked
  // as "New.pzp"; the archive not chosen keeps its name.
  EXPECT_TRUE(std::filesystem::exists(fresh / "New.pzp"));
  EXPECT_TRUE(std::filesystem::exists(fresh / "Old.pzp"));
}

TEST_F(ZipTest, FailedSecondArchiveLeavesNoProjectArchive) {
  const auto scenario = dir_ / "base" / "P1" / "Base";
  PutFile(scenario / "areas.dat", "areas");
  // A directory where the second archive would go makes its write fail.
  std::filesystem::create_directories(scenario / "Base.szp" / "in-the-way");
  EXPECT_EQ(PackScenario((dir_ / "base").c_str(), "P1", "Base", 3), 0);
  // Base.pzp is written before Base.szp is tried, so it is the cleanup in PackScenario that must
  // have removed it.
  EXPECT_FALSE(std::filesystem::exists(scenario / "Base.pzp"));
}


TEST_F(ZipTest, ArchivesTakeTheModeOfANewFile) {
  // A new file asks for 0666, and the mask 027 takes away group write and all access for others,
  // which leaves the 0640 expected below.
  const ScopedUmask umask(027);
  const auto scenario = dir_ / "base" / "P1" / "Base";
  PutFile(scenario / "areas.dat", "areas");
  // An archive written before, readable by its owner only, is replaced too.
  PutFile(scenario / "Base.pzp", "old");
  // 0600 differs from 0640, so a mode carried over from the old archive would show.
  std::filesystem::permissions(scenario / "Base.pzp", std::filesystem::perms(0600));
  ASSERT_EQ(PackScenario((dir_ / "base").c_str(), "P1", "Base", 3), 1);
  // Base.szp holds no entry: written another way, with the same mode.
  for (const char* archive : {"Base.pzp", "Base.szp"}) {
    EXPECT_EQ(std::filesystem::status(scenario / archive).permissions(), std::filesystem::perms(0640)) << archive;
  }
}


TEST_F(ZipTest, LockFilesAreNeverPackedWhateverTheMasks) {
  ASSERT_TRUE(pl::settings::SetHome((dir_ / "home").string()).ok());
  // A local object clears the home even when an ASSERT below leaves the test early, so later tests
  // do not see this setting.
  struct HomeCleared {
    ~HomeCleared() { pl::settings::ClearHome(); }
  } home_cleared;
  // The first mask names lock files outright and the second fits them too, so only a rule apart
  // from the masks can keep them out.
  ASSERT_EQ(PlRegSetProductInfo(HKEY_CURRENT_USER, "Settings", "CoreZipFileTypes", "*.LCK;*.*"), 1);
  const auto scenario = dir_ / "base" / "P1" / "Base";
  PutFile(scenario / "PROJECT.LCK", "lock");
  PutFile(scenario / "SESSION.LCK", "lock");
  PutFile(scenario / "areas.dat", "areas");
  PutFile(scenario / "sim" / "SESSION.LCK", "lock");
  PutFile(scenario / "sim" / "case.dat", "case");
  ASSERT_EQ(PackScenario((dir_ / "base").c_str(), "P1", "Base", 3), 1);
  // The full lists also show that neither archive was packed into the other, although "*.*" fits
  // their names.
  EXPECT_EQ(EntryNames(scenario / "Base.pzp"), std::vector<std::string>{"areas.dat"});
  EXPECT_EQ(EntryNames(scenario / "Base.szp"), std::vector<std::string>{"sim/case.dat"});
}

}  // namespace
}  // namespace pl::session
