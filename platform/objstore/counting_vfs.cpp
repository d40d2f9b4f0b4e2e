/*
 * Puts a thin layer over SQLite's default file layer and counts flushes on the way through. The
 * first request for the name registers the layer; each open then places a wrapper in front of the
 * default layer's file, and later calls on that file go through the wrapper to the real one. Only
 * file syncs and deletes that ask for a directory sync are counted.
 */
#include "platform/objstore/counting_vfs.h"

#include <sqlite3.h>

#include "platform/fs/sync.h"
#include "platform/objstore/test_hooks.h"

namespace pl::objstore {
namespace {

constexpr const char* kName = "pl_counting";

// An open file of the counting layer: our methods first, the default
// layer's file right behind it, in the same allocation.
struct CountingFile {
  // Must stay the first member: SQLite passes a sqlite3_file pointer, which is cast back to
  // CountingFile.
  sqlite3_file base;
  sqlite3_file* real;
};

// The default layer, which Register stores in pAppData.
sqlite3_vfs* Real(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }
sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<CountingFile*>(file)->real; }

int Close(sqlite3_file* file) {
  sqlite3_file* real = Real(file);
  const int rc = real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
  // A null method table tells SQLite that the file is not open.
  file->pMethods = nullptr;
  return rc;
}
int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), out, n, at); }
int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
  return Real(f)->pMethods->xWrite(Real(f), in, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) {
  // Counted before the call, so a sync that then fails is counted too.
  fs::CountSyncMadeElsewhere(fs::SyncKind::kFile);
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), at, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* page) { return Real(f)->pMethods->xUnfetch(Real(f), at, page); }

// Version 3 methods; a file of the default layer with an older version gets
// a copy that says so, and SQLite then calls none of the newer ones.
sqlite3_io_methods MethodsOfVersion(int version) {
  return sqlite3_io_methods{version, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock,
                            CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics,
                            ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};
}

// Entry i holds version i + 1. Open files share these tables, as what differs between files is
// kept in CountingFile.
const sqlite3_io_methods kMethods[] = {MethodsOfVersion(1), MethodsOfVersion(2), MethodsOfVersion(3)};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* out_flags) {
  auto* counting = reinterpret_cast<CountingFile*>(file);
  // SQLite reads pMethods even after a failed open to decide whether to call xClose, so it must
  // not be left unset.
  counting->base.pMethods = nullptr;
  // Points just past this struct, into the extra room that Register asks for through szOsFile.
  counting->real = reinterpret_cast<sqlite3_file*>(counting + 1);
  const int rc = Real(vfs)->xOpen(Real(vfs), name, counting->real, flags, out_flags);
  // Tests the real file's methods rather than rc: a failed open that still set them needs its
  // xClose, which SQLite reaches only through our table.
  if (counting->real->pMethods != nullptr) {
    int version = counting->real->pMethods->iVersion;
    // Keeps the index below within 0 to 2. A version 2 file gets kMethods[1], so SQLite uses the
    // shared memory calls but not Fetch.
    if (version < 1) version = 1;
    if (version > 3) version = 3;
    counting->base.pMethods = &kMethods[version - 1];
  }
  return rc;
}

int Delete(sqlite3_vfs* vfs, const char* name, int sync_dir) {
  // Leaves before the count and the real delete, so a removal made to fail touches nothing.
  if (RemovalsFail()) return SQLITE_IOERR_DELETE;
  if (sync_dir != 0) fs::CountSyncMadeElsewhere(fs::SyncKind::kDirectory);
  return Real(vfs)->xDelete(Real(vfs), name, sync_dir);
}

sqlite3_vfs* Register() {
  sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
  if (real == nullptr) return nullptr;
  // Static because SQLite keeps the pointer after registration. Starting from a copy takes over
  // the default layer's version, path limit and the calls not replaced below.
  static sqlite3_vfs counting = *real;
  // SQLite allocates this many bytes per file: the wrapper first, then the room the default layer
  // needs for its own file.
  counting.szOsFile = static_cast<int>(sizeof(CountingFile)) + real->szOsFile;
  counting.zName = kName;
  counting.pAppData = real;
  // The copied link belongs to the default layer's place in SQLite's list of layers; registration
  // sets a new one.
  counting.pNext = nullptr;
  counting.xOpen = Open;
  counting.xDelete = Delete;
  // The remaining calls take the vfs they were called through; give them the
  // default layer's own.
  counting.xAccess = [](sqlite3_vfs* v, const char* n, int f, int* o) { return Real(v)->xAccess(Real(v), n, f, o); };
  counting.xFullPathname = [](sqlite3_vfs* v, const char* n, int size, char* out) {
    return Real(v)->xFullPathname(Real(v), n, size, out);
  };
  return sqlite3_vfs_register(&counting, /*makeDflt=*/0) == SQLITE_OK ? &counting : nullptr;
}

}  // namespace

const char* CountingVfsName() {
  // The static makes registration run once, even with several threads calling; a failure is
  // remembered as well and not tried again.
  static const sqlite3_vfs* registered = Register();
  return registered != nullptr ? kName : nullptr;
}

}  // namespace pl::objstore
