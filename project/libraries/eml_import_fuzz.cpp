// libFuzzer target: the equipment model library import on any text. Each
// input is written as the library text file of a fresh library in a
// temporary directory and imported; whatever it holds, the import must end,
// write nothing outside its buffers and leave every stored entry complete.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/ui/message_box.h"
#include "project/core/object_file_slots.h"
#include "project/libraries/eml_library.h"

namespace {

const std::filesystem::path& WorkDirectory() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path made = std::filesystem::temp_directory_path() / ("eml_import_fuzz." + std::to_string(getpid()));
    std::filesystem::create_directories(made);
    // The import's messages are answered and dropped.
    pl::ui::SetMessageBoxSink([](const pl::ui::MessageBoxRecord&) {});
    return made;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path text = WorkDirectory() / "input.txt";
  const std::string library_file = (WorkDirectory() / "FUZZLIB").string();
  if (std::FILE* out = std::fopen(text.c_str(), "wb")) {
    std::fwrite(data, 1, size, out);
    std::fclose(out);
  }
  {
    CplEMLLibrary library(0, library_file.c_str(), 1, 1);
    std::string path = text.string();
    if (library.Import_LIB_file(path.data()) != 0 && library.RequiredItemsPresentForWholeProject() == 0) {
      __builtin_trap();
    }
  }
  pl::IgnoreFailure(pl::core::DeleteObjectFile(library_file), "the next input makes a fresh library");
  return 0;
}
