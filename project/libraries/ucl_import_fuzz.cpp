// libFuzzer target: any bytes as a unit cost library text file, imported
// into a new library in a temporary directory, then imported again (every
// identifier is taken by then), listed and escalated. Whatever the text,
// the import ends in an orderly way and stores only what it reads.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/objstore/open_files.h"
#include "platform/ui/message_box.h"
#include "project/libraries/ucl_library.h"

namespace {

// The fuzzer's own directory, removed when the process ends.
struct Scratch {
  Scratch() : dir(std::filesystem::temp_directory_path() / ("ucl_import_fuzz_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir);
    pl::ui::SetMessageBoxSink([](const pl::ui::MessageBoxRecord&) {});
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  std::filesystem::path dir;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Scratch scratch;
  std::string text = (scratch.dir / "INPUT.txt").string();
  {
    std::ofstream out(text, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const std::filesystem::path library_dir = scratch.dir / "library";
  std::error_code ignored;
  std::filesystem::remove_all(library_dir, ignored);
  std::filesystem::create_directories(library_dir);
  {
    CplUCLLibrary library(0, (library_dir / "FUZZ").string().c_str(), 1, 1);
    pl::libraries::ImportSummary first;
    library.Import_LIB_file(text.data(), first);
    pl::libraries::ImportSummary second;
    library.Import_LIB_file(text.data(), second);
    if (second.taken != 0) __builtin_trap();
    int class_id = 0;
    CStrList ids, descriptions, materials, dates, sources;
    library.GetDatabaseEntries(class_id, &ids, &descriptions, &materials, &dates, &sources);
    if (static_cast<int>(ids.GetLength()) != first.taken) __builtin_trap();
    library.Escalate("2026-01-01", 110, 90);
  }
  pl::IgnoreFailure(pl::objstore::OpenFiles::Instance().CloseAll(), "each input starts with no file open");
  return 0;
}
