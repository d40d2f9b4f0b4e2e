// libFuzzer target: any bytes as an indexing file, in the default
// installation laid out once in a temporary home with the module started.
// The first byte says whether the file belongs to the sample scenario (its
// code of accounts is the project's or the system's) or to no project (the
// one it names is looked up in the code-of-accounts directory); the rest is
// the file, which is loaded, asked for its sets and committed back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "project/flatfiles/cpl_flat_file.h"
#include "project/testing/fuzz_home.h"

namespace {

// The sample scenario's directory, after the installation was laid out and
// the module started.
const std::filesystem::path& Scenario() { return pl::testing::FuzzSampleScenario("index_file_fuzz"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool in_project = (data[0] & 1) != 0;
  const std::string path = (Scenario() / "INDEXING.DAT").string();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));

  CplFlatFile file(0, 24026, path.c_str(), in_project ? "P1" : nullptr, in_project ? "BaseCase" : nullptr);
  file.Load();
  for (const unsigned long type : {24028ul, 24029ul, 24030ul}) file.HasIndexSpecs(type);
  file.IsIndexCompatible(file.GetConfig());
  file.Commit();
  return 0;
}
