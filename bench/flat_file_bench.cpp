// Loading and committing specification flat files of 2,000 and 20,000 card
// lines through the module, against the card-layout work alone in the same
// run: Load within 2 times of parsing the same lines with the card-layout
// driver into plain in-memory value objects, Commit within 2 times of making
// the same entries' cards, ten times the lines within 12 times the time for
// both, and a reload of the unchanged 20,000-line file from the pipe-spec
// cache under 1% of its first load. The program answers 1 when a bound is
// missed.
//
// The card writer echoes every card on standard output; the timings run
// with standard output sent to /dev/null, and the results go to standard
// error.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/pump_project_home.h"
#include "platform/base/generic_object.h"
#include "project/decks/card_processors.h"
#include "project/decks/create_cards.h"
#include "project/flatfiles/card_parser_array_list.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/templates/cpl_template_list.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 3;
constexpr unsigned long kPipeSpecs = 22011;
constexpr unsigned long kPipeSpecEntryClass = 2213;

// The best of kRuns timings of `work`, in seconds.
template <typename Work>
double Best(Work work) {
  double best = 1e30;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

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

// The lines as a file, backdated so that the pipe-spec cache trusts its stamp.
void WriteFile(const std::string& path, const std::vector<std::string>& lines) {
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << "# bench\n";
    for (const std::string& line : lines) file << line << '\n';
  }
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
}

struct Layout {
  CplTemplate* card_template = nullptr;
  CplCardParserArray* layout = nullptr;
};

// The card-layout driver alone: every line parsed into a plain in-memory
// value object of the entry class.
std::vector<std::unique_ptr<CplGenericObjectInMemory>> ParseLines(const std::vector<std::string>& lines,
                                                                  const Layout& layout) {
  std::vector<std::unique_ptr<CplGenericObjectInMemory>> objects;
  objects.reserve(lines.size());
  for (const std::string& line : lines) {
    auto object = std::make_unique<CplGenericObjectInMemory>(0, "BENCH");
    object->SetClassId(kPipeSpecEntryClass);
    CStrList card;
    card.Append(line.c_str());
    ProcessFlatFileCard(layout.layout, &card, object.get());
    objects.push_back(std::move(object));
  }
  return objects;
}

std::size_t MakeCards(const std::vector<std::unique_ptr<CplGenericObjectInMemory>>& objects, const Layout& layout) {
  std::size_t bytes = 0;
  std::string deck;
  for (const auto& object : objects) {
    deck.clear();
    pl::decks::CreateCards(object.get(), layout.card_template, deck);
    bytes += deck.size();
  }
  return bytes;
}

struct Timings {
  double parse = 0;
  double load = 0;
  double cards = 0;
  double commit = 0;
  double cached = 0;
};

Timings Measure(const std::string& path, int count, const Layout& layout) {
  const std::vector<std::string> lines = PipeSpecLines(count);
  WriteFile(path, lines);
  Timings t;
  std::vector<std::unique_ptr<CplGenericObjectInMemory>> objects;
  t.parse = Best([&] { objects = ParseLines(lines, layout); });
  t.load = Best([&] {
    CplFlatFile::ClearPipeSpecCache();
    CplFlatFile file(0, kPipeSpecs, path.c_str(), "P1", "BaseCase");
    file.Load();
  });
  t.cards = Best([&] { MakeCards(objects, layout); });
  CplFlatFile file(0, kPipeSpecs, path.c_str(), "P1", "BaseCase");
  file.Load();
  t.commit = Best([&] { file.Commit(); });
  // Reload of the unchanged file: the commit wrote it anew, so set it back
  // and let one load store it in the cache first.
  WriteFile(path, lines);
  CplFlatFile::ClearPipeSpecCache();
  CplFlatFile first(0, kPipeSpecs, path.c_str(), "P1", "BaseCase");
  first.Load();
  t.cached = Best([&] {
    CplFlatFile again(0, kPipeSpecs, path.c_str(), "P1", "BaseCase");
    again.Load();
  });
  return t;
}

bool Check(const char* what, double value, double bound) {
  const bool ok = value <= bound;
  std::fprintf(stderr, "%-52s %8.3f (bound %.3f) %s\n", what, value, bound, ok ? "ok" : "MISSED");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // The sizes may be given (small, then large) to look at a slow step.
  const int small_lines = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int large_lines = argc > 2 ? std::atoi(argv[2]) : 20000;
  pl::bench::BenchHome& home = pl::bench::TheBenchHome();
  if (!home.ready()) return 1;
  char archive[1024] = {};
  if (PlRegGetInstallDir(PlRegGetProjectArchiveDir(), archive, sizeof archive) != 1) return 1;
  const std::filesystem::path scenario = std::filesystem::path(archive) / "P1" / "BaseCase";
  Layout layout;
  if (CplTemplateList::GetATemplate(2380, "Piping Custom Specs", 1, &layout.card_template) == 0 ||
      CplCardParserArrayList::GetACardParserArray(layout.card_template, &layout.layout) == 0) {
    return 1;
  }

  const int out = ::dup(1);
  const int null = ::open("/dev/null", O_WRONLY);
  std::fflush(stdout);
  ::dup2(null, 1);
  const Timings small = Measure((scenario / "BENCHS.DAT").string(), small_lines, layout);
  const Timings large = Measure((scenario / "BENCHL.DAT").string(), large_lines, layout);
  std::fflush(stdout);
  ::dup2(out, 1);
  ::close(null);
  ::close(out);

  std::fprintf(stderr, "pipe specs      parse  %.4f s / %.4f s, load %.4f s / %.4f s\n", small.parse, large.parse,
               small.load, large.load);
  std::fprintf(stderr, "                cards  %.4f s / %.4f s, commit %.4f s / %.4f s, cached reload %.6f s\n",
               small.cards, large.cards, small.commit, large.commit, large.cached);
  bool ok = true;
  ok &= Check("load / parse, 2,000 lines", small.load / small.parse, 2.0);
  ok &= Check("load / parse, 20,000 lines", large.load / large.parse, 2.0);
  ok &= Check("commit / cards, 2,000 lines", small.commit / small.cards, 2.0);
  ok &= Check("commit / cards, 20,000 lines", large.commit / large.cards, 2.0);
  ok &= Check("load 20,000 / load 2,000", large.load / small.load, 12.0);
  ok &= Check("commit 20,000 / commit 2,000", large.commit / small.commit, 12.0);
  ok &= Check("cached reload / first load, 20,000 lines", large.cached / large.load, 0.01);
  pl::bench::EndBenchHome();
  return ok ? 0 : 1;
}
