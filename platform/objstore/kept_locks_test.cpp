// A file this process holds through SQLite keeps SQLite's locks whatever
// else of the process reads it: its entry check, a copy of its bytes or of
// its directory, an archive of its directory, a second open with a journal
// beside it. Were a descriptor of the file closed beside SQLite's, the
// system would end the process's locks on it, and another process closing
// the file would then take it for its last user and fold in and remove the
// log this one still writes to.
#include <fcntl.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/archive/zip_engine.h"
#include "platform/fs/files.h"
#include "platform/fs/kept_locks.h"
#include "platform/fs/tree.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/object_file.h"
#include "platform/objstore/object_file_entry.h"
#include "platform/objstore/test_dir.h"
#include "platform/util/dir_copy.h"

namespace pl::objstore {
namespace {

namespace stdfs = std::filesystem;

// SQLite's shared lock of a database file: a read lock of these bytes.
constexpr off_t kSharedLockFirst = 0x40000002;
constexpr off_t kSharedLockSize = 510;

// Another process with the file open in the log form, as a second user of a
// scenario has it: it holds its own shared lock, so that this process's
// file stays in the log form, and tells on request whether this process
// holds its shared lock too (a process sees only others' locks).
class PeerProcess {
 public:
  explicit PeerProcess(const stdfs::path& file) {
    int to_peer[2];
    int from_peer[2];
    if (::pipe(to_peer) != 0 || ::pipe(from_peer) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(to_peer[1]);
      ::close(from_peer[0]);
      ::_exit(Serve(file, to_peer[0], from_peer[1]));
    }
    ::close(to_peer[0]);
    ::close(from_peer[1]);
    to_peer_ = to_peer[1];
    from_peer_ = from_peer[0];
    ready_ = Answer() == 'r';
  }
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;
  ~PeerProcess() {
    Ask('q');
    ::close(to_peer_);
    ::close(from_peer_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }

  bool ready() const { return ready_; }
  bool SeesOurSharedLock() { return Ask('c') == '1'; }

 private:
  static int Serve(const stdfs::path& file, int commands, int answers) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 1;
    if (sqlite3_exec(db, "PRAGMA journal_mode = WAL; SELECT count(*) FROM sqlite_schema", nullptr, nullptr,
                     nullptr) != SQLITE_OK) {
      return 1;
    }
    char reply = 'r';
    if (::write(answers, &reply, 1) != 1) return 1;
    // Asks through a descriptor of its own, never closed: closing one would
    // end this process's own locks on the file.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    char command = 0;
    while (::read(commands, &command, 1) == 1 && command == 'c') {
      struct flock lock {};
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      lock.l_start = kSharedLockFirst;
      lock.l_len = kSharedLockSize;
      const bool held = fd >= 0 && ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type == F_RDLCK &&
                        lock.l_pid == ::getppid();
      reply = held ? '1' : '0';
      if (::write(answers, &reply, 1) != 1) return 1;
    }
    sqlite3_close_v2(db);
    return 0;
  }

  char Answer() {
    pollfd wait{from_peer_, POLLIN, 0};
    char reply = 0;
    if (::poll(&wait, 1, 30'000) != 1 || ::read(from_peer_, &reply, 1) != 1) return 0;
    return reply;
  }
  char Ask(char command) {
    if (pid_ <= 0 || ::write(to_peer_, &command, 1) != 1) return 0;
    return command == 'q' ? 0 : Answer();
  }

  pid_t pid_ = -1;
  int to_peer_ = -1;
  int from_peer_ = -1;
  bool ready_ = false;
};

using KeptLocksTest = testing::StoreTest;

// What takes this process's hold of the file, and what then reads the file
// beside it.
struct LockRow {
  const char* what;
  std::function<std::unique_ptr<ObjectFile>(const stdfs::path&)> hold;
  std::function<void(const stdfs::path&)> read_beside;
};

// The file written and committed through the table, left open there.
std::unique_ptr<ObjectFile> WrittenThroughTheTable(const stdfs::path& file) {
  const std::string name = (file.parent_path() / file.stem()).string();
  EXPECT_EQ(_pl_ld_32(name.c_str()), 1) << LastErrorMessage();
  EXPECT_EQ(_pl_ld_20(name.c_str(), "obj", ""), 1);
  EXPECT_EQ(_pl_ld_13(name.c_str(), "obj", "title", "held"), 1);
  EXPECT_EQ(l_obj_commit(1), 1);
  EXPECT_EQ(_pl_ld_32(name.c_str()), 1);
  return nullptr;
}

// A second open of the file, with a journal of no change beside it: the
// open checks the file's size once SQLite has read it.
std::unique_ptr<ObjectFile> OpenedWithAJournalBeside(const stdfs::path& file) {
  std::ofstream(file.string() + "-journal", std::ios::binary) << std::string(512, '\0');
  auto opened = ObjectFile::Open(file);
  EXPECT_TRUE(opened.ok()) << opened.status().message();
  return opened.ok() ? std::move(*opened) : nullptr;
}

TEST_F(KeptLocksTest, ReadingAHeldFileBesideSQLiteKeepsItsLocks) {
  const std::array<LockRow, 8> rows = {{
      {"the entry check", WrittenThroughTheTable,
       [](const stdfs::path& file) {
         struct stat info {};
         EXPECT_TRUE(CheckWholeObjectFile(file, info).ok());
       }},
      {"the size check of an opened file", WrittenThroughTheTable,
       [](const stdfs::path& file) { EXPECT_TRUE(CheckOpenedObjectFileSize(file).ok()); }},
      {"a read of its bytes", WrittenThroughTheTable,
       [](const stdfs::path& file) { EXPECT_TRUE(fs::ReadFile(file.string()).ok()); }},
      {"a copy of the file", WrittenThroughTheTable,
       [](const stdfs::path& file) {
         EXPECT_TRUE(fs::CopyFile(file.string(), (file.parent_path() / "copy.aee").string()).ok());
       }},
      {"an open with a journal beside", OpenedWithAJournalBeside, [](const stdfs::path&) {}},
      {"a copy of its directory", WrittenThroughTheTable,
       [](const stdfs::path& file) {
         const stdfs::path dir = file.parent_path();
         EXPECT_TRUE(
             fs::CopyTree(dir.string(), (dir.parent_path() / "tree_copy").string(), dir.parent_path().string()).ok());
       }},
      {"a copy of its directory's entries", WrittenThroughTheTable,
       [](const stdfs::path& file) {
         const stdfs::path dir = file.parent_path();
         EXPECT_EQ(dir_copy_dir(dir.c_str(), (dir.parent_path() / "entries_copy").c_str()), 1);
       }},
      {"an archive of its directory", WrittenThroughTheTable,
       [](const stdfs::path& file) {
         const stdfs::path dir = file.parent_path();
         EXPECT_TRUE(archive::PackArchive((dir.parent_path() / "held.pzp").string(), dir.string(), {"*"},
                                          archive::ArchiveKind::kProject)
                         .ok());
       }},
  }};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LockRow& row = rows[i];
    SCOPED_TRACE(row.what);
    const stdfs::path file = dir_ / ("row" + std::to_string(i)) / "held.aee";
    stdfs::create_directories(file.parent_path());
    ASSERT_TRUE(ObjectFile::CreateEmpty(file).ok());
    PeerProcess peer(file);
    ASSERT_TRUE(peer.ready());
    const std::unique_ptr<ObjectFile> held = row.hold(file);
    EXPECT_TRUE(peer.SeesOurSharedLock()) << "the hold takes the lock";
    row.read_beside(file);
    EXPECT_TRUE(peer.SeesOurSharedLock());
    if (held) {
      EXPECT_TRUE(held->Close().ok());
    }
    IgnoreFailure(OpenFiles::Instance().CloseAll(), "the next row starts afresh");
    EXPECT_EQ(fs::KeptDescriptorCount(), 0u) << "the last close lets the kept descriptors go";
  }
}

}  // namespace
}  // namespace pl::objstore
