// libFuzzer target: any bytes as a code-of-accounts deck, in the default
// installation laid out once in a temporary home with the module started.
// Each input is loaded, every group is handed to the editors and taken back,
// and the deck is written back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "platform/lists/str_list.h"
#include "project/accounts/coa_specs_file.h"
#include "project/testing/fuzz_home.h"

namespace {

// A directory of the run's temporary home, after the installation was laid
// out and the module started (once per run; the home is removed at exit).
const std::filesystem::path& WorkDir() {
  static const std::filesystem::path dir = [] {
    const std::filesystem::path decks = pl::testing::FuzzHome("coa_deck_fuzz") / "decks";
    std::filesystem::create_directories(decks);
    return decks;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = (WorkDir() / "COA.DAT").string();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  CplCOASpecsFile deck(path.c_str(), 2220);
  deck.Load();
  using Get = int (CplCOASpecsFile::*)(unsigned long&, CStrList&, CStrList&, CStrList&, CStrList*) const;
  using Save = int (CplCOASpecsFile::*)(unsigned long, CStrList&, CStrList&, CStrList&, CStrList*);
  const std::pair<Get, Save> groups[] = {{&CplCOASpecsFile::GetDefData, &CplCOASpecsFile::SaveDefData},
                                         {&CplCOASpecsFile::GetAllocData, &CplCOASpecsFile::SaveAllocData},
                                         {&CplCOASpecsFile::GetRptData, &CplCOASpecsFile::SaveRptData}};
  for (const auto& [get, save] : groups) {
    unsigned long count = 0;
    CStrList names;
    CStrList values;
    CStrList units;
    (deck.*get)(count, names, values, units, nullptr);
    (deck.*save)(count, names, values, units, nullptr);
  }
  // Over the input's file, which the next input replaces.
  deck.UnLoad();
  return 0;
}
