// Test helper of the object-file store: the damaged forms an object file is
// found in after a crash, a bad copy or a mix-up, for tests of the open check
// at every layer that opens object files.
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

}  // namespace pl::objstore::testing
