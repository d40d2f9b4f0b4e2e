// The equipment model library import against writing the same entries
// straight through the object-file store in one open file: 2,000 and 20,000
// records of a library text file (the import within 2x of the store, and ten
// times the records within 12x the time), in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/sizes.h"
#include "platform/fs/temp.h"
#include "platform/objstore/object_file.h"
#include "platform/ui/message_box.h"
#include "project/core/object_file_slots.h"
#include "project/libraries/eml_library.h"

namespace {

using SlotPairs = std::vector<std::pair<std::string, std::string>>;

// Columns count from 1, as in a card description, so column must be at least 1. Text longer than
// the width is cut and shorter text is left-aligned. Placed("", 7, "A00012", 6) gives six blanks
// and then the identifier in columns 7 to 12.
std::string Placed(std::string line, int column, const std::string& text, int width) {
  const auto at = static_cast<std::size_t>(column - 1);
  const auto size = static_cast<std::size_t>(width);
  // The line only ever grows, so fields can be placed in any order without losing text further
  // right.
  if (line.size() < at + size) line.resize(at + size, ' ');
  line.replace(at, std::min(size, text.size()), text.substr(0, size));
  return line;
}

// One letter and five digits: record 12 gives A00012 and record 100000 gives B00000. Identifiers
// repeat only after 2,600,000 records, far above the sizes run here.
std::string Identifier(int record) {
  char id[8];
  std::snprintf(id, sizeof id, "%c%05d", 'A' + record / 100000 % 26, record % 100000);
  return id;
}

// The pairs one record stores, in order.
SlotPairs RecordPairs(int record) {
  // The identifier has to stay first, because EmlStore takes the front pair's value as the name of
  // the entry's slot.
  SlotPairs pairs = {{"Reference ID", Identifier(record)},
                     {"CpItemDescription", "BENCH ITEM " + std::to_string(record)},
                     {"CpEquipmentClass", "PKG"},
                     {"CpEquipmentType", "SKID"},
                     {"CpRemarks1", "Remark of a bench record"},
                     {"CpPrimarySizingParameter", "FLOW"},
                     {"CpDescriptiveParameterA", "HEAD"},
                     {"CpMaterial", "CS"},
                     {"CpCodeOfAccount", "150"},
                     {"CpPrimarySizeUnitOfMeasure", "GPM"},
                     {"CpUnitOfMeasureA", "FT"},
                     {"CpSizingMethod", "LOG/LOG"}};
  // Nine points of four values make 36 pairs, which with the 12 above and the 2 below come to 50 a
  // record. The formulas must match those in RecordText, or the store would write other values
  // than the import reads.
  for (int point = 1; point <= 9; ++point) {
    const std::string n = std::to_string(point);
    pairs.push_back({"CpSizeValue" + n, std::to_string(point * 10)});
    pairs.push_back({"CpCostAtSizeValue" + n, std::to_string(point * 1000 + record % 7)});
    pairs.push_back({"CpSettingLaborAtSizeValue" + n, std::to_string(point * 5)});
    pairs.push_back({"CpWeightAtSizeValue" + n, std::to_string(point * 100)});
  }
  pairs.push_back({"CpAlternateMaterialA", "SS"});
  pairs.push_back({"CpCostAdjustmentForMaterialA", "1.8"});
  return pairs;
}

// Ten lines a record, the third of them blank, carrying the values that RecordPairs lists.
std::string RecordText(int record) {
  const std::string id = Identifier(record);
  const std::string description = "BENCH ITEM " + std::to_string(record);
  std::string text =
      Placed(Placed(Placed(Placed(Placed("", 1, "START", 5), 7, id, 6), 17, description, 24), 43, "PKG", 3), 50, "SKID",
             10) +
      "\n";
  text += "Remark of a bench record\n\n";
  text += Placed(Placed(Placed("", 9, description, 24), 34, "FLOW", 12), 47, "HEAD", 12) + "\n";
  // Class and type abut without a gap, columns 1-3 and 4-13, so the line starts "PKGSKID".
  const std::string line5 =
      Placed(Placed(Placed(Placed(Placed("", 1, "PKG", 3), 4, "SKID", 10), 14, "CS", 5), 19, "150", 3), 23, "GPM", 8);
  text += Placed(Placed(line5, 31, "FT", 8), 47, "LOG/LOG", 9) + "\n";
  std::string sizes, costs, labor, weights;
  // Points count from 0 here and from 1 in RecordPairs, hence the point + 1. Cost fields are 8
  // wide and the others 7, so the third point's cost starts in column 17 and its size in column
  // 15.
  for (int point = 0; point < 9; ++point) {
    sizes = Placed(sizes, point * 7 + 1, std::to_string((point + 1) * 10), 7);
    costs = Placed(costs, point * 8 + 1, std::to_string((point + 1) * 1000 + record % 7), 8);
    labor = Placed(labor, point * 7 + 1, std::to_string((point + 1) * 5), 7);
    weights = Placed(weights, point * 7 + 1, std::to_string((point + 1) * 100), 7);
  }
  return text + sizes + "\n" + costs + "\n" + labor + "\n" + weights + "\nSS   1.8\n";
}

// The directory is made on the first call and shared by both benchmarks and all sizes. The empty
// sink swallows message boxes raised during a run.
const std::filesystem::path& BenchDirectory() {
  static const auto dir = pl::fs::TempDirectory::Create("pl_library_bench");
  pl::ui::SetMessageBoxSink([](const pl::ui::MessageBoxRecord&) {});
  return dir->path();
}

// The text file of `records` records, made once per size.
std::string EmlTextFile(int records) {
  const std::filesystem::path path = BenchDirectory() / ("eml" + std::to_string(records) + ".txt");
  if (!std::filesystem::exists(path)) {
    std::ofstream out(path);
    out << "HEADER        2026-01-15 USD\n";
    for (int record = 0; record < records; ++record) out << RecordText(record);
  }
  return path.string();
}

void EmlImport(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  // Made before the loop, so writing the text is not timed. The string is not const because the
  // import is handed its writable buffer.
  std::string text = EmlTextFile(records);
  const std::string library_file = (BenchDirectory() / "IMPORTED").string();
  for (auto _ : state) {
    state.PauseTiming();
    pl::IgnoreFailure(pl::core::DeleteObjectFile(library_file), "a fresh library for each run");
    state.ResumeTiming();
    // Opening the library, and destroying it at the end of the loop body, count towards the time
    // along with the import.
    CplEMLLibrary library(0, library_file.c_str(), 1, 1);
    if (library.Import_LIB_file(text.data()) == 0) state.SkipWithError("import failed");
  }
  // Gives a rate in records per second: twelve times the time for ten times the records means a
  // rate falling to about 83 percent.
  state.SetItemsProcessed(state.iterations() * records);
}

void EmlStore(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  // The pairs are built ahead, so the timed part is store work alone: 100,000 facets at 2,000
  // records.
  std::vector<SlotPairs> entries;
  for (int record = 0; record < records; ++record) entries.push_back(RecordPairs(record));
  const std::filesystem::path path = BenchDirectory() / "STORED.aee";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(path);
    state.ResumeTiming();
    if (!pl::objstore::ObjectFile::CreateEmpty(path).ok()) state.SkipWithError("no file");
    auto file = pl::objstore::ObjectFile::Open(path);
    if (!file.ok()) {
      state.SkipWithError("no file");
      // Leaves the loop because the code below dereferences the opened file.
      break;
    }
    pl::IgnoreFailure((*file)->CreateObject("EML Library"), "measured only");
    for (const SlotPairs& pairs : entries) {
      const std::string& id = pairs.front().second;
      pl::IgnoreFailure((*file)->PutSlot("EML Library", id, pl::objstore::SlotValue::Text("")), "measured only");
      for (const auto& [name, value] : pairs) {
        const pl::objstore::Facet facet{name, 1, pl::objstore::SlotValue::Text(value)};
        pl::IgnoreFailure((*file)->PutFacet("EML Library", id, facet), "measured only");
      }
    }
    // One commit covers all the entries, and it is timed together with the close.
    pl::IgnoreFailure((*file)->Commit(), "measured only");
    pl::IgnoreFailure((*file)->Close(), "measured only");
  }
  state.SetItemsProcessed(state.iterations() * records);
}

BENCHMARK(EmlImport)->Apply(pl::bench::Sizes<2000, 20000>)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(EmlStore)->Apply(pl::bench::Sizes<2000, 20000>)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
