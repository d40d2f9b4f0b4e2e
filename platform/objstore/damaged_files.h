// Test helper of the object-file store: the damaged forms an object file is
// found in after a crash, a bad copy, a disk's damage or a mix-up, for tests
// of the open check at every layer that opens object files.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace pl::objstore::testing {

struct DamagedForm {
  const char* name;
  std::string bytes;
  // Damage inside the file's pages, which opening the file does not read:
  // found by the statements that read those pages.
  bool found_by_reads = false;
};

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void PutFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The forms of `good` (the bytes of a whole object file of several pages);
// `scratch` is a directory where the foreign database is built.
inline std::vector<DamagedForm> DamagedForms(const std::string& good, const std::filesystem::path& scratch) {
  std::string random(8192, '\0');
  std::mt19937 bits(20261214);
  for (char& byte : random) byte = static_cast<char>(bits());

  const std::filesystem::path foreign_path = scratch / "foreign.db";
  sqlite3* foreign = nullptr;
  sqlite3_open(foreign_path.c_str(), &foreign);
  sqlite3_exec(foreign, "CREATE TABLE objects(name TEXT); INSERT INTO objects VALUES('__PROJECT_OBJECT');", nullptr,
               nullptr, nullptr);
  sqlite3_close(foreign);
  std::string foreign_bytes = FileBytes(foreign_path);
  std::filesystem::remove(foreign_path);

  return {{"truncated", good.substr(0, good.size() / 2)},
          {"random", random},
          {"empty", ""},
          {"foreign", foreign_bytes},
          {"bare header", good.substr(0, 100)}};
}

// Object files that pass the check of their header but are damaged inside:
// 200 bytes overwritten at the start of a page in the middle of `good`, and
// `good` with its table of slots dropped. Built in `scratch`.
inline std::vector<DamagedForm> DamagedObjectFiles(const std::string& good, const std::filesystem::path& scratch) {
  const std::size_t page_size = (static_cast<unsigned char>(good[16]) << 8) | static_cast<unsigned char>(good[17]);
  std::string overwritten = good;
  std::mt19937 bits(20261216);
  const std::size_t middle = (good.size() / page_size / 2) * page_size;
  for (std::size_t i = middle; i < middle + 200 && i < overwritten.size(); ++i) {
    overwritten[i] = static_cast<char>(bits());
  }

  const std::filesystem::path copy = scratch / "dropped.aee";
  PutFileBytes(copy, good);
  sqlite3* db = nullptr;
  sqlite3_open(copy.c_str(), &db);
  sqlite3_exec(db, "DROP TABLE slots;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  std::string dropped = FileBytes(copy);
  std::filesystem::remove(copy);

  return {{"overwritten in the middle", overwritten, true}, {"slots table dropped", dropped}};
}

}  // namespace pl::objstore::testing
