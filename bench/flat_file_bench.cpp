// Flat files through the module, pipe specifications ("Piping Custom Specs"
// cards, 10,000 and 100,000 lines) and civil materials ("External Civil"
// cards, 2,000 and 20,000 lines), against the card-layout work alone in the
// same run (first argument: 0 pipe specs, 1 civil; second: the lines). Each
// benchmark reports its ratios as counters and an error when a bound is
// missed:
//   load_ratio    Load against parsing the same lines with the card-layout
//                 driver into plain in-memory value objects (at most 2);
//   commit_ratio  Commit against making the same entries' cards (at most 2);
//   growth        at the larger size, against the same step at a tenth of
//                 the lines earlier in the run (at most 12);
//   cached_ratio  a reload of the unchanged 100,000-line file from the
//                 pipe-spec cache against its first load (at most 0.01).
// BM_FlatFileEntryCards takes, for every entry of a loaded pipe-spec file,
// the step `plhost config flat-file` takes to show it (the entry opened by
// its slot and committed, its cards read from the set, the project's unit
// system read once for all), against making the same entries' cards; its
// growth is bound as above.
// BM_FlatFileCommitMemory loads a pipe-spec file, shows every entry as
// above and commits it, as `plhost config flat-file --commit` does, and
// takes the peak of the memory that adds:
//   peak_per_file_byte   the peak against the file's bytes (at most 40);
//   peak_per_entry_growth  the peak an entry at 100,000 lines against the
//                        same at 10,000 (at most 1.25).
// The times compared are the best of the iterations.
//
// The card writer echoes every card on standard output; the measured work
// runs with standard output sent to /dev/null, so the echo stays out of the
// timings and the report.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "bench/peak_memory.h"
#include "bench/pump_project_home.h"
#include "bench/verdict.h"
#include "platform/base/generic_object.h"
#include "platform/base/slot.h"
#include "project/config/config_in_memory.h"
#include "project/core/unit_system.h"
#include "project/decks/card_parser_array_list.h"
#include "project/decks/card_processors.h"
#include "project/decks/create_cards.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/templates/cpl_template_list.h"

namespace {

using pl::bench::Seconds;
using pl::bench::Silenced;
using pl::bench::Verdict;

constexpr int kIterations = 3;

// One flat-file kind: the file's class, the class its card template is
// found by, the class of its entries and the lines of a file of it.
struct Kind {
  const char* name;
  unsigned long file_class;
  unsigned long set_class;
  unsigned long entry_class;
  const char* template_name;
  std::vector<std::string> (*lines)(int count);
};

std::vector<std::string> PipeSpecLines(int count) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count));
  char line[96];
  for (int i = 0; i < count; ++i) {
    std::snprintf(line, sizeof line, "| S%-6d A106B      %3d %9d %9d    .063 Carbon steel line %d", i,
                  150 * (1 + i % 4), 100 + i % 900, 100 + i % 500, i);
    lines.emplace_back(line);
  }
  return lines;
}

// Civil material lines: number, description, unit and cost.
std::vector<std::string> CivilLines(int count) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count));
  char line[96];
  for (int i = 0; i < count; ++i) {
    std::snprintf(line, sizeof line, "| C%-5d Concrete grade %-11d     CY       %10.2f", i, i % 40, 80.0 + i % 700 * 0.25);
    lines.emplace_back(line);
  }
  return lines;
}

constexpr Kind kPipeSpecs{"pipe specs", 22011, 2380, 2213, "Piping Custom Specs", PipeSpecLines};
constexpr Kind kCivil{"civil", 22005, 2382, 2280, "External Civil", CivilLines};
constexpr const Kind* kKinds[] = {&kPipeSpecs, &kCivil};

// The lines as a file, backdated so that the pipe-spec cache trusts its stamp.
void WriteFile(const std::string& path, const std::vector<std::string>& lines) {
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << "# bench\n";
    for (const std::string& line : lines) file << line << '\n';
  }
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
}

// The home, the scenario folder and a kind's card layout.
struct Setting {
  const Kind* kind = nullptr;
  bool ready = false;
  CplTemplate* card_template = nullptr;
  CplCardParserArray* layout = nullptr;
  std::filesystem::path scenario;

  explicit Setting(const Kind& of) : kind(&of) {
    if (!pl::bench::TheBenchHome().ready()) return;
    char archive[1024] = {};
    if (PlRegGetInstallDir(PlRegGetProjectArchiveDir(), archive, sizeof archive) != 1) return;
    scenario = std::filesystem::path(archive) / "P1" / pl::bench::kScenario;
    ready = CplTemplateList::GetATemplate(kind->set_class, kind->template_name, 1, &card_template) != 0 &&
            CplCardParserArrayList::GetACardParserArray(card_template, &layout) != 0;
  }

  std::string File(int lines) const {
    return (scenario / ("BENCH" + std::to_string(kind->file_class) + "_" + std::to_string(lines) + ".DAT")).string();
  }
  std::unique_ptr<CplFlatFile> NewFile(const std::string& path) const {
    return std::make_unique<CplFlatFile>(0, kind->file_class, path.c_str(), "P1", pl::bench::kScenario);
  }
};

// The setting of the kind a benchmark's first argument names, made once.
Setting& TheSetting(const benchmark::State& state) {
  static std::map<const Kind*, std::unique_ptr<Setting>> settings;
  const Kind* kind = kKinds[state.range(0)];
  auto& setting = settings[kind];
  if (setting == nullptr) setting = std::make_unique<Setting>(*kind);
  return *setting;
}

// The card-layout driver alone: every line parsed into a plain in-memory
// value object of the entry class.
std::vector<std::unique_ptr<CplGenericObjectInMemory>> ParseLines(const std::vector<std::string>& lines,
                                                                  const Setting& setting) {
  std::vector<std::unique_ptr<CplGenericObjectInMemory>> objects;
  objects.reserve(lines.size());
  for (const std::string& line : lines) {
    auto object = std::make_unique<CplGenericObjectInMemory>(0, "BENCH");
    object->SetClassId(setting.kind->entry_class);
    CStrList card;
    card.Append(line.c_str());
    ProcessFlatFileCard(setting.layout, &card, object.get());
    objects.push_back(std::move(object));
  }
  return objects;
}

std::size_t MakeCards(const std::vector<std::unique_ptr<CplGenericObjectInMemory>>& objects, const Setting& setting) {
  std::size_t bytes = 0;
  std::string deck;
  for (const auto& object : objects) {
    deck.clear();
    pl::decks::CreateCards(object.get(), setting.card_template, deck);
    bytes += deck.size();
  }
  return bytes;
}

// Best times of a step by line count, so that the larger size can be set
// against the smaller one of the same run.
using BestTimes = std::map<std::pair<const Kind*, int>, double>;
BestTimes& BestLoads() {
  static BestTimes best;
  return best;
}
BestTimes& BestCommits() {
  static BestTimes best;
  return best;
}

// The step's best time at `lines` against the same step at a tenth of the
// lines earlier in the run, when that ran.
void NoteGrowth(Verdict& verdict, BestTimes& best, const Kind* kind, int lines, double time) {
  best[{kind, lines}] = time;
  const auto smaller = best.find({kind, lines / 10});
  if (smaller != best.end()) verdict.Bound("growth", time / smaller->second, 12.0);
}

// Pipe specifications at 10,000 and 100,000 lines, civil materials at 2,000
// and 20,000: beyond that a civil load spends its time in the allocator.
void Sizes(benchmark::internal::Benchmark* benchmark) {
  for (const int lines : pl::bench::SizesToRun({10000, 100000})) benchmark->Args({0, lines});
  for (const int lines : pl::bench::SizesToRun({2000, 20000})) benchmark->Args({1, lines});
}

void BM_FlatFileLoad(benchmark::State& state) {
  Setting& setting = TheSetting(state);
  if (!setting.ready) return state.SkipWithError("the installation home or the card layout could not be made");
  const int count = static_cast<int>(state.range(1));
  const std::vector<std::string> lines = setting.kind->lines(count);
  state.SetLabel(setting.kind->name);
  const std::string path = setting.File(count);
  WriteFile(path, lines);
  double parse = 1e30;
  double load = 1e30;
  {
    Silenced silenced;
    // Only the parsing and the Load are timed: making the file object and
    // releasing both results fall outside.
    for (auto _ : state) {
      std::vector<std::unique_ptr<CplGenericObjectInMemory>> objects;
      parse = std::min(parse, Seconds([&] { objects = ParseLines(lines, setting); }));
      CplFlatFile::ClearPipeSpecCache();
      const auto file = setting.NewFile(path);
      load = std::min(load, Seconds([&] { benchmark::DoNotOptimize(file->Load()); }));
      CStrList entries;
      if (file->GetEntries(entries) == 0 || entries.GetLength() != lines.size()) {
        state.SkipWithError("the file did not load every line");
      }
    }
  }
  Verdict verdict(state);
  verdict.Note("parse_ms", parse * 1e3);
  verdict.Note("load_ms", load * 1e3);
  verdict.Bound("load_ratio", load / parse, 2.0);
  NoteGrowth(verdict, BestLoads(), setting.kind, count, load);
}
BENCHMARK(BM_FlatFileLoad)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

void BM_FlatFileCommit(benchmark::State& state) {
  Setting& setting = TheSetting(state);
  if (!setting.ready) return state.SkipWithError("the installation home or the card layout could not be made");
  const int count = static_cast<int>(state.range(1));
  const std::vector<std::string> lines = setting.kind->lines(count);
  state.SetLabel(setting.kind->name);
  const std::string path = setting.File(count);
  WriteFile(path, lines);
  double cards = 1e30;
  double commit = 1e30;
  {
    Silenced silenced;
    const auto objects = ParseLines(lines, setting);
    CplFlatFile::ClearPipeSpecCache();
    const auto file = setting.NewFile(path);
    if (file->Load() == 0) state.SkipWithError("the file did not load");
    for (auto _ : state) {
      cards = std::min(cards, Seconds([&] { benchmark::DoNotOptimize(MakeCards(objects, setting)); }));
      commit = std::min(commit, Seconds([&] { benchmark::DoNotOptimize(file->Commit()); }));
    }
  }
  Verdict verdict(state);
  verdict.Note("cards_ms", cards * 1e3);
  verdict.Note("commit_ms", commit * 1e3);
  verdict.Bound("commit_ratio", commit / cards, 2.0);
  NoteGrowth(verdict, BestCommits(), setting.kind, count, commit);
}
BENCHMARK(BM_FlatFileCommit)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

// What `config flat-file` does to show every entry: each opened by its slot
// and committed, its cards read from the set. The number of card bytes.
std::size_t ShowEntries(CplFlatFile& file) {
  CplProjectConfigItemSetInMemory* set = file.GetSpecsSet();
  const CplStrListPair* slots = set != nullptr ? set->Entries() : nullptr;
  if (slots == nullptr) return 0;
  const pl::facade::ProjectFileUnitsMemo units;
  std::size_t bytes = 0;
  for (unsigned long i = 0; i < slots->GetLength(); ++i) {
    CplProjectConfigItemInMemory item(set, slots->GetNameAt(i));
    CplSlot cards;
    if (item.Commit() != 0 &&
        set->GetValue((std::string(slots->GetNameAt(i)) + CplProjectConfigItemSetInMemory::kCardsSuffix).c_str(),
                      cards) != 0 &&
        cards.Text() != nullptr) {
      bytes += std::strlen(cards.Text());
    }
  }
  return bytes;
}

void BM_FlatFileEntryCards(benchmark::State& state) {
  Setting& setting = TheSetting(state);
  if (!setting.ready) return state.SkipWithError("the installation home or the card layout could not be made");
  const int count = static_cast<int>(state.range(1));
  const std::vector<std::string> lines = setting.kind->lines(count);
  state.SetLabel(setting.kind->name);
  const std::string path = setting.File(count);
  WriteFile(path, lines);
  double cards = 1e30;
  double shown = 1e30;
  {
    Silenced silenced;
    const auto objects = ParseLines(lines, setting);
    for (auto _ : state) {
      cards = std::min(cards, Seconds([&] { benchmark::DoNotOptimize(MakeCards(objects, setting)); }));
      CplFlatFile::ClearPipeSpecCache();
      const auto file = setting.NewFile(path);
      if (file->Load() == 0) return state.SkipWithError("the file did not load");
      shown = std::min(shown, Seconds([&] { benchmark::DoNotOptimize(ShowEntries(*file)); }));
    }
  }
  Verdict verdict(state);
  verdict.Note("cards_ms", cards * 1e3);
  verdict.Note("shown_ms", shown * 1e3);
  verdict.Note("shown_ratio", shown / cards);
  static BestTimes best;
  NoteGrowth(verdict, best, setting.kind, count, shown);
}
void PipeSpecSizes(benchmark::internal::Benchmark* benchmark) {
  for (const int lines : pl::bench::SizesToRun({10000, 100000})) benchmark->Args({0, lines});
}
BENCHMARK(BM_FlatFileEntryCards)->Apply(PipeSpecSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FlatFileCommitMemory(benchmark::State& state) {
  Setting& setting = TheSetting(state);
  if (!setting.ready) return state.SkipWithError("the installation home or the card layout could not be made");
  const int count = static_cast<int>(state.range(1));
  state.SetLabel(setting.kind->name);
  const std::string path = setting.File(count);
  WriteFile(path, setting.kind->lines(count));
  const double file_bytes = static_cast<double>(std::filesystem::file_size(path));
  std::size_t peak = 0;
  {
    Silenced silenced;
    for (auto _ : state) {
      CplFlatFile::ClearPipeSpecCache();
      peak = pl::bench::PeakBytesOver([&] {
        const auto file = setting.NewFile(path);
        if (file->Load() == 0 || ShowEntries(*file) == 0 || file->Commit() == 0) {
          state.SkipWithError("the file did not load, show or commit");
        }
        CplFlatFile::ClearPipeSpecCache();
      });
    }
  }
  Verdict verdict(state);
  const double per_entry = static_cast<double>(peak) / count;
  verdict.Note("peak_bytes_per_entry", per_entry);
  verdict.Bound("peak_per_file_byte", static_cast<double>(peak) / file_bytes, 40.0);
  static std::map<int, double> per_entry_by_size;
  verdict.BoundGrowth("peak_per_entry_growth", per_entry_by_size, count, per_entry, 1.25);
}
BENCHMARK(BM_FlatFileCommitMemory)->Apply(PipeSpecSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PipeSpecCachedReload(benchmark::State& state) {
  Setting& setting = TheSetting(state);
  if (!setting.ready) return state.SkipWithError("the installation home or the card layout could not be made");
  const int count = static_cast<int>(state.range(1));
  const std::vector<std::string> lines = setting.kind->lines(count);
  state.SetLabel(setting.kind->name);
  const std::string path = setting.File(count);
  WriteFile(path, lines);
  double first = 0;
  double cached = 1e30;
  {
    Silenced silenced;
    CplFlatFile::ClearPipeSpecCache();
    const auto file = setting.NewFile(path);
    first = Seconds([&] { benchmark::DoNotOptimize(file->Load()); });
    for (auto _ : state) {
      const auto again = setting.NewFile(path);
      cached = std::min(cached, Seconds([&] { benchmark::DoNotOptimize(again->Load()); }));
    }
  }
  Verdict verdict(state);
  verdict.Note("first_ms", first * 1e3);
  verdict.Note("cached_ms", cached * 1e3);
  verdict.Bound("cached_ratio", cached / first, 0.01);
}
BENCHMARK(BM_PipeSpecCachedReload)->Args({0, 100000})->Unit(benchmark::kMillisecond)->Iterations(kIterations);

}  // namespace
