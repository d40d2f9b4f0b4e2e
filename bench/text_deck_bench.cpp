// Reading every component of a text specification deck as the specs import
// does (GetNumAreas, GetNumComps per area, GetCompCards per component),
// against one plain std::getline pass over the same file in the same run.
// Decks of 100 areas with 100 and with 1,000 components each (about 60,000
// and 600,000 lines). The walk must stay within 4 times the getline pass,
// and ten times the components within 12 times the walk's time; the
// program answers 1 when it does not.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/util/string_lib.h"
#include "project/decks/cpl_text_specs_file.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kAreas = 100;
constexpr int kRuns = 5;

void WriteDeck(const std::string& path, int components_per_area) {
  std::ofstream deck(path, std::ios::binary);
  deck << "T1 BENCH PROJECT\nM1 IP\nI1 INDIRECTS\n";
  for (int area = 1; area <= kAreas; ++area) {
    deck << "U01 AREA " << area << "\nU02 AREA DATA\nU10 AREA END\n";
    for (int component = 1; component <= components_per_area; ++component) {
      deck << "R NOTE OF COMPONENT " << component << "\nQ DCP CENTRIF  PUMP " << component
           << "\n1  100.0  200.0  300.0\n2  GPM    FEET   HP\n3  A285C  SS316\n4  1.5    2.0    3.0\n";
    }
  }
}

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

std::size_t GetlinePass(const std::string& path) {
  std::ifstream deck(path);
  std::string line;
  std::size_t bytes = 0;
  while (std::getline(deck, line)) bytes += line.size();
  return bytes;
}

std::size_t ImportWalk(const std::string& path) {
  CplTextSpecsFile deck(path.c_str());
  std::size_t bytes = 0;
  const int areas = deck.GetNumAreas();
  for (int area = 1; area <= areas; ++area) {
    const int components = deck.GetNumComps(area);
    for (int component = 1; component <= components; ++component) {
      char* cards = deck.GetCompCards(area, component);
      if (cards != nullptr) bytes += std::char_traits<char>::length(cards);
      CplStringLib::Free(cards);
    }
  }
  return bytes;
}

}  // namespace

int main() {
  char pattern[] = "/tmp/pl_text_deck_bench_XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return 1;
  const std::filesystem::path dir = pattern;
  const std::string small = (dir / "deck100.txt").string();
  const std::string large = (dir / "deck1000.txt").string();
  WriteDeck(small, 100);
  WriteDeck(large, 1000);

  std::size_t sink = 0;
  const double getline_small = Best([&] { sink += GetlinePass(small); });
  const double walk_small = Best([&] { sink += ImportWalk(small); });
  const double walk_large = Best([&] { sink += ImportWalk(large); });
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);

  const double against_getline = walk_small / getline_small;
  const double growth = walk_large / walk_small;
  std::printf("getline pass, 100 x 100:  %8.3f ms\n", getline_small * 1e3);
  std::printf("import walk, 100 x 100:   %8.3f ms (%.2f times the getline pass; at most 4)\n", walk_small * 1e3,
              against_getline);
  std::printf("import walk, 100 x 1000:  %8.3f ms (%.2f times the walk of 100 x 100; at most 12)\n", walk_large * 1e3,
              growth);
  std::printf("(%zu bytes read)\n", sink);
  return against_getline <= 4.0 && growth <= 12.0 ? 0 : 1;
}
