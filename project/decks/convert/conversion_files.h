// The files of one deck conversion: the input deck read whole as cards, the
// converted deck and the side files, each replaced atomically when the run
// ends. Nothing is written before then, so a run that stops early leaves
// every file as it was.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/atomic_file.h"
#include "project/decks/convert/deck_cards.h"

namespace pl::decks {

// A file beside the converted deck ("COA.DAT" and kin) that takes the cards
// diverted to it. It is created at the first card for it; one that cannot
// be created takes no card in this run.
class SideFile {
 public:
  SideFile(std::string_view directory, std::string_view name);

  // True when the file takes cards (creating it at the first call).
  bool Open();
  // REQUIRES: Open() answered true.
  void Append(std::string_view bytes) { content_.append(bytes); }
  void Replace(std::string bytes) { content_ = std::move(bytes); }

  // Replaces the file with what it took; nothing when it was never opened.
  Status Commit();

 private:
  std::string path_;
  std::optional<pl::fs::AtomicFileWriter> writer_;
  bool refused_ = false;
  std::string content_;
};

struct ConversionFiles {
  std::vector<std::string> cards;
  std::vector<std::size_t> lines;  // the input line of each card, from 1
  pl::fs::AtomicFileWriter output;
};

// A card of the kind a converter takes; a deck without one is no deck of
// that converter.
using KnownCard = bool (*)(std::string_view card);

// The cards of `input` (of `columns` each) and the writer of `output`;
// nothing when the input cannot be read, is no text (a NUL or other control
// byte, a byte-order mark), has a line that can be no card (one that begins
// with a character no card code begins with, a blank before text among
// them), has no card that `known` takes, or when the output cannot be
// created. A refused input is reported through the text output with its
// name and reason, and no output is made.
std::optional<ConversionFiles> OpenConversion(std::string_view input, std::string_view output, KnownCard known,
                                              int columns = kConvertedCardColumns);

// A card that begins with a card code: a capital letter or a digit.
bool BeginsWithCardCode(std::string_view card);

// Says that the deck `input` is refused, and why, through the text output.
void RefuseDeck(std::string_view input, std::string_view why);

// Replaces the output with `deck` and then, when that worked, each side
// file that took cards.
void FinishConversion(ConversionFiles& files, std::string_view deck, std::initializer_list<SideFile*> side_files);

}  // namespace pl::decks
