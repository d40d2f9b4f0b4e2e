/*
 * Lets SQLite read a database through an open descriptor whose number is carried in the file name.
 * DescriptorVfsName registers the layer and DescriptorFileName makes the name; Open parses that
 * name and stores the descriptor in the DescriptorFile, from which Read and FileSize take it.
 * Calls that would change the file fail, while locking and syncing succeed without doing anything.
 */
#include "platform/sqlite/descriptor_vfs.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

namespace pl::sqlite {
namespace descriptor_vfs {
namespace {

constexpr const char* kName = "pl_descriptor";
constexpr std::string_view kPrefix = "descriptor:";

// SQLite allocates this, szOsFile bytes long, and passes it around as a sqlite3_file pointer. base
// must stay the first member for the casts to hold.
struct DescriptorFile {
  sqlite3_file base;
  int fd;
};

int Descriptor(sqlite3_file* file) { return reinterpret_cast<DescriptorFile*>(file)->fd; }

// The descriptor stays its opener's.
int Close(sqlite3_file* file) {
  file->pMethods = nullptr;
  return SQLITE_OK;
}

int Read(sqlite3_file* file, void* out, int size, sqlite3_int64 offset) {
  auto* bytes = static_cast<char*>(out);
  int done = 0;
  while (done < size) {
    // pread takes the position with each call and leaves the descriptor's own offset alone, so
    // other users of the descriptor are not disturbed.
    const ssize_t got = ::pread(Descriptor(file), bytes + done, static_cast<std::size_t>(size - done), offset + done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return SQLITE_IOERR_READ;
    // End of file. Asked for 100 bytes at offset 4000 of a 4050-byte file, the loop gets 50, then
    // 0; the other 50 are zeroed and the read is reported as short.
    if (got == 0) break;
    done += static_cast<int>(got);
  }
  if (done == size) return SQLITE_OK;
  // SQLite expects the missing part zeroed.
  std::memset(bytes + done, 0, static_cast<std::size_t>(size - done));
  return SQLITE_IOERR_SHORT_READ;
}

int Write(sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_READONLY; }
int Truncate(sqlite3_file*, sqlite3_int64) { return SQLITE_READONLY; }
int Sync(sqlite3_file*, int) { return SQLITE_OK; }

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
  struct stat info {};
  if (::fstat(Descriptor(file), &info) != 0) return SQLITE_IOERR_FSTAT;
  *size = info.st_size;
  return SQLITE_OK;
}

int Lock(sqlite3_file*, int) { return SQLITE_OK; }
int Unlock(sqlite3_file*, int) { return SQLITE_OK; }
int CheckReservedLock(sqlite3_file*, int* reserved) {
  *reserved = 0;
  return SQLITE_OK;
}
// Tells SQLite that the layer does not handle the request.
int FileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int SectorSize(sqlite3_file*) { return 0; }
// Unchanging: SQLite then looks for no journal or log and takes no lock.
int DeviceCharacteristics(sqlite3_file*) { return SQLITE_IOCAP_IMMUTABLE; }

// Version 1: no shared memory (no log) and no mapping of the file.
sqlite3_io_methods MakeMethods() {
  sqlite3_io_methods methods{};
  methods.iVersion = 1;
  methods.xClose = Close;
  methods.xRead = Read;
  methods.xWrite = Write;
  methods.xTruncate = Truncate;
  methods.xSync = Sync;
  methods.xFileSize = FileSize;
  methods.xLock = Lock;
  methods.xUnlock = Unlock;
  methods.xCheckReservedLock = CheckReservedLock;
  methods.xFileControl = FileControl;
  methods.xSectorSize = SectorSize;
  methods.xDeviceCharacteristics = DeviceCharacteristics;
  return methods;
}

const sqlite3_io_methods kMethods = MakeMethods();

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out_flags) {
  // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the
  // descriptor is known.
  file->pMethods = nullptr;
  // Temporary files come with a null name or other flags and are refused here.
  if (name == nullptr || (flags & SQLITE_OPEN_MAIN_DB) == 0) return SQLITE_CANTOPEN;
  const std::string_view text(name);
  if (text.substr(0, kPrefix.size()) != kPrefix) return SQLITE_CANTOPEN;
  int fd = -1;
  const std::string_view number = text.substr(kPrefix.size());
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), fd);
  // "descriptor:7" gives 7; "descriptor:", "descriptor:7x" and "descriptor:-1" are refused.
  if (error != std::errc() || end != number.data() + number.size() || fd < 0) return SQLITE_CANTOPEN;
  reinterpret_cast<DescriptorFile*>(file)->fd = fd;
  file->pMethods = &kMethods;
  // Reports read-only even when the connection asked for writing.
  if (out_flags != nullptr) *out_flags = SQLITE_OPEN_READONLY;
  return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char*, int) { return SQLITE_IOERR_DELETE; }

// No journal or log is ever beside the file.
int Access(sqlite3_vfs*, const char*, int, int* exists) {
  *exists = 0;
  return SQLITE_OK;
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  const std::size_t length = std::strlen(name);
  // size counts the closing NUL, so a name of size - 1 characters still fits. The name is copied
  // unchanged because Open needs its prefix at the front.
  if (length >= static_cast<std::size_t>(size)) return SQLITE_CANTOPEN;
  std::memcpy(out, name, length + 1);
  return SQLITE_OK;
}

sqlite3_vfs* Register() {
  const sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
  if (real == nullptr) return nullptr;
  // Time, randomness and sleeping come from the default layer.
  static sqlite3_vfs descriptor = *real;
  // The copied size was for the default layer's file structure and must be replaced by this one's.
  descriptor.szOsFile = static_cast<int>(sizeof(DescriptorFile));
  descriptor.zName = kName;
  descriptor.pNext = nullptr;
  descriptor.xOpen = Open;
  descriptor.xDelete = Delete;
  descriptor.xAccess = Access;
  descriptor.xFullPathname = FullPathname;
  // SQLite keeps the pointer, which is why the structure is static.
  return sqlite3_vfs_register(&descriptor, /*makeDflt=*/0) == SQLITE_OK ? &descriptor : nullptr;
}

}  // namespace
}  // namespace descriptor_vfs

const char* DescriptorVfsName() {
  // The static runs the registration once, even with several threads calling. A failure is
  // remembered too: later calls return nullptr without trying again.
  static const sqlite3_vfs* registered = descriptor_vfs::Register();
  return registered != nullptr ? descriptor_vfs::kName : nullptr;
}

std::string DescriptorFileName(int fd) { return std::string(descriptor_vfs::kPrefix) + std::to_string(fd); }

}  // namespace pl::sqlite
