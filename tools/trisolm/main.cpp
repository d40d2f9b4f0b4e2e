// The deck converter of the installation ("program/Trisolm.exe"): turns a
// scrambled standard-basis card file into the plain deck the legacy import
// reads. It upgrades nothing; an older deck keeps its build and format code
// on its "T 1" card for the import's own upgrade.
//
//   Trisolm.exe PASS_PHRASE INPUT OUTPUT
//
// The output holds one card a line (line feeds, trailing blanks removed). It
// is written to a temporary file beside it and renamed into place, so it is
// either whole or absent. Exit codes: 0 done; 2 another argument count or
// pass phrase; 3 an input that cannot be decoded; 4 a deck without a "T 1"
// or a "T 2" card, or an output that cannot be written. Nothing is written
// unless the exit code is 0.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/fs/atomic_file.h"
#include "platform/fs/temp.h"
#include "platform/util/text_lines.h"
#include "project/decks/scrtext.h"

namespace {

constexpr std::string_view kPassPhrase = "7Grant?via#84swiTchover";
constexpr int kUsageExit = 2;
constexpr int kUndecodableExit = 3;
constexpr int kNoDeckExit = 4;

struct Deck {
  std::string text;
  bool has_t1 = false;
  bool has_t2 = false;
};

// The decoded lines as the plain deck, right-trimmed.
Deck PlainDeck(const std::string& decoded_path) {
  Deck deck;
  std::ifstream in(decoded_path, std::ios::binary);
  for (std::string line; pl::util::ReadTextLine(in, line);) {
    line.erase(line.find_last_not_of(' ') + 1);
    deck.has_t1 = deck.has_t1 || line.rfind("T 1", 0) == 0;
    deck.has_t2 = deck.has_t2 || line.rfind("T 2", 0) == 0;
    deck.text += line;
    deck.text += '\n';
  }
  return deck;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || argv[1] != kPassPhrase) {
    std::cerr << "usage: Trisolm.exe PASS_PHRASE INPUT OUTPUT\n";
    return kUsageExit;
  }
  auto work = pl::fs::TempDirectory::Create("trisolm");
  if (!work.ok()) {
    std::cerr << work.status().message() << '\n';
    return kNoDeckExit;
  }
  const std::string decoded = (work->path() / "decoded").string();
  if (scrtext_decode_file(argv[2], decoded.c_str()) != 0) {
    std::cerr << "cannot decode " << argv[2] << '\n';
    return kUndecodableExit;
  }
  const Deck deck = PlainDeck(decoded);
  if (!deck.has_t1 || !deck.has_t2) {
    std::cerr << argv[2] << " holds no \"T 1\" and \"T 2\" cards\n";
    return kNoDeckExit;
  }
  if (const pl::Status written = pl::fs::AtomicWriteFile(argv[3], deck.text); !written.ok()) {
    std::cerr << written.message() << '\n';
    return kNoDeckExit;
  }
  return 0;
}
