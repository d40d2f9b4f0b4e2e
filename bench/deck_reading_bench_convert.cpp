// Upgrading an older specs deck of 100,000 cards (convertANOVR, a deck of
// build 0 so that every build-gated step runs) against the plain pass over
// the same deck in the same run: reading it, normalising every card to 320
// columns and writing the cards to a file. The upgrade must stay within 3
// times the plain pass ("ratio"; a full run reports an error when it does
// not).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/verdict.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/regular_file.h"
#include "platform/fs/temp.h"
#include "project/decks/convert/deck_cards.h"
#include "project/decks/convert/deck_converters.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kDeckCards = 100000;

// Twenty cards that repeat: headers, bulks and their details, equipment,
// NB, K, contract, site-work and code-of-accounts cards.
constexpr const char* kCards[] = {
    "Q1001    DCP CENTRIF  PUMP                                           WXYZ",
    "1                 100.0     200.0     300.0",
    "BE                  MCC       480",
    "1                   MOTOR CONTROL",
    "BC                  CONCRETE",
    "1                                                 90",
    "BST                 GALLERY",
    "2                                       1200",
    "NB6         14P",
    "NB7         X                      ABC                DEF",
    "LIB        LB01PUMPLIB        LMNOPQ RSTUVWXY12345678901abcdefghijklmnopqrstuvwx",
    "C      12345678                             12345",
    "NB1                                                                        D",
    "SD                              PAVING                               1111  2222",
    "BELC                     TRAY           1000       C",
    "EVS                 SIFTER 2",
    "PD01  0  UNIT",
    "G PIPE   SPEC",
    "A1       01      PROCESS",
    "R        REMARK OF THE COMPONENT",
};

struct Deck {
  pl::fs::TempDirectory dir = pl::fs::TempDirectory::Create("deck_bench").value();
  std::string path = (dir.path() / "old.spc").string();

  Deck() {
    std::ofstream deck(path, std::ios::binary);
    deck << "T 2   US                                                                  I-P\n";
    for (int card = 1; card < kDeckCards; ++card) deck << kCards[card % std::size(kCards)] << '\n';
  }
};

Deck& TheDeck() {
  static Deck deck;
  return deck;
}

double PlainPass(const Deck& deck) {
  const auto start = Clock::now();
  const auto bytes = pl::fs::ReadRegularFile(deck.path);
  std::string out;
  if (bytes.ok()) {
    const auto cards = pl::decks::SplitDeck(bytes.value());
    out.reserve(cards.size() * (pl::decks::kConvertedCardColumns + 1));
    for (const std::string& card : cards) {
      out.append(card);
      out.push_back('\n');
    }
  }
  const auto written = pl::fs::AtomicWriteFile((deck.dir.path() / "plain.spc").string(), out);
  benchmark::DoNotOptimize(written.ok());
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Upgrade(const Deck& deck) {
  const auto start = Clock::now();
  std::string units = "I-P";
  pl::decks::convertANOVR(deck.path, (deck.dir.path() / "new.spc").string(), units, deck.dir.path().string());
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_UpgradeHundredThousandCards(benchmark::State& state) {
  Deck& deck = TheDeck();
  double best_plain = 1e9;
  double best_upgrade = 1e9;
  for (auto _ : state) {
    best_plain = std::min(best_plain, PlainPass(deck));
    best_upgrade = std::min(best_upgrade, Upgrade(deck));
  }
  pl::bench::Verdict verdict(state);
  verdict.Note("plain_ms", best_plain * 1e3);
  verdict.Note("upgrade_ms", best_upgrade * 1e3);
  verdict.Bound("ratio", best_upgrade / best_plain, 3.0);
}
BENCHMARK(BM_UpgradeHundredThousandCards)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
