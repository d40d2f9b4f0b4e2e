/*
 * Drives PackArchive and UnpackArchive against real files in a temporary directory and checks both
 * the returned Status and what is left on disk. The input archives come from three places: libzip
 * through MakeZip, headers written byte by byte in ZipClaiming, and PackArchive itself. Refusal
 * tests look at the target directory as well as the status, since an unpack that fails must leave
 * nothing new behind. Tests about leftovers use WorkChild to fork a process that owns unfinished
 * files, because whether the owner still runs decides if those files are kept.
 */
#include "platform/archive/zip_engine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/archive/zip_engine_output.h"
#include "platform/archive/zip_engine_pending.h"
#include "platform/fs/test_files.h"

namespace pl::archive {
namespace {

using pl::fs::testing::GetFile;
using pl::fs::testing::PutFile;

// Passed to PackArchive by the tests that expect files to be packed; the test of refused sources
// passes a mask of its own.
const std::vector<std::string> kMasks = {"*.dat", "*.aee", "*.lck"};

// The helpers work on paths under dir_, the fixture's directory. Their ASSERT macros return from
// the helper alone, so a test goes on after a failed MakeZip, though it is already marked as
// failed.
class ZipTest : public pl::fs::testing::TempDirTest {
 protected:
  // Writes a zip at `path` holding the entries given (name, content); a
  // content of "->target" makes a symbolic link entry.
  static void MakeZip(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, content] : entries) {
      const bool link = content.rfind("->", 0) == 0;
      const std::string data = link ? content.substr(2) : content;
      // The last argument of zip_source_buffer hands the block to libzip, which releases it with
      // free, so it has to come from malloc. It must also outlive this loop, as the data is read
      // in zip_close. The extra byte keeps the request above zero for empty content, where malloc
      // may return null.
      void* copy = std::malloc(data.size() + 1);
      std::memcpy(copy, data.data(), data.size());
      zip_source_t* source = zip_source_buffer(archive, copy, data.size(), 1);
      // Without an overwrite flag libzip refuses a name that is already in the archive and returns
      // -1, so entry names must differ within one call.
      const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_RAW);
      ASSERT_GE(index, 0) << name;
      if (link) {
        // Unix keeps the file mode in the upper 16 bits of the external attributes. Octal 0120777
        // is 0120000, a symbolic link, plus permissions 0777; shifted it becomes 0xA1FF0000. The
        // entry's data is then the link's target.
        zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                         static_cast<zip_uint32_t>(0120777) << 16);
      }
    }
    // libzip writes the archive here; before this call there is no finished zip at the path.
    ASSERT_EQ(zip_close(archive), 0);
  }

  // The names in `dir`, sorted.
  static std::vector<std::string> Listing(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    // Directory iteration has no set order. The sort compares bytes, so upper case comes before
    // lower case in expected lists.
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Appends the lowest `bytes` bytes of the value, least significant first, as zip headers store
// numbers. PutLE(out, 0x04034b50, 4) appends 50 4b 03 04, which begins with "PK". Higher bytes are
// dropped, and `bytes` may be at most 8, the width of the value.
void PutLE(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A zip of deflated entries that claim the sizes given (in zip64 fields)
// while each holds an empty deflate stream of two bytes.
std::string ZipClaiming(const std::vector<std::pair<std::string, std::uint64_t>>& entries) {
  // The length is given because the second byte is a NUL, at which a plain C string would end.
  const std::string data("\x03\x00", 2);
  const auto zip64 = [&](std::uint64_t claimed) {  // the sizes: unpacked, then packed
    std::string field;
    PutLE(field, 1, 2);
    // Counts the two 8-byte sizes that follow. With the 4 bytes of tag and length the field takes
    // 20 bytes, the extra length that `common` writes; the two numbers must change together.
    PutLE(field, 16, 2);
    PutLE(field, claimed, 8);
    PutLE(field, data.size(), 8);
    return field;
  };
  // Local and central records share this run of fields, so one lambda keeps them in agreement. A
  // central record has "made by" before it and more fields after it.
  const auto common = [&](std::string& out, const std::string& name) {  // version needed .. extra length
    // 45 stands for version 4.5 of the format, the first with zip64 sizes.
    PutLE(out, 45, 2);
    PutLE(out, 0, 2);
    PutLE(out, 8, 2);  // deflate
    PutLE(out, 0, 2);
    // A DOS date holds the day in bits 0 to 4, the month in bits 5 to 8 and the years since 1980
    // above them: 0x21 is month 1, day 1, year 0.
    PutLE(out, 0x21, 2);  // 1 January 1980
    // The CRC-32 of no bytes is 0, so the checksum fits the empty stream.
    PutLE(out, 0, 4);     // crc
    // All ones in both 32-bit size fields sends the reader to the zip64 field for the real
    // numbers.
    PutLE(out, 0xffffffff, 4);
    PutLE(out, 0xffffffff, 4);
    PutLE(out, name.size(), 2);
    PutLE(out, 20, 2);
  };
  std::string zip;
  std::vector<std::size_t> offsets;
  for (const auto& [name, claimed] : entries) {
    // Taken before the local header is appended, since the central record must point at the
    // header's first byte.
    offsets.push_back(zip.size());
    PutLE(zip, 0x04034b50, 4);
    common(zip, name);
    zip += name + zip64(claimed) + data;
  }
  const std::size_t directory_offset = zip.size();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    PutLE(zip, 0x02014b50, 4);
    PutLE(zip, 45, 2);  // made by
    common(zip, entries[i].first);
    PutLE(zip, 0, 2);  // comment length
    PutLE(zip, 0, 2);  // disk
    PutLE(zip, 0, 2);  // internal attributes
    PutLE(zip, 0, 4);  // external attributes
    PutLE(zip, offsets[i], 4);
    zip += entries[i].first + zip64(entries[i].second);
  }
  // Measured before the end record is appended, as that record is not part of the directory.
  const std::size_t directory_size = zip.size() - directory_offset;
  PutLE(zip, 0x06054b50, 4);
  // Two 2-byte disk numbers, both 0, written as one.
  PutLE(zip, 0, 4);
  // The count of entries on this disk, then the count in the whole archive.
  PutLE(zip, entries.size(), 2);
  PutLE(zip, entries.size(), 2);
  PutLE(zip, directory_size, 4);
  PutLE(zip, directory_offset, 4);
  PutLE(zip, 0, 2);
  return zip;
}

void PutBytes(const std::filesystem::path& path, const std::string& bytes) {
  // The stream is a temporary, so it is flushed and closed when the statement ends and the file
  // can be opened at once afterwards.
  std::ofstream(path, std::ios::binary) << bytes;
}

// A child process that makes a file of a pack or an unpack under way (and
// reports its path); it exits at once, leaving what it made behind, or holds
// it until Release.
class WorkChild {
 public:
  // One pipe carries the path to the parent, the other keeps the child waiting. `make` runs after
  // the fork, so the child is the process that owns the files. If no pipe can be made, path()
  // stays empty and the tests' own assertions fail.
  WorkChild(const std::function<std::string()>& make, bool hold) {
    int report[2];
    int wait[2];
    if (::pipe(report) != 0 || ::pipe(wait) != 0) return;
    pid_ = ::fork();
    // The child leaves through _exit, which runs no destructors or exit handlers: its files stay
    // as a kill would leave them, and the test runner does not continue in a second process.
    if (pid_ == 0) {
      ::close(report[0]);
      ::close(wait[1]);
      const std::string path = make();
      if (::write(report[1], path.data(), path.size()) < 0) ::_exit(1);
      ::close(report[1]);
      char byte;
      // Returns when the parent closes its end, whatever becomes of it.
      if (hold) static_cast<void>(::read(wait[0], &byte, 1));
      ::_exit(0);
    }
    ::close(report[1]);
    ::close(wait[0]);
    release_ = wait[1];
    char buffer[4096];
    // read returns 0 once every copy of the write end is closed. That is why the parent closes its
    // own copy first, and why a path that has arrived in full means `make` is done.
    ssize_t got;
    std::string path;
    while ((got = ::read(report[0], buffer, sizeof buffer)) > 0) path.append(buffer, static_cast<std::size_t>(got));
    ::close(report[0]);
    path_ = path;
    // Release waits for the child, so a child that is not held is already gone when the
    // constructor returns.
    if (!hold) Release();
  }
  ~WorkChild() { Release(); }
  // Closing the pipe ends the child's read, and waitpid returns once it has exited. Both members
  // are reset, so the destructor may call this again after a test did.
  void Release() {
    if (release_ >= 0) ::close(release_);
    release_ = -1;
    // The check also keeps waitpid from being called with -1, which would wait for any child.
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  std::filesystem::path path_;
};

TEST_F(ZipTest, EscapingEntriesRefuseTheWholeArchive) {
  // The harmless entry comes first, so an unpack that wrote entries while still checking later
  // ones would leave good.dat in the target.
  const std::vector<std::pair<std::string, std::string>> bad_entries[] = {
      {{"good.dat", "g"}, {"../x.dat", "escaped"}},
      {{"good.dat", "g"}, {"/tmp/abs.dat", "escaped"}},
      {{"good.dat", "g"}, {"a/../../x.dat", "escaped"}},
      {{"good.dat", "g"}, {"..\\x.dat", "escaped"}},
      {{"good.dat", "g"}, {"link", "->/etc"}},
  };
  for (const auto& entries : bad_entries) {
    const auto target = dir_ / "target";
    std::filesystem::remove_all(target);
    std::filesystem::create_directories(target);
    MakeZip(dir_ / "bad.zip", entries);
    EXPECT_FALSE(UnpackArchive((dir_ / "bad.zip").string(), target.string()).ok()) << entries[1].first;
    EXPECT_TRUE(std::filesystem::is_empty(target)) << entries[1].first;
    // Where "../x.dat" would land when resolved from the target; "a/../../x.dat" leads to the same
    // place.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "x.dat"));
  }
}

TEST_F(ZipTest, LinkInTheTargetDoesNotCarryEntriesOutNorMakeAnythingThere) {
  // The target holds "sub" and "deep/sub" leading outside, and "inner"
  // leading to a directory of its own.
  const auto target = dir_ / "target";
  const auto outside = dir_ / "outside";
  std::filesystem::create_directories(target / "deep");
  std::filesystem::create_directories(target / "real");
  std::filesystem::create_directories(outside);
  // A relative link is resolved from the directory that holds it, so the link in "deep" needs one
  // more "..".
  std::filesystem::create_directory_symlink("../outside", target / "sub");
  std::filesystem::create_directory_symlink("../../outside", target / "deep" / "sub");
  std::filesystem::create_directory_symlink("real", target / "inner");
  // The entries cover an existing directory behind the link, new ones one and two levels down, a
  // bare directory entry, a nested link, and a name that matches the link only when case is
  // ignored.
  for (const char* entry : {"sub/x.dat", "sub/newdir/f.dat", "sub/a/b/f.dat", "sub/newdir/", "deep/sub/newdir/f.dat",
                            "SUB/newdir/f.dat"}) {
    MakeZip(dir_ / "a.zip", {{"good.dat", "g"}, {entry, "escaped"}});
    EXPECT_FALSE(UnpackArchive((dir_ / "a.zip").string(), target.string()).ok()) << entry;
    // Directories count too: a "newdir" made outside before the refusal would fail here.
    EXPECT_TRUE(std::filesystem::is_empty(outside)) << entry;
    EXPECT_FALSE(std::filesystem::exists(target / "good.dat")) << entry;
  }
  MakeZip(dir_ / "a.zip", {{"inner/new/f.dat", "kept inside"}});
  ASSERT_TRUE(UnpackArchive((dir_ / "a.zip").string(), target.string()).ok());
  EXPECT_EQ(GetFile(target / "real" / "new" / "f.dat"), "kept inside");
}

TEST_F(ZipTest, LockEntriesAreNeverExtracted) {
  const auto target = dir_ / "target";
  std::filesystem::create_directories(target);
  MakeZip(dir_ / "a.zip", {{"PROJECT.LCK", "x"}, {"sub/SESSION.lck", "y"}, {"a.dat", "a"}});
  // Lock entries are passed over without failing the unpack, whatever the case of their extension.
  ASSERT_TRUE(UnpackArchive((dir_ / "a.zip").string(), target.string()).ok());
  EXPECT_EQ(GetFile(target / "a.dat"), "a");
  EXPECT_FALSE(std::filesystem::exists(target / "PROJECT.LCK"));
  EXPECT_FALSE(std::filesystem::exists(target / "sub" / "SESSION.lck"));
}


TEST_F(ZipTest, UnpackWritesIntoExistingNamesOfAnyCaseAndLeavesNoTemporaries) {
  const auto target = dir_ / "target";
  PutFile(target / "PROJ.dat", "old");
  PutFile(target / "Sim" / "Case.dat", "old case");
  // Mode 0600 differs from what a new file gets under a common umask such as 022 (0644), so the
  // check below shows that the existing file's mode is kept.
  std::filesystem::permissions(target / "PROJ.dat", std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_write);
  MakeZip(dir_ / "a.zip", {{"proj.dat", "new"}, {"sim/case.dat", "new case"}, {"sim/more.dat", "more"}});
  ASSERT_TRUE(UnpackArchive((dir_ / "a.zip").string(), target.string()).ok());

  EXPECT_EQ(GetFile(target / "PROJ.dat"), "new");
  EXPECT_EQ(GetFile(target / "Sim" / "Case.dat"), "new case");
  EXPECT_EQ(GetFile(target / "Sim" / "more.dat"), "more");
  EXPECT_EQ(std::filesystem::status(target / "PROJ.dat").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // The full listing shows two things at once: no temporary is left, and no second "sim" or
  // "proj.dat" was made beside the names of other case.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(target)) {
    names.push_back(std::filesystem::relative(entry.path(), target).generic_string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"PROJ.dat", "Sim", "Sim/Case.dat", "Sim/more.dat"}));
}

TEST_F(ZipTest, ArchiveClaimingMoreThanThereIsRoomForIsRefusedUnwritten) {
  const auto target = dir_ / "target";
  std::filesystem::create_directories(target);
  // More than the size cap and than any disk, from a file of some bytes: 1 PiB,
  // and claims that would add up to 2^64, that is 0, if the sum wrapped.
  const std::vector<std::pair<std::string, std::uint64_t>> bombs[] = {
      {{"big.dat", std::uint64_t{1} << 50}},
      {{"a.dat", std::uint64_t{1} << 63}, {"b.dat", std::uint64_t{1} << 63}},
  };
  for (const auto& bomb : bombs) {
    PutBytes(dir_ / "bomb.zip", ZipClaiming(bomb));
    const Status status = UnpackArchive((dir_ / "bomb.zip").string(), target.string());
    EXPECT_EQ(status.code(), StatusCode::kInvalidArgument) << bomb.size();
    // The code alone could come from another refusal; the word in the message ties it to the size
    // check.
    EXPECT_NE(status.message().find("room"), std::string::npos) << status.message();
    EXPECT_TRUE(std::filesystem::is_empty(target));
  }

  // An entry claiming a little unpacks (to nothing, as the stream is empty).
  PutBytes(dir_ / "small.zip", ZipClaiming({{"small.dat", 0}}));
  // Built by the same function, so the refusals above come from the claimed sizes and not from the
  // way the archive is put together.
  ASSERT_TRUE(UnpackArchive((dir_ / "small.zip").string(), target.string()).ok());
  EXPECT_EQ(Listing(target), std::vector<std::string>{"small.dat"});
}

TEST_F(ZipTest, HighlyCompressibleFilesRoundTrip) {
  // Runs of one byte pack at some 1000:1 and are honest files all the same.
  const std::map<std::string, std::string> files = {
      {"blanks.dat", std::string(1500000, ' ')},
      {"a.dat", std::string(3u << 20, 'a')},
      {"b.dat", std::string(3u << 20, 'b')},
      {"sub/zeros.dat", std::string(2u << 20, '\0')},
  };
  const auto source = dir_ / "source";
  for (const auto& [name, content] : files) PutFile(source / name, content);
  const auto target = dir_ / "target";
  std::filesystem::create_directories(target);
  // Both kinds unpack into one target, the second over the files of the first, so the comparison
  // after the loop sees the second result.
  for (const ArchiveKind kind : {ArchiveKind::kProject, ArchiveKind::kSecond}) {
    const auto archive = dir_ / ("packed" + std::to_string(static_cast<int>(kind)) + ".zip");
    ASSERT_TRUE(PackArchive(archive.string(), source.string(), kMasks, kind).ok());
    // The sources add up to 9,888,608 bytes; at 1000:1 that is about 10 KB, well below the limit
    // of 65,536.
    EXPECT_LT(std::filesystem::file_size(archive), 64u << 10) << "packed tightly";
    const Status unpacked = UnpackArchive(archive.string(), target.string());
    EXPECT_TRUE(unpacked.ok()) << unpacked.message();
  }
  // Compared inside EXPECT_TRUE so that a failure prints the name and not megabytes of content.
  for (const auto& [name, content] : files) EXPECT_TRUE(GetFile(target / name) == content) << name;
}

TEST_F(ZipTest, EntryLongerThanItClaimsIsCutOffAtTheClaim) {
  MakeZip(dir_ / "lying.zip", {{"a.dat", std::string(100000, 'a')}});
  // Make the header claim 10 bytes, in the local and the central record.
  std::string bytes = GetFile(dir_ / "lying.zip");
  // The signature of a central directory record; with one entry there is one such record.
  const std::size_t central = bytes.find("PK\x01\x02");
  ASSERT_NE(central, std::string::npos);
  // The unpacked size lies 22 bytes into a local header, which starts at 0 for the first entry.
  // The central record has 2 more bytes ahead of it, hence 24. The packed size is left alone.
  for (const std::size_t at : {std::size_t{22}, central + 24}) {
    std::string claim;
    PutLE(claim, 10, 4);
    bytes.replace(at, 4, claim);
  }
  PutBytes(dir_ / "lying.zip", bytes);

  const auto target = dir_ / "target";
  std::filesystem::create_directories(target);
  const Status status = UnpackArchive((dir_ / "lying.zip").string(), target.string());
  // Refused by the engine's own count, before libzip finds the sizes differ at the end.
  EXPECT_EQ(status.code(), StatusCode::kInvalidArgument) << status.message();
  // The bytes written before the count ran over must be gone as well.
  EXPECT_TRUE(std::filesystem::is_empty(target));
}

TEST_F(ZipTest, PackRemovesTheOutputsOfDeadPacksAndKeepsLiveOnes) {
  const auto scenario = dir_ / "Base";
  PutFile(scenario / "areas.dat", "areas");
  const auto make_output = [&] {
    auto output = ArchiveOutput::Create(scenario);
    // An empty path makes the existence check in the test fail, which is how a child reports an
    // error.
    if (!output.ok()) return std::string();
    // Kept, as a pack under way keeps it, until the child ends.
    return (new ArchiveOutput(std::move(*output)))->path().string();
  };
  const WorkChild dead(make_output, false);
  WorkChild live(make_output, true);
  ASSERT_TRUE(std::filesystem::exists(dead.path())) << dead.path();
  ASSERT_TRUE(std::filesystem::exists(live.path())) << live.path();

  ASSERT_TRUE(PackArchive((scenario / "Base.pzp").string(), scenario.string(), kMasks, ArchiveKind::kProject).ok());
  // The dead child's output is missing from the list while the live one's remains, although the
  // pack wrote into the same directory.
  EXPECT_EQ(Listing(scenario), (std::vector<std::string>{live.path().filename(), "Base.pzp", "areas.dat"}));
  live.Release();
}

TEST_F(ZipTest, UnpackRemovesTheFilesOfDeadUnpacksAndKeepsLiveOnes) {
  const auto scenario = dir_ / "Base";
  std::filesystem::create_directories(scenario / "sub");
  // The child's unpack is cut short: its owner file and one file written in
  // a subdirectory stay as a kill leaves them.
  const auto start_unpack = [&] {
    // Runs in the child, so the pending files belong to a process the test can end or hold.
    auto pending = PendingFiles::Start(scenario);
    if (!pending.ok()) return std::string();
    // Kept, as an unpack under way keeps it, until the child ends.
    auto* kept = new PendingFiles(std::move(*pending));
    static_cast<void>(kept->Open(scenario / "sub", scenario / "sub" / "x.dat"));
    std::string names;
    // Lists what is on disk under the prefix, not just this child's files. The live child starts
    // while the dead one's files are still there, so its report names those too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scenario)) {
      if (entry.path().filename().string().rfind(".unpacking.", 0) == 0) names += entry.path().string() + "\n";
    }
    return names;
  };
  const WorkChild dead(start_unpack, false);
  WorkChild live(start_unpack, true);
  const auto files_of = [](const WorkChild& child) {
    std::vector<std::string> paths;
    std::string listed = child.path().string();
    // Cuts one path off the front per turn: "a\nb\n" gives "a", then "b", and stops when no
    // newline is left.
    for (std::size_t end; (end = listed.find('\n')) != std::string::npos; listed.erase(0, end + 1)) {
      paths.push_back(listed.substr(0, end));
    }
    return paths;
  };
  const std::vector<std::string> dead_files = files_of(dead);
  ASSERT_EQ(dead_files.size(), 2u) << "the owner file and the one file";
  for (const std::string& path : dead_files) ASSERT_TRUE(std::filesystem::exists(path)) << path;

  MakeZip(dir_ / "a.zip", {{"a.dat", "a"}});
  ASSERT_TRUE(UnpackArchive((dir_ / "a.zip").string(), scenario.string()).ok());
  for (const std::string& path : dead_files) EXPECT_FALSE(std::filesystem::exists(path)) << path;
  std::size_t live_left = 0;
  for (const std::string& path : files_of(live)) {
    // Skips the dead child's files in the live child's report, so that just its own two are
    // counted.
    if (std::find(dead_files.begin(), dead_files.end(), path) == dead_files.end()) {
      EXPECT_TRUE(std::filesystem::exists(path)) << path;
      ++live_left;
    }
  }
  EXPECT_EQ(live_left, 2u);
  EXPECT_EQ(GetFile(scenario / "a.dat"), "a");
  live.Release();
}

// A pack reads only the tree it is given: the system's trees are refused
// before anything is read, and a link inside the tree is never followed out.
TEST_F(ZipTest, PackRefusesTheSystemsTreesAndFollowsNoLinkOut) {
  std::filesystem::create_directory_symlink("/proc", dir_ / "ToProc");
  // The last source is a link to /proc, so the refusal has to look at where a path leads and not
  // at its text.
  for (const std::string& source : {std::string("/proc"), std::string("/sys/kernel"), At("ToProc")}) {
    const Status packed = PackArchive(At("out.pzp"), source, {"*.none"}, ArchiveKind::kProject);
    EXPECT_EQ(packed.code(), StatusCode::kInvalidArgument) << source << ": " << packed.message();
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out.pzp")) << source;
  }

  PutFile(dir_ / "outside" / "SECRET.DAT", "secret");
  PutFile(dir_ / "outside" / "deep" / "MORE.DAT", "more");
  PutFile(dir_ / "scenario" / "proj.aee", "p");
  PutFile(dir_ / "scenario" / "sub" / "coa.dat", "c");
  std::filesystem::create_symlink(dir_ / "outside" / "SECRET.DAT", dir_ / "scenario" / "LINK.DAT");
  std::filesystem::create_directory_symlink(dir_ / "outside", dir_ / "scenario" / "out");
  std::filesystem::create_directory(dir_ / "unpacked");
  // Both archives unpack into one directory, so an entry brought in through a link by either kind
  // would show in the listings.
  for (const auto& [kind, archive] : {std::pair{ArchiveKind::kProject, "S.pzp"}, std::pair{ArchiveKind::kSecond, "S.szp"}}) {
    ASSERT_TRUE(PackArchive(At(archive), At("scenario"), kMasks, kind).ok()) << archive;
    ASSERT_TRUE(UnpackArchive(At(archive), At("unpacked")).ok()) << archive;
  }
  EXPECT_EQ(Listing(dir_ / "unpacked"), (std::vector<std::string>{"proj.aee", "sub"}));
  EXPECT_EQ(Listing(dir_ / "unpacked" / "sub"), (std::vector<std::string>{"coa.dat"}));
}

}  // namespace
}  // namespace pl::archive

