// The object-file store against raw SQLite on the same file: slot reads and
// writes on a file of 10,000 objects with 20 slots each, open and close, and
// loading all slots of one object. Each Store row has a Raw row beside it
// that runs the same SQL through prepared statements directly. Opening a
// file of about 124 MB (a large library) is timed the same way: its cost
// must not grow with the file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/value_object.h"
#include "platform/fs/temp.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/object_file.h"

namespace {

// Builds two object files in temporary directories on first use and times the store's calls on
// them beside plain SQLite. BenchFile serves the slot and small open rows, LargeFile the large
// open rows. Picks gives the Store and Raw rows the same sequence of object and slot names, and
// RawFile holds a connection with its statements already prepared. Files, names and statements are
// made ahead of each timed loop, so their cost stays out of the figures. The write rows change the
// shared file, which the rows that run after them then read.
constexpr int kObjects = 10000;
constexpr int kSlots = 20;

std::string ObjectName(int i) { return "object " + std::to_string(i); }
std::string SlotName(int i) { return "slot " + std::to_string(i); }

// The benchmark file, made once: "<temp>/bench" with its objects and slots.
const std::string& BenchFile() {
  // A function-local static, so the 200,000 slot writes run on the first call alone, whichever row
  // makes it. The pointers the rows take from c_str() stay valid because the string lives until
  // the process ends.
  static const std::string file = [] {
    // Static as well, so that the directory outlives this lambda; as a plain local it would be
    // gone before a row could open the file.
    static auto dir = pl::fs::TempDirectory::Create("pl_objstore_bench");
    const std::string name = (dir->path() / "bench").string();
    _pl_ld_22(name.c_str());
    for (int o = 0; o < kObjects; ++o) {
      const std::string object = ObjectName(o);
      _pl_ld_20(name.c_str(), object.c_str(), "");
      for (int s = 0; s < kSlots; ++s) {
        _pl_ld_13(name.c_str(), object.c_str(), SlotName(s).c_str(), "a value of some forty characters or so..");
      }
    }
    // Must come before the name is handed out: RawFile opens the file on disk by itself, without
    // the flag that would create it.
    _pl_ld_33(name.c_str());
    return name;
  }();
  return file;
}

// The store's calls take the name without its extension, while SQLite needs the real path. Going
// through BenchFile also makes sure the file exists before SQLite opens it.
std::string DiskPath() { return BenchFile() + ".aee"; }

// Names picked in a fixed, spread-out order.
struct Picks {
  std::vector<std::string> objects;
  std::vector<std::string> slots;
  Picks() {
    for (int i = 0; i < 4096; ++i) {
      // 7919 shares no factor with 10,000, so the 4,096 picks are all different objects: 0, 7919,
      // 5838 and so on. In the same way 31 and 20 share none, so the slots run 0, 11, 2 and pass
      // through all 20 before repeating. A change of kObjects or kSlots has to keep this, or the
      // picks bunch on fewer names.
      objects.push_back(ObjectName((i * 7919) % kObjects));
      slots.push_back(SlotName((i * 31) % kSlots));
    }
  }
  std::size_t size() const { return objects.size(); }
};

class RawFile {
 public:
  RawFile() {
    sqlite3_open_v2(DiskPath().c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    Prepare("SELECT s.kind, s.value, s.number, s.units FROM slots s JOIN objects o ON o.id = s.object_id"
            " WHERE o.name = ?1 AND s.name = ?2",
            &read_);
    // The upsert needs a unique key on (object_id, name) in the file's schema. An object name that
    // is not in the file selects no row, so nothing is written and no error is raised.
    Prepare("INSERT INTO slots(object_id, name, kind, value, number, units)"
            " SELECT id, ?2, 1, ?3, NULL, NULL FROM objects WHERE name = ?1"
            " ON CONFLICT(object_id, name) DO UPDATE SET kind = excluded.kind, value = excluded.value,"
            " number = excluded.number, units = excluded.units",
            &write_);
    Prepare("SELECT s.name, s.kind, s.value, s.number, s.units FROM slots s JOIN objects o"
            " ON o.id = s.object_id WHERE o.name = ?1 ORDER BY s.id",
            &all_);
  }
  ~RawFile() {
    // Statements go before the connection: sqlite3_close refuses to close while one is still
    // unfinalized.
    sqlite3_finalize(read_);
    sqlite3_finalize(write_);
    sqlite3_finalize(all_);
    sqlite3_close(db_);
  }
  sqlite3* db() { return db_; }
  sqlite3_stmt* read() { return read_; }
  sqlite3_stmt* write() { return write_; }
  sqlite3_stmt* all() { return all_; }

 private:
  void Prepare(const char* sql, sqlite3_stmt** stmt) { sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr); }
  sqlite3* db_ = nullptr;
  sqlite3_stmt* read_ = nullptr;
  sqlite3_stmt* write_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
};

void BM_ReadSlot_Store(benchmark::State& state) {
  const Picks picks;
  const char* file = BenchFile().c_str();
  // Opened once outside the loop, so an iteration pays for the look-up and not for an open.
  _pl_ld_31(file);
  char buffer[512];
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t k = i++ % picks.size();
    benchmark::DoNotOptimize(pl::objstore::ReadSlotText(file, picks.objects[k].c_str(), picks.slots[k].c_str(),
                                                         buffer, sizeof buffer, ""));
  }
  _pl_ld_33(file);
}

void BM_ReadSlot_Raw(benchmark::State& state) {
  const Picks picks;
  // Declared after picks, so it is destroyed first and its statements never outlive the strings
  // bound to them with SQLITE_STATIC.
  RawFile raw;
  char buffer[512];
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t k = i++ % picks.size();
    sqlite3_stmt* stmt = raw.read();
    sqlite3_bind_text(stmt, 1, picks.objects[k].c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, picks.slots[k].c_str(), -1, SQLITE_STATIC);
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      const int size = sqlite3_column_bytes(stmt, 1);
      // The blob has no terminating zero, so its size bounds the copy. The copy has to precede the
      // reset, which ends the life of the column's memory.
      std::snprintf(buffer, sizeof buffer, "%.*s", size, static_cast<const char*>(sqlite3_column_blob(stmt, 1)));
    }
    sqlite3_reset(stmt);
    benchmark::DoNotOptimize(buffer);
  }
}

constexpr int kWritesPerCommit = 1000;

void BM_WriteSlot_Store(benchmark::State& state) {
  const Picks picks;
  const char* file = BenchFile().c_str();
  _pl_ld_32(file);
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t k = i++ % picks.size();
    benchmark::DoNotOptimize(_pl_ld_13(file, picks.objects[k].c_str(), picks.slots[k].c_str(), "new value"));
    // i has already moved on, so the commit follows the 1,000th write, the 2,000th and so on, at
    // the same points as in the raw row. Both rows thus spread the cost of a commit over equally
    // many writes.
    if (i % kWritesPerCommit == 0) l_obj_commit(1);
  }
  _pl_ld_33(file);
}

void BM_WriteSlot_Raw(benchmark::State& state) {
  const Picks picks;
  RawFile raw;
  // IMMEDIATE takes the write lock here, before the timing starts, instead of at the first write.
  sqlite3_exec(raw.db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t k = i++ % picks.size();
    sqlite3_stmt* stmt = raw.write();
    sqlite3_bind_text(stmt, 1, picks.objects[k].c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, picks.slots[k].c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 3, "new value", -1, SQLITE_STATIC);
    benchmark::DoNotOptimize(sqlite3_step(stmt));
    sqlite3_reset(stmt);
    if (i % kWritesPerCommit == 0) {
      sqlite3_exec(raw.db(), "COMMIT", nullptr, nullptr, nullptr);
      sqlite3_exec(raw.db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
  }
  // Ends the batch left open by the loop: after 2,500 writes, the last 500. It falls outside the
  // timing, as does the store row's closing call.
  sqlite3_exec(raw.db(), "COMMIT", nullptr, nullptr, nullptr);
}

void BM_OpenClose_Store(benchmark::State& state) {
  const char* file = BenchFile().c_str();
  for (auto _ : state) {
    _pl_ld_31(file);
    _pl_ld_33(file);
  }
}

// SQLite's open of `path` with the one statement that tells an object file.
void OpenCloseRaw(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &stmt, nullptr);
    // SQLite puts off reading the file until a statement needs it, so without this step the loop
    // would time an open that hardly touches the file.
    benchmark::DoNotOptimize(sqlite3_step(stmt));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
  }
}

void BM_OpenClose_Raw(benchmark::State& state) { OpenCloseRaw(state, DiskPath()); }

void BM_LoadAllSlots_Store(benchmark::State& state) {
  const Picks picks;
  const char* file = BenchFile().c_str();
  _pl_ld_31(file);
  std::size_t i = 0;
  for (auto _ : state) {
    // The object and both lists are made anew in each iteration, so their construction counts; the
    // raw row builds its vectors inside the loop to match.
    CplValueObject object(0, file, picks.objects[i++ % picks.size()].c_str());
    CStrList names, values;
    benchmark::DoNotOptimize(object.LoadAllSlots(names, values, 0, 0));
  }
  _pl_ld_33(file);
}

void BM_LoadAllSlots_Raw(benchmark::State& state) {
  const Picks picks;
  RawFile raw;
  std::size_t i = 0;
  for (auto _ : state) {
    sqlite3_stmt* stmt = raw.all();
    sqlite3_bind_text(stmt, 1, picks.objects[i++ % picks.size()].c_str(), -1, SQLITE_STATIC);
    std::vector<std::string> names, values;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
      // Built from pointer and length, since a blob is not terminated by a zero; the name above is
      // read as text, which SQLite does terminate.
      values.emplace_back(static_cast<const char*>(sqlite3_column_blob(stmt, 2)), sqlite3_column_bytes(stmt, 2));
    }
    sqlite3_reset(stmt);
    benchmark::DoNotOptimize(values);
  }
}

// A file of about 124 MB, made once through SQLite directly: 1,500 objects
// of 60 slots, each value a kilobyte.
const std::filesystem::path& LargeFile() {
  static const std::filesystem::path path = [] {
    static auto dir = pl::fs::TempDirectory::Create("pl_objstore_bench_large");
    const std::filesystem::path file = dir->path() / "large.aee";
    // Creates the tables that the inserts below rely on. There is no benchmark state here to
    // report a failure to, so the process stops.
    if (!pl::objstore::ObjectFile::CreateEmpty(file).ok()) std::abort();
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // One transaction for all 91,500 inserts; otherwise each would be a commit of its own and the
    // set-up would take far longer.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* object = nullptr;
    sqlite3_stmt* slot = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO objects(name) VALUES(?1)", -1, &object, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO slots(object_id, name, kind, value) VALUES(?1, ?2, 0, ?3)", -1, &slot, nullptr);
    // The values alone come to 1,500 * 60 * 1,000 bytes, or 90 MB; the rest of the file's size is
    // SQLite's own storage around them.
    const std::string value(1000, 'v');
    for (int o = 0; o < 1500; ++o) {
      const std::string name = ObjectName(o);
      sqlite3_bind_text(object, 1, name.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(object);
      sqlite3_reset(object);
      // Read before the slots go in, because each slot insert replaces the connection's last row
      // id.
      const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
      for (int s = 0; s < 60; ++s) {
        const std::string slot_name = SlotName(s);
        sqlite3_bind_int64(slot, 1, id);
        sqlite3_bind_text(slot, 2, slot_name.c_str(), -1, SQLITE_TRANSIENT);
        // Bound without a copy, which holds because value outlives both statements; the names are
        // rebuilt on each pass and are copied instead.
        sqlite3_bind_blob(slot, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        sqlite3_step(slot);
        sqlite3_reset(slot);
      }
    }
    sqlite3_finalize(object);
    sqlite3_finalize(slot);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return file;
  }();
  return path;
}

// Open and close the large file: the store's open against SQLite's.
void BM_OpenLargeFile_Store(benchmark::State& state) {
  const std::filesystem::path& file = LargeFile();
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  for (auto _ : state) {
    auto opened = pl::objstore::ObjectFile::Open(file);
    if (!opened.ok()) {
      state.SkipWithError(opened.status().message().c_str());
      // SkipWithError does not leave the loop by itself, and going on would use a result that
      // holds no file.
      break;
    }
    benchmark::DoNotOptimize((*opened)->Close());
  }
}

void BM_OpenLargeFile_Raw(benchmark::State& state) { OpenCloseRaw(state, LargeFile().string()); }

// Rows run in the order registered here, so in a full run the slot reads see the original
// forty-character values, before the write rows replace those of the picked slots.
BENCHMARK(BM_ReadSlot_Store);
BENCHMARK(BM_ReadSlot_Raw);
BENCHMARK(BM_WriteSlot_Store);
BENCHMARK(BM_WriteSlot_Raw);
BENCHMARK(BM_OpenClose_Store);
BENCHMARK(BM_OpenClose_Raw);
BENCHMARK(BM_LoadAllSlots_Store);
BENCHMARK(BM_LoadAllSlots_Raw);
BENCHMARK(BM_OpenLargeFile_Store)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLargeFile_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
