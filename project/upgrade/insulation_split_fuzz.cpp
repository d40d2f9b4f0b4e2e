// libFuzzer target: any bytes as a scenario's combined insulation file
// "INSSPC.DAT", split into a directory of its own (the current directory,
// where the split files go); the split's text form is checked against the
// files written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/fs/temp.h"
#include "project/upgrade/insulation_split.h"

namespace {

const std::filesystem::path& WorkDir() {
  static const std::filesystem::path dir = [] {
    auto made = pl::fs::TempDirectory::Create("insulation_split_fuzz");
    if (!made.ok()) std::abort();
    static pl::fs::TempDirectory temp = std::move(*made);
    std::filesystem::current_path(temp.path());
    return temp.path();
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = (WorkDir() / "INSSPC.DAT").string();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(size));

  if (pl::upgrade::ReadSplitInsulFiles(path.c_str()) != 1) std::abort();
  const pl::upgrade::InsulationSplit split = pl::upgrade::SplitInsulationSpecs(text);
  if (split.hot.names.size() != split.hot.files.size() || split.cold.names.size() != split.cold.tables.size()) {
    std::abort();
  }
  for (const pl::upgrade::InsulationSplitFile& file : split.files) {
    if (!std::filesystem::exists(WorkDir() / file.name)) std::abort();
  }
  return 0;
}
