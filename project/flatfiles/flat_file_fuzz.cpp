// libFuzzer target: any bytes as a flat file of any kind. The first byte
// picks the kind (pipe specifications, indirects, currency, civil,
// volumetric models, steel, insulation), the rest is the file, put in the
// sample scenario of the default installation, which is laid out once in a
// temporary home with the module started. Each input is loaded, handed to
// the editors' exchange and committed back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "project/flatfiles/cpl_flat_file.h"
#include "project/testing/fuzz_home.h"

namespace {

struct Kind {
  unsigned long class_id;
  const char* file;
};
constexpr Kind kKinds[] = {{22011, "PIPESPEC.DAT"}, {22004, "INDIRECT.DAT"}, {22010, "CURRENCY.DAT"},
                           {22005, "CIVMATMH.DAT"}, {24000, "VOLMOD.DAT"},   {22018, "STLMAT.DAT"},
                           {22021, "HOTSCHED.DAT"}};
// The parts the editors may ask for besides the file's own entries.
constexpr unsigned long kParts[] = {22001, 22002, 22019, 24001, 24020, 24021, 24031};

// The sample scenario's directory, after the installation was laid out and
// the module started.
const std::filesystem::path& Scenario() { return pl::testing::FuzzSampleScenario("flat_file_fuzz"); }

void Exchange(CplFlatFile& file, unsigned long class_id) {
  file.SetClassId(class_id);
  unsigned long count = 0;
  CStrList names;
  CStrList values;
  CStrList facets;
  file.GetFlatFileData(count, names, values, facets);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Kind& kind = kKinds[data[0] % std::size(kKinds)];
  const std::string path = (Scenario() / kind.file).string();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));

  CplFlatFile file(0, kind.class_id, path.c_str(), "P1", "BaseCase");
  file.Load();
  for (const unsigned long part : kParts) Exchange(file, part);
  Exchange(file, kind.class_id);
  file.Commit();
  CplFlatFile::ClearPipeSpecCache();
  return 0;
}
