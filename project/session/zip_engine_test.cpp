/*
 * Tests the packing on two levels: whole scenarios through PackScenario and UnpackScenario, and
 * single archives through UnpackArchive. The fixture builds its archives with libzip directly, so
 * they can hold links, escaping names and lock files that PackArchive would not put in. Tests of
 * refused input look at the disk as well as at the returned status, since an error alone does not
 * show that nothing was written.
 */
#include "project/session/zip_engine.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fs/test_files.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "project/session/scenario_packing.h"

namespace pl::session {
namespace {

using pl::fs::testing::GetFile;
using pl::fs::testing::PutFile;

const std::vector<std::string> kMasks = {"*.dat", "*.aee", "*.lck"};

class ZipTest : public pl::fs::testing::TempDirTest {
 protected:
  // Writes a zip at `path` holding the entries given (name, content); a
  // content of "->target" makes a symbolic link entry.
  static void MakeZip(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // A failed ASSERT leaves only MakeZip; the calling test goes on.
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, content] : entries) {
      // Searching backwards from position 0 can only match at the start, so this is a test for the
      // prefix.
      const bool link = content.rfind("->", 0) == 0;
      const std::string data = link ? content.substr(2) : content;
      // libzip reads the buffer at zip_close, when `data` is long gone. It therefore gets its own
      // copy, and the last argument makes libzip free it.
      zip_source_t* source = zip_source_buffer(archive, strdup(data.c_str()), data.size(), 1);
      const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_RAW);
      ASSERT_GE(index, 0) << name;
      if (link) {
        // The mode of a symbolic link, in the upper 16 bits where IsLinkEntry looks for it.
        zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                         static_cast<zip_uint32_t>(0120777) << 16);
      }
    }
    ASSERT_EQ(zip_close(archive), 0);
  }
};

TEST(ZipMasksTest, SettingTextGivesTheMasks) {
  EXPECT_EQ(ParseZipFileMasks("  *.dat;*.xml;  "), (std::vector<std::string>{"*.dat", "*.xml"}));
  const std::vector<std::string> defaults = {"*.d0?", "*.pl?", "*.xls", "*.dat", "*.xml", "*.tbl", "*.aee"};
  EXPECT_EQ(ParseZipFileMasks(""), defaults);
  // Separators and blanks leave no mask at all, which counts as an empty setting.
  EXPECT_EQ(ParseZipFileMasks("  ;; "), defaults);
  EXPECT_TRUE(MatchesMask("COA.D01", defaults));
  // "*.d0?" needs a 0 and one more character after the "d", so "D01" matches and "d1" does not.
  EXPECT_FALSE(MatchesMask("coa.d1", defaults));
}

// Only the two archives are copied to the fresh directory, so whatever is found there afterwards
// came out of them. The files cover both levels, a lock file, and a name outside the masks.
TEST_F(ZipTest, ScenarioRoundTripsThroughItsTwoArchives) {
  const auto scenario = dir_ / "base" / "P1" / "Base";
  PutFile(scenario / "_$project.aee", "marker");
  PutFile(scenario / "areas.dat", "areas");
  PutFile(scenario / "PROJECT.LCK", "lock");
  PutFile(scenario / "notes.txt", "not packed");
  PutFile(scenario / "sim" / "case.dat", "case");
  ASSERT_EQ(PackScenario((dir_ / "base").c_str(), "P1", "Base", 3), 1);

  const auto fresh = dir_ / "fresh";
  std::filesystem::create_directories(fresh);
  std::filesystem::copy_file(scenario / "Base.pzp", fresh / "Base.pzp");
  std::filesystem::copy_file(scenario / "Base.szp", fresh / "Base.szp");
  std::vector<std::size_t> progress;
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

// Each archive starts with a harmless entry. The target must still be empty afterwards, which
// would fail if entries were extracted as they are checked.
TEST_F(ZipTest, EscapingEntriesRefuseTheWholeArchive) {
  const std::vector<std::pair<std::string, std::string>> bad_entries[] = {
      {{"good.dat", "g"}, {"../x.dat", "escaped"}},
      {{"good.dat", "g"}, {"/tmp/abs.dat", "escaped"}},
      {{"good.dat", "g"}, {"a/../../x.dat", "escaped"}},
      {{"good.dat", "g"}, {"..\\x.dat", "escaped"}},
      {{"good.dat", "g"}, {"link", "->/etc"}},
  };
  for (const auto& entries : bad_entries) {
    const auto target = dir_ / "target";
    // The target is made anew for each case, so that the emptiness check speaks only of the
    // archive at hand.
    std::filesystem::remove_all(target);
    std::filesystem::create_directories(target);
    MakeZip(dir_ / "bad.zip", entries);
    EXPECT_FALSE(UnpackArchive((dir_ / "bad.zip").string(), target.string()).ok()) << entries[1].first;
    EXPECT_TRUE(std::filesystem::is_empty(target)) << entries[1].first;
    // The place where "../x.dat" would land when unpacked into "target".
    EXPECT_FALSE(std::filesystem::exists(dir_ / "x.dat"));
  }
}

// Here the link is in the target and the entry name is a plain relative path, so the name check
// passes. What has to stop it is the check of the resolved parent directory.
TEST_F(ZipTest, LinkInTheTargetDoesNotCarryEntriesOut) {
  const auto target = dir_ / "target";
  std::filesystem::create_directories(target);
  std::filesystem::create_directories(dir_ / "outside");
  std::filesystem::create_directory_symlink(dir_ / "outside", target / "sub");
  MakeZip(dir_ / "a.zip", {{"sub/x.dat", "escaped"}});
  EXPECT_FALSE(UnpackArchive((dir_ / "a.zip").string(), target.string()).ok());
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "outside"));
}

TEST_F(ZipTest, LockEntriesAreNeverExtracted) {
  const auto target = dir_ / "target";
  std::filesystem::create_directories(target);
  // Covers both cases of the extension and a lock file below the top level; the ordinary entry
  // shows that lock entries are skipped and do not refuse the archive.
  MakeZip(dir_ / "a.zip", {{"PROJECT.LCK", "x"}, {"sub/SESSION.lck", "y"}, {"a.dat", "a"}});
  ASSERT_TRUE(UnpackArchive((dir_ / "a.zip").string(), target.string()).ok());
  EXPECT_EQ(GetFile(target / "a.dat"), "a");
  EXPECT_FALSE(std::filesystem::exists(target / "PROJECT.LCK"));
  EXPECT_FALSE(std::filesystem::exists(target / "sub" / "SESSION.lck"));
}

// The project archive alone would hold only part of the scenario, so a failure of the second one
// must take the first away too.
TEST_F(ZipTest, FailedSecondArchiveLeavesNoProjectArchive) {
  const auto scenario = dir_ / "base" / "P1" / "Base";
  PutFile(scenario / "areas.dat", "areas");
  // A directory where the second archive would go makes its write fail.
  std::filesystem::create_directories(scenario / "Base.szp" / "in-the-way");
  EXPECT_EQ(PackScenario((dir_ / "base").c_str(), "P1", "Base", 3), 0);
  EXPECT_FALSE(std::filesystem::exists(scenario / "Base.pzp"));
}

// The entries differ from the existing names only in case and have to land in the existing files.
// "sim/more.dat" is new, yet belongs in the existing "Sim" and not in a second directory.
TEST_F(ZipTest, UnpackWritesIntoExistingNamesOfAnyCaseAndLeavesNoTemporaries) {
  const auto target = dir_ / "target";
  PutFile(target / "PROJ.dat", "old");
  PutFile(target / "Sim" / "Case.dat", "old case");
  // Narrow permissions are set beforehand so that the check below shows that replacing the content
  // keeps them.
  std::filesystem::permissions(target / "PROJ.dat", std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_write);
  MakeZip(dir_ / "a.zip", {{"proj.dat", "new"}, {"sim/case.dat", "new case"}, {"sim/more.dat", "more"}});
  ASSERT_TRUE(UnpackArchive((dir_ / "a.zip").string(), target.string()).ok());

  EXPECT_EQ(GetFile(target / "PROJ.dat"), "new");
  EXPECT_EQ(GetFile(target / "Sim" / "Case.dat"), "new case");
  EXPECT_EQ(GetFile(target / "Sim" / "more.dat"), "more");
  EXPECT_EQ(std::filesystem::status(target / "PROJ.dat").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(target)) {
    names.push_back(std::filesystem::relative(entry.path(), target).generic_string());
  }
  // Iteration order is not fixed, so the names are sorted. Comparing the full list catches
  // leftover temporaries and duplicates that differ only in case.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"PROJ.dat", "Sim", "Sim/Case.dat", "Sim/more.dat"}));
}

}  // namespace
}  // namespace pl::session
