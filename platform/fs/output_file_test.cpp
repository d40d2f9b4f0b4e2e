/*
 * Drives four ways of writing a caller's output through one table, so that a rule checked here is
 * checked for each of them. The fixture registers two path tests that read their folders from
 * globals at the time of the call, which lets a test move a folder by assigning the global,
 * without registering again. The tests look at both the returned status, with its wording, and
 * what is on the disk afterwards, and at what changes while an OwnOutputScope is alive.
 */
#include "platform/fs/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/fs/test_files.h"

namespace pl::fs {
namespace {

using testing::GetFile;
using testing::PutFile;
namespace stdfs = std::filesystem;

// The folder the tests keep, as the project layer keeps its cache, and the
// file the copies copy.
stdfs::path g_kept_dir;
// A global because the registered path tests are free functions, which have no other way to learn
// the folder of the running test.
stdfs::path g_installation_dir;
stdfs::path g_source;

// Answers by text prefix. The '/' added to the folder keeps siblings out: with "/t/cache", the
// path "/t/cache/P1/x" matches and "/t/cache2/x" does not. The answer is also the wording the
// refusal message is expected to contain; an empty one means the path is not in the folder.
std::string KeeperForTests(const stdfs::path& real_path) {
  const std::string path = real_path.string();
  const std::string kept = g_kept_dir.string() + "/";
  return path.compare(0, kept.size(), kept) == 0 ? "the kept folder" : "";
}

std::string InstallationForTests(const stdfs::path& real_path) {
  const std::string path = real_path.string();
  const std::string installation = g_installation_dir.string() + "/";
  return path.compare(0, installation.size(), installation) == 0 ? "in the installation" : "";
}

class OutputFileTest : public testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // The prefix tests compare text, so the folder is spelled with its links resolved. canonical()
    // fails on a path that does not exist, so it is applied to dir_ and the name is added after.
    g_kept_dir = stdfs::canonical(dir_) / "cache";
    stdfs::create_directories(g_kept_dir);
    SetKeptFileTest(&KeeperForTests);
    // The folder is not created here; the prefix test needs only its name, and a test that puts
    // files in it creates it.
    g_installation_dir = stdfs::canonical(dir_) / "installation";
    SetInstallationFileTest(&InstallationForTests);
    g_source = dir_ / "source.txt";
    PutFile(g_source, "the output");
  }
  void TearDown() override {
    // Unregistered so that no later test in the same process is judged by this test's folders.
    SetKeptFileTest(nullptr);
    SetInstallationFileTest(nullptr);
    TempDirTest::TearDown();
  }
};

struct Writer {
  const char* name;
  std::function<Status(const std::string&)> write;
};

const Writer kWriters[] = {
    {"whole file", [](const std::string& target) { return WriteOutputFile(target, "the output"); }},
    {"atomic writer",
     [](const std::string& target) {
       // Open, write and commit can each fail; the first failure becomes the one status the tests
       // look at, wherever the refusal is raised.
       auto writer = OpenOutputFile(target);
       if (!writer.ok()) return writer.status();
       if (Status written = writer->Write("the output"); !written.ok()) return written;
       return writer->Commit();
     }},
    {"stream",
     [](const std::string& target) -> Status {
       auto stream = OpenOutputStream(target);
       if (!stream.ok()) return stream.status();
       std::fputs("the output", stream->get());
       return stream->Commit();
     }},
    {"copy", [](const std::string& target) { return CopyToOutputFile(g_source.string(), target); }},
};

// Every writer of a caller's output refuses, naming the file, each kind of
// file that holds the user's data, and writes nothing there.
TEST_F(OutputFileTest, EveryWriterRefusesEveryKindOfTheUsersFiles) {
  std::string object_file(4096, '\0');
  // The length is given because the header's sixteenth byte is a NUL, at which a string built from
  // the bare literal would stop.
  object_file.replace(0, 16, std::string("SQLite format 3\0", 16));
  // Offset 68 is where an SQLite header holds the application id. The other database below lacks
  // these four bytes, and its expected reason is the wider one.
  object_file.replace(68, 4, "PLOF");
  std::string database(4096, '\0');
  database.replace(0, 16, std::string("SQLite format 3\0", 16));
  struct Target {
    const char* name;
    std::function<stdfs::path(const stdfs::path&)> make;  // lays the target out, answers its path
    const char* reason;
  };
  const auto file = [](const char* name, std::string content) {
    // Captures by value, since the maker is called long after the call that built it has returned.
    return [name, content](const stdfs::path& dir) {
      PutFile(dir / name, content);
      return dir / name;
    };
  };
  // The grounds for refusal are kept apart: proj.txt is recognisable by its content alone, while
  // PROJ.aee holds plain text and leaves only its name. The empty archive is 4 + 18 = 22 bytes,
  // the size of a bare ZIP end record.
  const Target targets[] = {
      {"object file", file("proj.txt", object_file), "an object file"},
      {"object file by its name", file("PROJ.aee", "some text"), "an object file"},
      {"other database", file("results.db", database), "an object file or a data share"},
      {"data share by its name", file("F-A.VDS", "some text"), "a data share"},
      {"archive", file("scenario.pzp", "PK\x03\x04 and the rest"), "an archive"},
      {"empty archive", file("scenario.szp", std::string("PK\x05\x06", 4) + std::string(18, '\0')), "an archive"},
      {"file of a kept folder", file("cache/P1/BaseCase/PIPESPEC.DAT", "specs"), "the kept folder"},
      {"kept folder through a link",
       [](const stdfs::path& dir) {
         // The path answered below runs through "elsewhere", so its text has no "cache/" in it; it
         // matches the kept folder only once the link is resolved.
         PutFile(dir / "cache/P1/BaseCase/STD.txt", "standard");
         stdfs::create_directory_symlink(dir / "cache/P1", dir / "elsewhere");
         return dir / "elsewhere/BaseCase/STD.txt";
       },
       "the kept folder"},
      {"file of the installation", file("installation/settings.txt", "settings"), "in the installation"},
      {"fifo",
       [](const stdfs::path& dir) {
         ::mkfifo((dir / "pipe").c_str(), 0666);
         // Nobody reads this pipe, so a writer that opened it in the ordinary blocking way would
         // hang the test.
         return dir / "pipe";
       },
       "is not a regular file"},
  };
  for (const Writer& writer : kWriters) {
    for (const Target& target : targets) {
      SCOPED_TRACE(std::string(writer.name) + " over " + target.name);
      const stdfs::path case_dir = dir_ / "case";
      // Each case needs an empty folder, because making a link or a pipe fails when its name is
      // left over from the writer before.
      stdfs::remove_all(case_dir);
      stdfs::create_directories(case_dir);
      g_kept_dir = stdfs::canonical(case_dir) / "cache";
      g_installation_dir = stdfs::canonical(case_dir) / "installation";
      const stdfs::path path = target.make(case_dir);
      // Only a regular file's content is compared; reading the pipe would block.
      const bool regular = stdfs::is_regular_file(path);
      const std::string before = regular ? GetFile(path) : "";
      const Status written = writer.write(path.string());
      ASSERT_FALSE(written.ok());
      // Only the last component is looked for, as a message may give the resolved path: the linked
      // target and its real path share just "BaseCase/STD.txt".
      EXPECT_NE(written.message().find(path.filename().string()), std::string::npos) << written.message();
      EXPECT_NE(written.message().find(target.reason), std::string::npos) << written.message();
      if (regular) {
        EXPECT_EQ(GetFile(path), before);
      }
      // Looks at the entry itself without following links, which also covers the pipe, whose
      // content is not compared.
      EXPECT_TRUE(stdfs::exists(stdfs::symlink_status(path)));
    }
  }
}

// Nothing is written among the installation's files, not even a new file,
// by any writer: neither a caller's output nor a file of the module's own.
TEST_F(OutputFileTest, NothingNewIsWrittenInTheInstallation) {
  const stdfs::path fresh = g_installation_dir / "templates" / "new.txt";
  // The parent exists, so a missing directory cannot be the cause of the refusal.
  stdfs::create_directories(fresh.parent_path());
  std::vector<std::function<Status(const std::string&)>> writes;
  for (const Writer& writer : kWriters) writes.push_back(writer.write);
  writes.push_back([](const std::string& target) { return CheckObjectFileOutput(target); });
  writes.push_back([](const std::string& target) {
    // Lives until the lambda returns and so covers the whole write. The scope lifts the refusal
    // for kept folders, but not this one.
    const OwnOutputScope own;
    return WriteOutputFile(target, "the output");
  });
  for (const auto& write : writes) {
    const Status written = write(fresh.string());
    EXPECT_NE(written.message().find("new.txt' is not written: it is in the installation"), std::string::npos)
        << written.message();
    EXPECT_FALSE(stdfs::exists(fresh));
  }
}

// A text the caller names outside the kept folders, or new in one, is
// written; the module's own writes over a file of a kept folder are
// allowed, every other refusal holding.
TEST_F(OutputFileTest, PlainOutputsAndTheModulesOwnFilesAreWritten) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    PutFile(dir_ / "out/deck.txt", "old deck");
    ASSERT_TRUE(writer.write((dir_ / "out/deck.txt").string()).ok());
    EXPECT_EQ(GetFile(dir_ / "out/deck.txt"), "the output");
    // A hard link at the name is replaced, not written through.
    stdfs::remove(dir_ / "out/linked.txt");
    PutFile(dir_ / "other.txt", "another name's");
    // Creating a hard link fails on a taken name, and from the second writer on the name is taken,
    // hence the removal above.
    stdfs::create_hard_link(dir_ / "other.txt", dir_ / "out/linked.txt");
    ASSERT_TRUE(writer.write((dir_ / "out/linked.txt").string()).ok());
    EXPECT_EQ(GetFile(dir_ / "out/linked.txt"), "the output");
    // Both names shared one file, so a writer that truncated and refilled it in place would have
    // changed this text too.
    EXPECT_EQ(GetFile(dir_ / "other.txt"), "another name's");
    // The writer before left this file, and writing over it would be refused; without it the name
    // is new.
    stdfs::remove(g_kept_dir / "P1/BaseCase/deck.txt");
    stdfs::create_directories(g_kept_dir / "P1/BaseCase");
    ASSERT_TRUE(writer.write((g_kept_dir / "P1/BaseCase/deck.txt").string()).ok());

    PutFile(g_kept_dir / "P1/BaseCase/SCAN.TMP", "old scan");
    PutFile(g_kept_dir / "P1/BaseCase/proj.aee", "old");
    {
      // The braces end the scope before the last check, where the same write to SCAN.TMP is
      // refused again. Inside it proj.aee is still refused, as an object file.
      const OwnOutputScope own;
      ASSERT_TRUE(writer.write((g_kept_dir / "P1/BaseCase/SCAN.TMP").string()).ok());
      EXPECT_FALSE(writer.write((g_kept_dir / "P1/BaseCase/proj.aee").string()).ok());
    }
    EXPECT_EQ(GetFile(g_kept_dir / "P1/BaseCase/SCAN.TMP"), "the output");
    EXPECT_FALSE(writer.write((g_kept_dir / "P1/BaseCase/SCAN.TMP").string()).ok());
  }
}

// An object file of a kind kept outside the scenarios may be written over
// another outside them, or new there; in the kept folders not even new.
TEST_F(OutputFileTest, ObjectFilesOfTheirOwnKindAreWrittenOnlyOutsideTheKeptFolders) {
  PutFile(dir_ / "LIB.aee", "a library");
  PutFile(g_kept_dir / "P1/BaseCase/LIB.aee", "a library");
  struct Case {
    stdfs::path target;
    bool ok;
  };
  // Crosses an existing and a new name with both places: the place decides, not whether the file
  // exists. The general writers, by contrast, refuse an existing .aee file outside the kept
  // folders too.
  const Case cases[] = {
      {dir_ / "LIB.aee", true},
      {dir_ / "NEW.aee", true},
      {g_kept_dir / "P1/BaseCase/LIB.aee", false},
      {g_kept_dir / "P1/BaseCase/NEW.aee", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckObjectFileOutput(c.target.string()).ok(), c.ok) << c.target;
  }
}

}  // namespace
}  // namespace pl::fs
